#pragma once
// Drives a scene with UI the way the frame loop does: input (pointer events to the UI first),
// clock, starts, the focused field, updates, routines, destroys, then layout. Frames are
// stepped, never slept.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/FrameStep.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/ScreenStack.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

using namespace engine;

inline constexpr float kFrame = 1.f / 60.f;

inline PlatformEvent Pointer(PlatformEvent::Type type, Vec2 at) { return {type, at, Key::None, {}}; }
inline PlatformEvent Typed(const std::string& text) { return {PlatformEvent::Type::Text, {}, Key::None, text}; }
inline PlatformEvent KeyPress(Key k) { return {PlatformEvent::Type::Key, {}, k, {}}; }

class UiFixture : public ::testing::Test {
protected:
    Scene scene{"UiTest"};
    Vec2 screen{1080.f, 1920.f};
    SceneObject* canvas = nullptr;
    bool lastTaken = false;

    void SetUp() override {
        Time::Reset();
        Input::Reset();
        InputField::textInputHook = nullptr;
        canvas = AddCanvas(scene, "canvas");
    }
    void TearDown() override { InputField::textInputHook = nullptr; }

    void Frame(const std::vector<PlatformEvent>& events = {}, float dt = kFrame) {
        const bool hadPointer = std::any_of(events.begin(), events.end(), [](const PlatformEvent& e) {
            return e.type == PlatformEvent::Type::PointerDown || e.type == PlatformEvent::Type::PointerUp ||
                   e.type == PlatformEvent::Type::PointerMove || e.type == PlatformEvent::Type::Wheel;
        });
        const bool taken = StepFrame(scene, dt, events);
        if (hadPointer) lastTaken = taken;
        LayoutUi(scene, screen);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    void Press(Vec2 p) { Frame({Pointer(PlatformEvent::Type::PointerDown, p)}); }
    void MoveTo(Vec2 p) { Frame({Pointer(PlatformEvent::Type::PointerMove, p)}); }
    void Release(Vec2 p) { Frame({Pointer(PlatformEvent::Type::PointerUp, p)}); }
    void Click(Vec2 p) {
        Press(p);
        Release(p);
    }
    // What the scenario runner's `click NAME` does; false when the control is not shown.
    bool ClickNamed(const std::string& name) {
        auto centre = ControlCentre(scene, name);
        if (!centre) return false;
        Click(*centre);
        return true;
    }
    // A drag in steps, as a finger sends it: press, moves every `step` pixels, release.
    void Drag(Vec2 from, Vec2 to, int steps = 10) {
        Press(from);
        for (int i = 1; i <= steps; ++i) MoveTo(Vec2::Lerp(from, to, float(i) / float(steps)));
        Release(to);
    }

    DrawList Draws() const {
        DrawList list;
        CollectUiDraws(scene, list);
        return list;
    }
};

// Counts clicks of a button.
inline int* CountClicks(UIButton* b) {
    auto counter = std::make_shared<int>(0);
    b->onClick.AddListener([counter] { ++*counter; });
    return counter.get();  // kept alive by the listener
}

}  // namespace uitest
