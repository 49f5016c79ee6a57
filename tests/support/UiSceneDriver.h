#pragma once
// Drives a scene with UI the way the frame loop does: the engine's frame step (pointer events
// to the UI first), then layout, so that a control can be clicked by name in the next frame
// just as the scenario runner's `click NAME` does. Header-only.
#include <optional>
#include <string>
#include <vector>

#include "engine/app/FrameStep.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

namespace testsupport {

inline constexpr engine::Vec2 kPortraitScreen{1080.f, 1920.f};

inline void UiFrame(engine::Scene& s, float dt = 1.f / 60.f, const std::vector<engine::PlatformEvent>& input = {},
                    engine::Vec2 screen = kPortraitScreen) {
    engine::StepFrame(s, dt, input);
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

}  // namespace testsupport
