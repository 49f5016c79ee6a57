#pragma once
// Drives a Scene the way the frame loop does, so game tests step time frame by frame
// instead of sleeping. Header-only; extend additively.
#include <cmath>
#include <vector>

#include "engine/app/FrameStep.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"

namespace testsupport {

inline constexpr float kFrame = 1.f / 60.f;

// A clean clock and input state; call from a fixture's SetUp.
inline void ResetClock() {
    engine::Time::Reset();
    engine::Input::Reset();
}

// One frame as the engine steps it (engine/app/FrameStep.h): the frame's input (screen pixel
// events), the clock, then the scene's phases.
inline void Frame(engine::Scene& s, float dt = kFrame, const std::vector<engine::PlatformEvent>& input = {}) {
    engine::StepFrame(s, dt, input);
}

// Whole frames covering `seconds` of scaled time (rounded to the nearest frame).
inline int FramesIn(float seconds, float dt = kFrame) { return int(std::lround(seconds / dt)); }

inline void Frames(engine::Scene& s, int count, float dt = kFrame) {
    for (int i = 0; i < count; ++i) Frame(s, dt);
}

inline void RunFor(engine::Scene& s, float seconds, float dt = kFrame) { Frames(s, FramesIn(seconds, dt), dt); }

inline engine::PlatformEvent PointerUpAt(engine::Vec2 screen) {
    return {engine::PlatformEvent::Type::PointerUp, screen, engine::Key::None, {}};
}
inline engine::PlatformEvent PointerDownAt(engine::Vec2 screen) {
    return {engine::PlatformEvent::Type::PointerDown, screen, engine::Key::None, {}};
}

}  // namespace testsupport
