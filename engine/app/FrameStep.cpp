/*
 * Routes a frame's platform events through the input state to the UI or the world, then moves the
 * shared clock and runs the scene's passes. Pointer handlers run before AdvanceClock, so they
 * still read the previous frame's Time values. Destroys are flushed last, after the frame's
 * handlers, updates and routines have run.
 */
#include "engine/app/FrameStep.h"

#include "engine/core/Collider.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/ScreenStack.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

bool IsPointer(const PlatformEvent& e) {
    return e.type == PlatformEvent::Type::PointerDown || e.type == PlatformEvent::Type::PointerUp ||
           e.type == PlatformEvent::Type::PointerMove || e.type == PlatformEvent::Type::Wheel;
}

// Returns whether the UI took it.
bool DispatchPointer(Scene& scene, const PlatformEvent& e) {
    const bool tookIt = HandleUiPointer(scene, e);
    if (e.type != PlatformEvent::Type::PointerDown || tookIt) return tookIt;
    Camera* cam = Camera::main();
    if (!cam) return false;
    Vec2 world = cam->ScreenToWorld(e.position);
    // The topmost collider under the pointer gets the press: highest order, then latest made.
    BoxCollider* best = nullptr;
    for (auto* c : scene.FindObjectsOfType<BoxCollider>()) {
        if (!c->enabled() || !c->Contains(world)) continue;
        // On equal order the later collider in the list wins: with orders 1, 3, 3 the second 3 is
        // kept.
        if (!best || c->order >= best->order) best = c;
    }
    if (!best) return false;
    PointerEvent pe{e.position, world};
    SceneObject& target = best->object();
    // Indexing with a fresh size() lets a handler add components during the walk, where a
    // range-for could be left with dangling iterators.
    for (size_t i = 0; i < target.components().size(); ++i) {
        Component* comp = target.components()[i].get();
        if (comp->IsActiveAndEnabled()) comp->OnPointerDown(pe);
    }
    return false;
}

}  // namespace

void AdvanceClock(float dt) {
    Time::unscaledDeltaTime = dt;
    // With dt 0.02 and a time scale of 0.5, scaled time moves 0.01 while unscaled time moves the
    // full 0.02.
    Time::deltaTime = dt * Time::timeScale;
    Time::time += double(Time::deltaTime);
    Time::unscaledTime += double(dt);
    Time::frameCount++;
}

bool StepFrame(Scene& scene, float dt, const std::vector<PlatformEvent>& events) {
    // 1. input
    Input::BeginFrame();
    bool uiTook = false;
    for (const auto& e : events) {
        Input::Apply(e);
        // Other events leave uiTook alone, so a key after a click does not erase the click's
        // result.
        if (IsPointer(e)) uiTook = DispatchPointer(scene, e);
    }
    // 2. clock
    AdvanceClock(dt);
    // 3.-5.
    scene.RunStarts();
    HandleUiKeys(scene);
    HandleBackKey(scene);
    scene.RunUpdates();
    scene.RunRoutines();
    scene.FlushDestroys();
    return uiTook;
}

}  // namespace engine
