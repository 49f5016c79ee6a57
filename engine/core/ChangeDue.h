#pragma once
#include <algorithm>
#include <limits>

#include "engine/core/Time.h"

namespace engine {

// The next moment something shown is due to change on a schedule of its own (a pose of a slow
// animation, a clock's next digit, a timed call), as the things that change it announce during
// a frame. A window's loop may sleep until then on a calm screen instead of stepping frames
// that change nothing; whatever does not announce itself still shows, only up to one resting
// frame late, and then brings the full rate back. Headless runs ignore it.
struct ChangeDue {
    // Something changes `seconds` of real time after this frame.
    static void InRealSeconds(double seconds) {
        at_ = std::min(at_, Time::unscaledTime + std::max(seconds, 0.0));
    }
    // The same in scaled time: nothing is due while the clock is stopped.
    static void InGameSeconds(double seconds) {
        if (Time::timeScale > 0.f) InRealSeconds(seconds / double(Time::timeScale));
    }
    // Real seconds from this frame to the earliest announced change (infinite: none).
    static double In() { return at_ - Time::unscaledTime; }
    // Whether a frame `dt` after the last one reaches the earliest announced change; a hair
    // early counts, since frame times are summed in floats.
    static bool ReachedBy(double dt) { return at_ <= Time::unscaledTime + dt + kSlack; }
    // A new frame collects its own announcements.
    static void Clear() { at_ = std::numeric_limits<double>::infinity(); }

    static constexpr double kSlack = 1e-4;

private:
    static inline double at_ = std::numeric_limits<double>::infinity();
};

}  // namespace engine
