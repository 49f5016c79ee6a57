#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {

class Scene;
class SceneObject;
struct PointerEvent;

// Behaviour attached to a scene object. The scene calls the steps in this order:
//   Awake      - creation step, once, right after the object (and the template it came
//                from, or the whole scene while it is being built) has been created;
//   OnEnable   - each time the object becomes active in the hierarchy;
//   Start      - first activation, once, before the first Update;
//   Update     - per-frame step;
//   OnDisable  - each time it stops being active;
//   OnDestroy  - when destroyed (at the end of the frame that asked for it, or at scene end).
class Component {
public:
    virtual ~Component();

    SceneObject& object() const { return *object_; }
    bool hasObject() const { return object_ != nullptr; }
    Scene& scene() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The scene steps only components whose Update does something: this one, reached when a
    // component has none of its own, takes it off the list. An override never calls it.
    virtual void Update() { noUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // A press of the primary pointer landed on this object (it or an ancestor of the hit).
    virtual void OnPointerDown(const PointerEvent&) {}

    // Adds this component's part of the state dump (one line per key is the habit).
    virtual void DumpState(nlohmann::json&) const {}

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    uint32_t slot() const { return slot_; }
    bool IsActiveAndEnabled() const;

    // Timed routines owned by this component. Stopped when the component is destroyed
    // or its object is deactivated.
    using RoutineId = uint64_t;
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineId id) const;
    size_t RunningRoutineCount() const;

    // Repeating scheduled call on scaled time: first after `first` seconds, then every
    // `every` seconds (every <= 0 runs once). Keeps running while the object is inactive,
    // stops when the component is destroyed.
    void InvokeRepeating(std::function<void()> call, float first, float every);
    void Invoke(std::function<void()> call, float delay) { InvokeRepeating(std::move(call), delay, 0.f); }
    void CancelInvoke();

private:
    friend class SceneObject;
    friend class Scene;
    struct RoutineSlot {
        RoutineId id;
        Routine routine;
        bool stopped = false;
    };
    struct Scheduled {
        std::function<void()> call;
        double due;
        float every;
        bool cancelled = false;
    };
    void TickRoutines();
    void TickInvokes();
    void ListTimed();

    SceneObject* object_ = nullptr;
    uint32_t slot_ = 0;  // place among its object's components: with the object's serial, its turn
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and not yet undone by OnDisable
    bool noUpdate_ = false;       // its Update is the empty one
    bool listedUpdate_ = false;   // on the scene's list of components to update
    bool listedTimed_ = false;    // on the scene's list of components with routines or scheduled calls
    // Bumped whenever a component may have become ready to start (woken, enabled): with the
    // objects' active epoch it tells the scene whether looking for starts can find anything.
    static inline uint64_t startEpoch_ = 1;
    std::vector<RoutineSlot> routines_;
    std::vector<Scheduled> invokes_;
    RoutineId nextRoutineId_ = 1;
    int ticking_ = 0;
};

// A node of the scene: name, own active flag, parent and children, a 2D transform
// (position, uniform-or-not scale, rotation in degrees about the depth axis) and components.
class SceneObject {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    Scene& scene() const { return *scene_; }
    const std::string& name() const { return name_; }
    // Grows with every object made: what "made earlier" means when order breaks a tie.
    uint64_t serial() const { return serial_; }
    void SetName(std::string n) { name_ = std::move(n); }

    // Active flags: own (activeSelf) and effective (all ancestors active too).
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool on);
    bool IsDestroyed() const { return destroyed_; }

    SceneObject* parent() const { return parent_; }
    const std::vector<SceneObject*>& children() const { return children_; }
    // Keeps the world position when worldPositionStays, else keeps the local values.
    void SetParent(SceneObject* newParent, bool worldPositionStays = false);
    SceneObject* FindChild(const std::string& name) const;  // depth-first, any depth
    bool IsDescendantOf(const SceneObject* ancestor) const;

    // Transform. Local values are relative to the parent.
    Vec2 localPosition{};
    float depth = 0.f;  // z: only breaks ties, never moves anything on screen
    Vec2 localScale{1.f, 1.f};
    float rotation = 0.f;  // degrees, counter-clockwise

    Vec2 position() const;  // world
    void SetPosition(Vec2 world);
    Vec2 lossyScale() const;
    float worldRotation() const;
    Vec2 TransformPoint(Vec2 local) const;         // local -> world
    Vec2 InverseTransformPoint(Vec2 world) const;  // world -> local

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_) {
            Component* comp = c.get();
            // The exact type is the usual find, and much cheaper to see than a cast; a final
            // type can be nothing else (the game is one program: one type_info a type).
            if (&typeid(*comp) == &typeid(T)) return static_cast<T*>(comp);
            if constexpr (!std::is_final_v<T>)
                if (auto* t = dynamic_cast<T*>(comp)) return t;
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (auto* t = GetComponent<T>()) return t;
        for (auto* ch : children_) {
            if (!includeInactive && !ch->activeSelf()) continue;
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    friend class Component;
    void Attach(std::unique_ptr<Component> c);
    void PropagateActivation(bool becameActive);

    Scene* scene_;
    std::string name_;
    uint64_t serial_;
    bool activeSelf_ = true;
    // activeInHierarchy is asked for every object many times a frame and changes rarely: the
    // answer is kept until any object is shown, hidden or moved to another parent. (Scenes
    // belong to one thread.)
    static inline uint64_t activeEpoch_ = 1;
    mutable uint64_t activeSeen_ = 0;
    mutable bool activeKnown_ = false;
    bool destroyed_ = false;
    bool flushed_ = false;  // its destruction steps have run
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// A template is a value: a name and the recipe that fills a new object with components
// and children. Every copy the scene makes runs the recipe afresh, so copies share nothing.
struct Template {
    std::string name;
    std::function<void(SceneObject&)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace engine
