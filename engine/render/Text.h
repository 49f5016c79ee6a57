#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace engine {

// Text pictures through SDL2_ttf, with a font that has every Turkish letter. Glyphs come out
// white so that a draw's tint gives them their colour; results are cached by their arguments.
struct TextRequest {
    std::string text;  // UTF-8
    int pixelSize = 32;
    bool bold = false;
    int outlinePixels = 0;  // > 0: the outline ring alone, for drawing under the fill; the ring's
                            // picture is 2 * outlinePixels larger each way, so the fill goes
                            // outlinePixels right and down of the ring's corner
    int wrapWidth = 0;      // > 0: wrap at this many pixels, lines centred by the caller's box
                            // (each line is centred within the picture; '\n' always breaks)
    bool operator==(const TextRequest&) const = default;
};

class TextRenderer {
public:
    // Finds the fonts (assets/fonts first, then the system's DejaVu); false if none opens.
    static bool Init(const std::string& assetsDir);
    static void Shutdown();
    static bool Ready();
    // Null for an empty text or when no font is available.
    static SpritePtr Render(const TextRequest& request);
    // Width and height in pixels that Render would produce.
    static Vec2 Measure(const TextRequest& request);
};

}  // namespace engine
