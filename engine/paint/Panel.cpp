/*
 * Paints a panel from back to front into a fresh image: shadow, outline, body gradient, then the
 * optional rim and gloss. The outline is a full rounded box that the smaller body covers, leaving
 * a band of it visible. The painter's frame is left at its default, so style sizes are plain
 * pixels.
 */
#include "engine/paint/Panel.h"

#include <algorithm>
#include <cmath>

#include "engine/paint/Painter.h"

namespace engine {

// The default style gives 5 * 2 + 6 + 1 = 17 pixels.
int PanelMargin(const PanelStyle& s) { return int(std::ceil(s.shadowBlur * 2.f + s.shadowDrop + 1.f)); }

SlicedImage MakePanel(int width, int height, const PanelStyle& s) {
    SlicedImage out;
    out.image = Image(std::max(width, 1), std::max(height, 1));
    Painter p(out.image);
    float m = float(PanelMargin(s));
    float w = float(width) - 2.f * m, h = float(height) - 2.f * m;
    float r = std::min(s.radius, std::min(w, h) * 0.5f);
    Vec2 min{m, m - s.shadowDrop * 0.5f + s.sink};
    Shape outer = Shape::RoundRect(min, {w, h}, r);
    // The box has already moved down by sink; subtracting it here keeps the shadow still while the
    // body is pressed.
    if (s.shadow.a > 0) p.Shadow(outer, {0.f, s.shadowDrop - s.sink}, s.shadowBlur, s.shadow);
    p.Fill(outer, s.outline);
    Shape body = outer.Grown(-s.outlineWidth);
    p.Fill(body, Paint::Linear(min, min + Vec2{0.f, h}, s.top, s.bottom));
    if (s.rimWidth > 0.f && s.rim.a > 0) {
        p.PushClip(body);
        // The stroke is centred on the body's edge and the clip removes its outer half, so twice
        // the width leaves rimWidth visible.
        p.Stroke(body, s.rimWidth * 2.f, s.rim);
        p.PopClip();
    }
    if (s.gloss > 0.f) {
        float bandH = std::max(r * 0.9f, 4.f);
        Shape band = Shape::RoundRect(min + Vec2{s.outlineWidth + r * 0.35f, s.outlineWidth + 2.f},
                                      {w - 2.f * (s.outlineWidth + r * 0.35f), bandH}, bandH * 0.5f);
        Color white{255, 255, 255, uint8_t(Clamp01(s.gloss) * 255.f)};
        p.PushClip(body);
        p.Fill(band, Paint::Linear(min, min + Vec2{0.f, s.outlineWidth + 2.f + bandH}, white, white.WithAlpha(0)));
        p.PopClip();
    }
    // A large panel in the default style gets 17 + 28 + 5 = 50; the cap stops opposite borders
    // from overlapping.
    out.border = std::min(int(std::ceil(m + r + s.outlineWidth)), std::min(width, height) / 2);
    return out;
}

}  // namespace engine
