#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// The live objects of one scene and the per-frame steps over them. Structural changes made
// while a step runs (destroys, new objects) take effect at safe points: new objects are
// picked up by the next loop over the scene, destroyed ones are removed at the end of the frame.
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();  // destroys every object, running their destruction steps
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }

    // A new empty object (active) under parent, or at the root.
    SceneObject* Create(const std::string& name, SceneObject* parent = nullptr);
    // A copy of a template at a world position, optionally under a parent.
    SceneObject* Instantiate(const Template& tmpl, Vec2 position, SceneObject* parent = nullptr);
    SceneObject* Instantiate(const Template& tmpl, SceneObject* parent = nullptr);

    // Marks the object and its children; they leave at the end of the frame.
    void Destroy(SceneObject* obj);

    // Creation steps of objects created inside a batch wait until the outermost batch ends,
    // so that every object of a scene (or of a template) exists before any creation step runs.
    void BeginCreationBatch() { ++batchDepth_; }
    void EndCreationBatch();

    // Lookups skip destroyed objects. Find matches active objects only, like a player's view.
    SceneObject* Find(const std::string& name) const;
    SceneObject* FindIncludingInactive(const std::string& name) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& o : objects_) {
            if (o->IsDestroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
            if (auto* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : objects_) {
            if (o->IsDestroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
            for (auto& c : o->components())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }

    // Roots in creation order; with children() this gives drawing order.
    std::vector<SceneObject*> Roots() const;
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
    size_t LiveObjectCount() const;

    // Frame phases, called by the frame loop in this order.
    void RunStarts();
    void RunUpdates();
    void RunRoutines();
    void FlushDestroys();

private:
    friend class SceneObject;
    friend class Component;
    void QueueAwake(Component* c);
    void DeliverAwake(Component* c);
    void ListUpdate(Component* c);
    void ListTimed(Component* c);
    void UnlistFlushed();

    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Component*> pendingAwake_;
    int batchDepth_ = 0;
    bool hasPendingDestroy_ = false;
    bool tearingDown_ = false;
    // Most of a scene's components neither update nor wait on time, and most of its objects
    // have started long ago: an idle frame walks these short lists, in the objects' order
    // (made earlier first, then the order of their components), instead of every component.
    std::vector<Component*> updaters_;  // started components whose Update is their own
    std::vector<Component*> timed_;     // components that have had routines or scheduled calls
    bool timedGrew_ = false;
    uint64_t startsSeenActive_ = 0, startsSeenStart_ = 0;  // epochs of the last look for starts
};

}  // namespace engine
