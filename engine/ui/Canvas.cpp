#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

float Canvas::ScaleFor(Vec2 screen) const {
    if (screen.x <= 0.f || screen.y <= 0.f || referenceResolution.x <= 0.f || referenceResolution.y <= 0.f) return 1.f;
    float logWidth = std::log2(screen.x / referenceResolution.x);
    float logHeight = std::log2(screen.y / referenceResolution.y);
    return std::exp2(Lerp(logWidth, logHeight, Clamp01(matchWidthOrHeight)));
}

void Canvas::SetScreen(Vec2 screen) {
    if (screen.x <= 0.f || screen.y <= 0.f) {
        static bool warned = false;
        if (!warned)
            Log::Warning("UI: screen size " + std::to_string(screen.x) + "x" + std::to_string(screen.y) +
                         " is empty; laying out at the reference resolution");
        warned = true;
        screen = referenceResolution;
    }
    screenSize_ = screen;
    scaleFactor_ = ScaleFor(screen);
    rootRect_ = {0.f, 0.f, screen.x / scaleFactor_, screen.y / scaleFactor_};
    rootFrame_ = {{0.f, screen.y}, {scaleFactor_, scaleFactor_}, 0.f};
}

}  // namespace engine
