#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
    tearingDown_ = true;
    updaters_.clear();
    timed_.clear();
    for (auto& o : objects_) o->destroyed_ = true;
    // Destruction steps first, for every object, while all of them still exist.
    for (size_t i = 0; i < objects_.size(); ++i) {
        auto& o = objects_[i];
        for (size_t k = 0; k < o->components_.size(); ++k) {
            Component* c = o->components_[k].get();
            if (!c->awoken_ || c->destroyed_) continue;
            c->destroyed_ = true;
            c->StopAllRoutines();
            c->invokes_.clear();
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
            c->OnDestroy();
        }
    }
    for (auto& o : objects_)
        for (auto& c : o->components_) c->routines_.clear();
    objects_.clear();
}

SceneObject* Scene::Create(const std::string& name, SceneObject* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, name));
    SceneObject* o = objects_.back().get();
    if (tearingDown_) o->destroyed_ = true;
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(o);
    }
    return o;
}

SceneObject* Scene::Instantiate(const Template& tmpl, SceneObject* parent) {
    BeginCreationBatch();
    SceneObject* o = Create(tmpl.name, parent);
    if (tmpl.build) tmpl.build(*o);
    EndCreationBatch();
    return o;
}

SceneObject* Scene::Instantiate(const Template& tmpl, Vec2 position, SceneObject* parent) {
    BeginCreationBatch();
    SceneObject* o = Create(tmpl.name, parent);
    if (tmpl.build) tmpl.build(*o);
    o->SetPosition(position);
    EndCreationBatch();
    return o;
}

void Scene::QueueAwake(Component* c) {
    if (batchDepth_ > 0) {
        pendingAwake_.push_back(c);
    } else {
        DeliverAwake(c);
    }
}

void Scene::EndCreationBatch() {
    if (batchDepth_ <= 0) return;
    if (--batchDepth_ > 0) return;
    // Creation steps may create more objects: those are delivered in the same pass.
    for (size_t i = 0; i < pendingAwake_.size(); ++i) {
        ++batchDepth_;  // objects made by a creation step wait their turn in this list
        Component* c = pendingAwake_[i];
        if (!c->destroyed_ && !c->awoken_) {
            c->awoken_ = true;
            ++Component::startEpoch_;
            c->Awake();
        }
        --batchDepth_;
    }
    // Then every activation step, once all creation steps have run.
    auto batch = std::move(pendingAwake_);
    pendingAwake_.clear();
    for (Component* c : batch) {
        if (c->destroyed_ || !c->enabled_ || c->enabledCalled_ || !c->object_->activeInHierarchy()) continue;
        c->enabledCalled_ = true;
        c->OnEnable();
    }
}

void Scene::DeliverAwake(Component* c) {
    if (c->destroyed_ || c->awoken_) return;
    c->awoken_ = true;
    ++Component::startEpoch_;
    c->Awake();
    if (!c->destroyed_ && c->enabled_ && !c->enabledCalled_ && c->object_->activeInHierarchy()) {
        c->enabledCalled_ = true;
        c->OnEnable();
    }
}

void Scene::Destroy(SceneObject* obj) {
    if (!obj || obj->destroyed_) return;
    obj->destroyed_ = true;
    hasPendingDestroy_ = true;
    for (auto* ch : obj->children_) Destroy(ch);
}

SceneObject* Scene::Find(const std::string& name) const {
    for (auto& o : objects_)
        if (!o->destroyed_ && o->name_ == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

SceneObject* Scene::FindIncludingInactive(const std::string& name) const {
    for (auto& o : objects_)
        if (!o->destroyed_ && o->name_ == name) return o.get();
    return nullptr;
}

std::vector<SceneObject*> Scene::Roots() const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (!o->parent_ && !o->destroyed_) out.push_back(o.get());
    return out;
}

size_t Scene::LiveObjectCount() const {
    return size_t(std::count_if(objects_.begin(), objects_.end(), [](auto& o) { return !o->destroyed_; }));
}

namespace {

// The order the scene steps components in: objects as made, then each one's components in turn.
bool StepsBefore(const Component* a, const Component* b) {
    const uint64_t sa = a->object().serial(), sb = b->object().serial();
    return sa < sb || (sa == sb && a->slot() < b->slot());
}

void InsertInOrder(std::vector<Component*>& list, Component* c) {
    list.insert(std::upper_bound(list.begin(), list.end(), c, StepsBefore), c);
}

}  // namespace

void Scene::ListUpdate(Component* c) {
    if (c->listedUpdate_ || c->noUpdate_) return;
    c->listedUpdate_ = true;
    InsertInOrder(updaters_, c);
}

void Scene::ListTimed(Component* c) {
    if (c->listedTimed_) return;
    c->listedTimed_ = true;
    InsertInOrder(timed_, c);
    timedGrew_ = true;
}

void Scene::RunStarts() {
    // Nothing can start unless something woke, was enabled, shown or moved since the last look
    // (a Start that shows something bumps the epochs and so brings the next frame's look).
    const uint64_t active = SceneObject::activeEpoch_, start = Component::startEpoch_;
    if (active == startsSeenActive_ && start == startsSeenStart_) return;
    startsSeenActive_ = active;
    startsSeenStart_ = start;
    // Almost every object has started long ago; the walk up its parents is the costly part,
    // so it is only made for an object with a component still to start.
    auto waiting = [](const SceneObject* o) {
        for (const auto& c : o->components_)
            if (!c->started_ && c->awoken_) return true;
        return false;
    };
    for (size_t i = 0; i < objects_.size(); ++i) {
        SceneObject* o = objects_[i].get();
        if (o->destroyed_ || !waiting(o) || !o->activeInHierarchy()) continue;
        for (size_t k = 0; k < o->components_.size(); ++k) {
            Component* c = o->components_[k].get();
            if (c->started_ || !c->awoken_ || !c->IsActiveAndEnabled()) continue;
            c->started_ = true;
            ListUpdate(c);
            c->Start();
        }
    }
}

void Scene::RunUpdates() {
    // Only started components are listed, and nothing starts during this step, so the list
    // holds still but for the components found to have no Update of their own.
    for (size_t i = 0; i < updaters_.size(); ++i) {
        Component* c = updaters_[i];
        SceneObject* o = c->object_;
        if (o->destroyed_ || !o->activeInHierarchy()) continue;
        if (!c->IsActiveAndEnabled()) continue;
        c->Update();
        if (c->noUpdate_) {
            c->listedUpdate_ = false;
            updaters_.erase(updaters_.begin() + std::ptrdiff_t(i--));
        }
    }
}

void Scene::RunRoutines() {
    // What a routine or call starts on a component later in the order runs in this same step,
    // as it would in a walk over every object; what it starts on one before it waits for the
    // next frame, and so do objects made during the step and components added to the object
    // being stepped.
    if (timed_.empty()) return;
    const uint64_t lastSerial = objects_.empty() ? 0 : objects_.back()->serial_;
    const SceneObject* current = nullptr;
    size_t currentComps = 0;
    timedGrew_ = false;
    for (size_t i = 0; i < timed_.size(); ++i) {
        Component* c = timed_[i];
        SceneObject* o = c->object_;
        if (o->serial_ > lastSerial) break;
        if (o != current) {
            current = o;
            currentComps = o->components_.size();
        }
        if (c->slot_ >= currentComps || o->destroyed_) continue;
        if (c->destroyed_ || !c->awoken_) continue;
        if (!c->invokes_.empty()) c->TickInvokes();
        if (!c->routines_.empty() && !c->destroyed_ && o->activeInHierarchy()) c->TickRoutines();
        if (timedGrew_) {
            // Something was listed: find this component's place again.
            timedGrew_ = false;
            i = size_t(std::lower_bound(timed_.begin(), timed_.end(), c, StepsBefore) - timed_.begin());
        }
    }
    // Components whose routines and calls have all ended leave the list until they get more.
    std::erase_if(timed_, [](Component* c) {
        if (!c->routines_.empty() || !c->invokes_.empty()) return false;
        c->listedTimed_ = false;
        return true;
    });
}

void Scene::UnlistFlushed() {
    auto flushed = [](Component* c) { return c->object_->flushed_; };
    std::erase_if(updaters_, flushed);
    std::erase_if(timed_, flushed);
}

void Scene::FlushDestroys() {
    // Destruction steps may destroy more objects; keep going until none is left.
    while (hasPendingDestroy_) {
        hasPendingDestroy_ = false;
        std::vector<SceneObject*> doomed;
        for (auto& o : objects_)
            if (o->destroyed_ && !o->flushed_) doomed.push_back(o.get());
        for (SceneObject* o : doomed) {
            for (size_t k = 0; k < o->components_.size(); ++k) {
                Component* c = o->components_[k].get();
                if (c->destroyed_) continue;
                c->destroyed_ = true;
                c->StopAllRoutines();
                c->invokes_.clear();
                if (!c->awoken_) continue;
                if (c->enabledCalled_) {
                    c->enabledCalled_ = false;
                    c->OnDisable();
                }
                c->OnDestroy();
            }
        }
        for (SceneObject* o : doomed) {
            o->flushed_ = true;
            for (auto& c : o->components_) c->routines_.clear();
            if (o->parent_ && !o->parent_->destroyed_) std::erase(o->parent_->children_, o);
        }
        if (!doomed.empty()) UnlistFlushed();
        std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->flushed_; });
    }
}

}  // namespace engine
