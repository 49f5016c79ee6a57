/*
 * Delivers enable and disable events to components, runs their routines and scheduled calls, and
 * keeps scene objects' activation, parenting and 2D transforms. Attach hands a new component to
 * the scene, which wakes it; later SetEnabled and PropagateActivation pair OnEnable with OnDisable
 * through enabledCalled_. Starting a routine or call puts the component on the scene's timed list,
 * from which the scene ticks it. Showing, hiding or re-parenting an object bumps a shared epoch
 * that outdates every cached activity answer.
 */
#include "engine/core/Object.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ChangeDue.h"
#include "engine/core/Scene.h"

namespace engine {

// ---- Component ----------------------------------------------------------------------------

Component::~Component() = default;

Scene& Component::scene() const { return object_->scene(); }

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Scene::RunStarts skips its search while the epochs stand still, so a component enabled late
    // needs this bump to get its Start.
    if (on) ++startEpoch_;
    if (!awoken_ || destroyed_ || !object_->activeInHierarchy()) return;
    if (on && !enabledCalled_) {
        // Set before the handler runs, so a handler that disables the component again still gets
        // its matching OnDisable.
        enabledCalled_ = true;
        OnEnable();
    } else if (!on && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

Component::RoutineId Component::StartRoutine(Routine routine) {
    // Ids count from 1, so 0 can stand for "not started".
    if (!routine.Valid() || destroyed_) return 0;
    RoutineId id = nextRoutineId_++;
    routines_.push_back({id, std::move(routine), false});
    ListTimed();
    // The body runs now, up to its first wait; while it runs a stop only marks it.
    size_t index = routines_.size() - 1;
    ++ticking_;
    // The handle leaves its slot because the body may start more routines and so move the slots.
    // If Begin throws, the slot stays empty and the next TickRoutines drops it as finished.
    Routine::Handle h = routines_[index].routine.Release();
    Routine running(h);
    struct Guard {
        Component* self;
        ~Guard() { --self->ticking_; }
    } guard{this};
    running.Begin();
    // Put it back (the vector may have grown meanwhile).
    for (auto& slot : routines_) {
        if (slot.id == id) {
            if (running.Done() || slot.stopped) slot.stopped = true;
            slot.routine = std::move(running);
            break;
        }
    }
    // A count of 1 means only this call is at work; in a nested call, erasing would shift the
    // slots an outer TickRoutines walks by index.
    if (ticking_ == 1) std::erase_if(routines_, [](const RoutineSlot& s) { return s.stopped; });
    return id;
}

void Component::StopRoutine(RoutineId id) {
    for (auto& slot : routines_)
        if (slot.id == id) slot.stopped = true;
    if (ticking_ == 0) std::erase_if(routines_, [](const RoutineSlot& s) { return s.stopped; });
}

void Component::StopAllRoutines() {
    for (auto& slot : routines_) slot.stopped = true;
    if (ticking_ == 0) routines_.clear();
}

bool Component::IsRoutineRunning(RoutineId id) const {
    for (auto& slot : routines_)
        if (slot.id == id) return !slot.stopped && !slot.routine.Done();
    return false;
}

size_t Component::RunningRoutineCount() const {
    return size_t(std::count_if(routines_.begin(), routines_.end(),
                                [](const RoutineSlot& s) { return !s.stopped && !s.routine.Done(); }));
}

void Component::TickRoutines() {
    if (routines_.empty()) return;
    ++ticking_;
    struct Guard {
        Component* self;
        ~Guard() { --self->ticking_; }
    } guard{this};
    const size_t count = routines_.size();  // routines started during this step ran already
    for (size_t i = 0; i < count && i < routines_.size(); ++i) {
        if (routines_[i].stopped) continue;
        Routine::Handle h = routines_[i].routine.Release();
        Routine running(h);
        bool done = running.Tick();
        RoutineSlot& slot = routines_[i];  // re-read: the vector may have moved
        slot.routine = std::move(running);
        if (done) slot.stopped = true;
        // The remaining routines must not run on a component destroyed by this one.
        if (destroyed_) break;
    }
    if (ticking_ == 1) std::erase_if(routines_, [](const RoutineSlot& s) { return s.stopped; });
}

void Component::InvokeRepeating(std::function<void()> call, float first, float every) {
    if (destroyed_ || !call) return;
    invokes_.push_back({std::move(call), Time::time + double(first), every, false});
    ChangeDue::InGameSeconds(double(first));
    ListTimed();
}

void Component::ListTimed() {
    if (!listedTimed_ && object_) object_->scene().ListTimed(this);
}

void Component::CancelInvoke() {
    // Only marks the entries, since a scheduled call may cancel while TickInvokes walks the list;
    // they are erased there.
    for (auto& s : invokes_) s.cancelled = true;
}

void Component::TickInvokes() {
    if (invokes_.empty()) return;
    const size_t count = invokes_.size();
    for (size_t i = 0; i < count && i < invokes_.size(); ++i) {
        if (invokes_[i].cancelled || Time::time + 1e-6 < invokes_[i].due) continue;
        // Runs a copy: the call may schedule others, and a growing vector would move the function
        // under way.
        auto call = invokes_[i].call;
        if (invokes_[i].every > 0.f) {
            // Counts from the due time, not from now, so late frames add no drift. With every 0.5
            // and due 1.0, a tick at 2.2 calls once and sets 1.5; the following frames catch up
            // one call each.
            invokes_[i].due += double(invokes_[i].every);
        } else {
            invokes_[i].cancelled = true;
        }
        call();
        if (destroyed_) return;
    }
    std::erase_if(invokes_, [](const Scheduled& s) { return s.cancelled; });
    for (const Scheduled& s : invokes_) ChangeDue::InGameSeconds(s.due - Time::time);
}

// ---- SceneObject --------------------------------------------------------------------------

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {
    static uint64_t made = 0;
    serial_ = ++made;
}

SceneObject::~SceneObject() = default;

bool SceneObject::activeInHierarchy() const {
    // The epoch starts at 1 and activeSeen_ at 0, so the first question is always worked out.
    if (activeSeen_ == activeEpoch_) return activeKnown_;
    const bool on = activeSelf_ && (!parent_ || parent_->activeInHierarchy());
    activeSeen_ = activeEpoch_;
    activeKnown_ = on;
    return on;
}

void SceneObject::SetActive(bool on) {
    if (activeSelf_ == on || destroyed_) return;
    bool wasActive = activeInHierarchy();
    activeSelf_ = on;
    // Must come between the two readings, or the second would return the cached old answer.
    ++activeEpoch_;
    bool isActive = activeInHierarchy();
    if (wasActive != isActive) PropagateActivation(isActive);
}

void SceneObject::PropagateActivation(bool becameActive) {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        // Components not yet awake are left to the scene, which sends OnEnable after Awake.
        if (!c->awoken_ || c->destroyed_) continue;
        if (becameActive) {
            if (c->enabled_ && !c->enabledCalled_) {
                c->enabledCalled_ = true;
                c->OnEnable();
            }
        } else {
            // Stops routines of disabled components too; scheduled calls are kept.
            c->StopAllRoutines();
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
        }
    }
    auto kids = children_;  // handlers may re-parent
    for (auto* ch : kids)
        if (ch->activeSelf_) ch->PropagateActivation(becameActive);  // hidden ones did not change
}

void SceneObject::SetParent(SceneObject* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    if (newParent && newParent->IsDescendantOf(this)) return;  // would make a cycle
    // Read before the links change; afterwards it would be measured through the new parent.
    Vec2 world = position();
    bool wasActive = activeInHierarchy();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    ++activeEpoch_;
    if (parent_) parent_->children_.push_back(this);
    // Only the position is kept: rotation and scale stay local, so their world values may change.
    if (worldPositionStays) SetPosition(world);
    bool isActive = activeInHierarchy();
    if (wasActive != isActive) PropagateActivation(isActive);
}

SceneObject* SceneObject::FindChild(const std::string& name) const {
    for (auto* ch : children_) {
        if (ch->destroyed_) continue;
        if (ch->name_ == name) return ch;
        if (auto* deeper = ch->FindChild(name)) return deeper;
    }
    return nullptr;
}

bool SceneObject::IsDescendantOf(const SceneObject* ancestor) const {
    for (const SceneObject* o = parent_; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

Vec2 SceneObject::TransformPoint(Vec2 local) const {
    // Scale, then rotate, then shift: with scale 2, rotation 90 and position (5, 0), local (1, 0)
    // becomes (2, 0), (0, 2), then (5, 2).
    Vec2 p = localPosition + Rotate({local.x * localScale.x, local.y * localScale.y}, rotation);
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vec2 SceneObject::InverseTransformPoint(Vec2 world) const {
    // Undoes TransformPoint from the outermost ancestor inwards; an axis with zero scale yields 0
    // instead of dividing by it.
    Vec2 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vec2 v = Rotate(inParent - localPosition, -rotation);
    return {localScale.x != 0.f ? v.x / localScale.x : 0.f, localScale.y != 0.f ? v.y / localScale.y : 0.f};
}

Vec2 SceneObject::position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

void SceneObject::SetPosition(Vec2 world) { localPosition = parent_ ? parent_->InverseTransformPoint(world) : world; }

Vec2 SceneObject::lossyScale() const {
    // Multiplies axis by axis and ignores rotation: (2, 1) under (3, 4) gives (6, 4).
    Vec2 s = localScale;
    for (const SceneObject* o = parent_; o; o = o->parent_) s = {s.x * o->localScale.x, s.y * o->localScale.y};
    return s;
}

float SceneObject::worldRotation() const {
    // The sum is not wrapped: 270 under 180 gives 450.
    float r = rotation;
    for (const SceneObject* o = parent_; o; o = o->parent_) r += o->rotation;
    return r;
}

void SceneObject::Attach(std::unique_ptr<Component> c) {
    // Owner and slot are set first because outside a creation batch QueueAwake runs Awake at once.
    c->object_ = this;
    c->slot_ = uint32_t(components_.size());
    Component* raw = c.get();
    components_.push_back(std::move(c));
    // A component added to a destroyed object is still owned by it but never woken.
    if (destroyed_) {
        raw->destroyed_ = true;
        return;
    }
    scene_->QueueAwake(raw);
}

}  // namespace engine
