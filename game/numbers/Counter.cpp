#include "game/numbers/Counter.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace counter {

float Glide(float shown, float target, float rate, float dt) {
    if (!std::isfinite(shown)) shown = 0.f;
    if (!std::isfinite(target)) return shown;
    const float t = std::clamp(rate * dt, 0.f, 1.f);
    const float next = shown + (target - shown) * t;
    // Frozen time (a pause) moves nothing, landing included. A step too small for the float
    // to take (near INT_MAX) lands as well.
    if (t > 0.f && (next == shown || std::abs(target - next) < 0.5f)) return target;
    return next;
}

std::string WholeText(float shown) {
    if (!std::isfinite(shown)) return "0";
    // float(INT_MAX) rounds up past INT_MAX.
    return std::to_string(std::clamp(std::llround(double(shown)), 0LL, (long long)INT_MAX));
}

}  // namespace counter
