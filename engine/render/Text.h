#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace engine {

// Text pictures through SDL2_ttf, with a font that has every Turkish letter. Glyphs come out
// white so that a draw's tint gives them their colour. Each font file is read once and kept
// in memory; one face per style is resized to whatever size is asked for.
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

// A single line of text as separate glyph pictures, placed as Render would place them in one
// picture of `size`. Often-changing texts (a timer, a counter) are drawn this way: the few
// glyphs are painted once and shared, where every new string would be a new picture.
struct GlyphRun {
    struct Glyph {
        SpritePtr sprite;
        Vec2 at;  // top-left, in pixels from the run's top-left
    };
    std::vector<Glyph> glyphs;
    Vec2 size;
};

class TextRenderer {
public:
    // Finds the fonts (assets/fonts first, then the system's DejaVu); false if none opens.
    static bool Init(const std::string& assetsDir);
    static void Shutdown();
    static bool Ready();
    // Null for an empty text or when no font is available. The picture is painted on demand
    // (see engine::Sprite): only the renderer's texture holds its pixels. Of the last
    // kPictureEntries pictures asked for, those still held by someone are handed out again.
    static SpritePtr Render(const TextRequest& request);
    // Width and height in pixels that Render would produce.
    static Vec2 Measure(const TextRequest& request);
    // The text's glyphs (single line; a wrapped or multi-line request gets an empty run).
    static GlyphRun Glyphs(const TextRequest& request);
    // Whether a text is one that is best drawn glyph by glyph: a short line of digits and the
    // marks numbers are written with.
    static bool IsNumberLike(const std::string& text);

    static constexpr size_t kPictureEntries = 1024;
    // Bytes of glyph pictures held now (text pictures hold none).
    static size_t CachedBytes();
};

}  // namespace engine
