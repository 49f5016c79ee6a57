#pragma once
#include <cstdint>

namespace engine {

// The one frame clock. Scaled time drives gameplay; unscaled time keeps running while paused.
struct Time {
    static inline float deltaTime = 0.f;          // scaled frame time
    static inline float unscaledDeltaTime = 0.f;  // real frame time
    static inline float timeScale = 1.f;
    static inline double time = 0.0;  // scaled seconds since start
    static inline double unscaledTime = 0.0;
    static inline int64_t frameCount = 0;

    static void Reset() {
        deltaTime = unscaledDeltaTime = 0.f;
        timeScale = 1.f;
        time = unscaledTime = 0.0;
        frameCount = 0;
    }
};

}  // namespace engine
