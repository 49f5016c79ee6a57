#pragma once
// Drives a scene with UI the way the frame loop does: pointer events go to the UI first, then
// the clock and the scene's phases, then layout, so that a control can be clicked by name in
// the next frame just as the scenario runner's `click NAME` does. Header-only.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/ScreenStack.h"
#include "engine/ui/UiSystem.h"

namespace testsupport {

inline constexpr engine::Vec2 kPortraitScreen{1080.f, 1920.f};

inline void UiFrame(engine::Scene& s, float dt = 1.f / 60.f, const std::vector<engine::PlatformEvent>& input = {},
                    engine::Vec2 screen = kPortraitScreen) {
    engine::Input::BeginFrame();
    for (const auto& e : input) {
        engine::Input::Apply(e);
        if (e.type == engine::PlatformEvent::Type::PointerDown || e.type == engine::PlatformEvent::Type::PointerUp ||
            e.type == engine::PlatformEvent::Type::PointerMove)
            engine::HandleUiPointer(s, e);
    }
    engine::Time::unscaledDeltaTime = dt;
    engine::Time::deltaTime = dt * engine::Time::timeScale;
    engine::Time::time += double(engine::Time::deltaTime);
    engine::Time::unscaledTime += double(dt);
    engine::Time::frameCount++;
    s.RunStarts();
    engine::HandleUiKeys(s);
    engine::HandleBackKey(s);  // as the engine's frame does
    s.RunUpdates();
    s.RunRoutines();
    s.FlushDestroys();
    engine::LayoutUi(s, screen);
}

inline void UiFrames(engine::Scene& s, int count, float dt = 1.f / 60.f) {
    for (int i = 0; i < count; ++i) UiFrame(s, dt);
}

// Press and release on the centre of the shown control, one frame each; false when it is not
// shown (hidden, or not laid out yet), which is also when a player could not click it.
inline bool ClickNamed(engine::Scene& s, const std::string& nameOrKey) {
    std::optional<engine::Vec2> at = engine::ControlCentre(s, nameOrKey);
    if (!at) return false;
    using T = engine::PlatformEvent::Type;
    UiFrame(s, 1.f / 60.f, {{T::PointerDown, *at, engine::Key::None, {}}});
    UiFrame(s, 1.f / 60.f, {{T::PointerUp, *at, engine::Key::None, {}}});
    return true;
}

} // namespace testsupport
