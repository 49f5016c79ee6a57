#include "engine/ui/UIText.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
float AlignFraction(HorizontalAlign a) {
    return a == HorizontalAlign::Left ? 0.f : a == HorizontalAlign::Right ? 1.f : 0.5f;
}
float AlignFraction(VerticalAlign a) { return a == VerticalAlign::Bottom ? 0.f : a == VerticalAlign::Top ? 1.f : 0.5f; }

Color Faded(Color c, uint8_t alpha) { return c.WithAlpha(uint8_t(int(c.a) * int(alpha) / 255)); }
}  // namespace

int UIText::FitPixelSize(const TextRequest& request, float boxWidth, float boxHeight, int minPixels) {
    auto fits = [&](int px) {
        TextRequest r = request;
        r.pixelSize = px;
        Vec2 size = TextRenderer::Measure(r);
        return size.x <= boxWidth + 0.5f && size.y <= boxHeight + 0.5f;
    };
    int hi = request.pixelSize, lo = std::min(std::max(1, minPixels), hi);
    if (fits(hi)) return hi;
    // Largest fitting size in [lo, hi): the measure grows with the size.
    int best = lo;
    int a = lo, b = hi - 1;
    while (a <= b) {
        int mid = (a + b) / 2;
        if (fits(mid)) {
            best = mid;
            a = mid + 1;
        } else {
            b = mid - 1;
        }
    }
    return best;
}

void UIText::AppendDraws(const UiNode& node, DrawList& out) const {
    lastDrawn_ = {};
    float sx = std::fabs(node.frame.scale.x), sy = std::fabs(node.frame.scale.y);
    int px = int(std::lround(fontSize * sy));
    lastPixelSize_ = px;
    if (text.empty() || px < 1 || sx <= 0.f) return;
    // A label scrolled out of its viewport costs no picture (a long list has hundreds).
    if (!node.Visible(ScreenBounds(node.frame, node.rect))) return;
    float boxW = node.rect.w * sx, boxH = node.rect.h * sy;

    TextRequest request{text, px, bold, 0, wrap ? std::max(1, int(boxW)) : 0};
    if (bestFit) {
        int minPx = std::max(1, int(std::lround(minFontSize * sy)));
        int bw = int(boxW), bh = int(boxH);
        if (!(fit_.request == request) || fit_.boxW != bw || fit_.boxH != bh || fit_.minPixels != minPx) {
            fit_ = {request, bw, bh, minPx, FitPixelSize(request, boxW, boxH, minPx)};
        }
        request.pixelSize = fit_.fitted;
        if (wrap) request.wrapWidth = std::max(1, int(boxW));
    }
    lastPixelSize_ = request.pixelSize;
    SpritePtr picture = TextRenderer::Render(request);
    if (!picture || !picture->image) return;

    float pw = float(picture->image->width), ph = float(picture->image->height);
    float lw = pw / sx, lh = ph / sy;
    const Rect& r = node.rect;
    Vec2 localCentre{r.x + (r.w - lw) * AlignFraction(horizontalAlign) + lw * 0.5f,
                     r.y + (r.h - lh) * AlignFraction(verticalAlign) + lh * 0.5f};
    Vec2 c = node.frame.ToScreen(localCentre);
    Rect dest{c.x - pw * 0.5f, c.y - ph * 0.5f, pw, ph};
    if (node.frame.rotation == 0.f) {  // whole pixels keep the glyphs sharp
        dest.x = std::round(dest.x);
        dest.y = std::round(dest.y);
    }
    lastDrawn_ = dest;
    if (!node.Visible(dest)) return;

    Color fill = node.tint.Apply(color);
    if (fill.a == 0) return;
    auto emit = [&](SpritePtr sprite, Rect box, Color tint) {
        DrawCmd cmd;
        cmd.sprite = std::move(sprite);
        cmd.dest = box;
        cmd.rotation = node.frame.rotation;
        cmd.tint = tint;
        node.ClipDraw(cmd);
        out.cmds.push_back(std::move(cmd));
    };
    if (shadow) {
        Rect box = dest;
        box.x += std::round(shadowOffset.x * sx);
        box.y -= std::round(shadowOffset.y * sy);
        emit(picture, box, Faded(node.tint.Apply(shadowColor), color.a));
    }
    if (outline && outlineWidth > 0.f) {
        TextRequest ring = request;
        ring.outlinePixels = std::max(1, int(std::lround(outlineWidth * sy)));
        if (SpritePtr ringPicture = TextRenderer::Render(ring); ringPicture && ringPicture->image) {
            float ow = float(ringPicture->image->width), oh = float(ringPicture->image->height);
            Rect box{dest.x + (pw - ow) * 0.5f, dest.y + (ph - oh) * 0.5f, ow, oh};
            emit(ringPicture, box, Faded(node.tint.Apply(outlineColor), color.a));
        }
    }
    emit(picture, dest, fill);
}

}  // namespace engine
