/*
 * Keeps a list of the live canvases and works out how each maps its units to window pixels. The
 * constructors and destructor keep that list in step. SetScreen stores the window size, gets the
 * scale from ScaleFor, then derives the root rect and frame from both, so they stay consistent.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> all;
    return all;
}
}  // namespace

Canvas::Canvas() { Registry().push_back(this); }
Canvas::Canvas(int order) : sortingOrder(order) { Registry().push_back(this); }
Canvas::~Canvas() { std::erase(Registry(), this); }
const std::vector<Canvas*>& Canvas::All() { return Registry(); }

float Canvas::ScaleFor(Vec2 screen) const {
    if (screen.x <= 0.f || screen.y <= 0.f || referenceResolution.x <= 0.f || referenceResolution.y <= 0.f) return 1.f;
    // Blending logarithms lets equal growth and shrinkage cancel: a 1920x1080 window on a
    // 1080x1920 reference has ratios 1.78 and 0.5625, so match 0.5 gives scale 1 and match 1 gives
    // 0.5625.
    float logWidth = std::log2(screen.x / referenceResolution.x);
    float logHeight = std::log2(screen.y / referenceResolution.y);
    // Exactly at the reference shape both ratios are equal, so the switch of blend is seamless.
    const bool wider = screen.x * referenceResolution.y > referenceResolution.x * screen.y;
    const float match = wider && matchWhenWider >= 0.f ? matchWhenWider : matchWidthOrHeight;
    return std::exp2(Lerp(logWidth, logHeight, Clamp01(match)));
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
    // At scale 0.5625 a 1920x1080 window is about 3413x1920 canvas units.
    rootRect_ = {0.f, 0.f, screen.x / scaleFactor_, screen.y / scaleFactor_};
    rootFrame_ = {{0.f, screen.y}, {scaleFactor_, scaleFactor_}, 0.f};
}

}  // namespace engine
