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
    auto measure = [&](int px) {
        TextRequest r = request;
        r.pixelSize = px;
        return TextRenderer::Measure(r);
    };
    auto fitsIn = [&](Vec2 size) { return size.x <= boxWidth + 0.5f && size.y <= boxHeight + 0.5f; };
    int hi = request.pixelSize, lo = std::min(std::max(1, minPixels), hi);
    const Vec2 full = measure(hi);
    if (fitsIn(full)) return hi;
    // Largest fitting size in [lo, hi): the measure grows with the size. Each try shapes the
    // text at a new size, so the first ones go where the size should end up: a line grows
    // with the size, a wrapped block about with its square.
    float shrink = 1.f;
    if (full.x > 0.f) shrink = std::min(shrink, boxWidth / full.x);
    if (full.y > 0.f)
        shrink = std::min(shrink, request.wrapWidth > 0 ? std::sqrt(boxHeight / full.y) : boxHeight / full.y);
    const int guess = std::clamp(int(std::floor(float(hi) * std::max(shrink, 0.f))), lo, hi - 1);
    int best = lo;
    int a = lo, b = hi - 1;
    for (int tries = 0; a <= b; ++tries) {
        int mid = (a + b) / 2;
        if (tries == 0) mid = guess;
        if (tries == 1) mid = std::clamp(best == guess ? guess + 1 : guess - 1, a, b);
        if (fitsIn(measure(mid))) {
            best = mid;
            a = mid + 1;
        } else {
            b = mid - 1;
        }
    }
    return best;
}

const UIText::Shown& UIText::ShownFor(Shown& held, const TextRequest& request, bool glyphs) const {
    if (held.valid && held.isRun == glyphs && held.request == request) return held;
    held = Shown{};
    held.valid = true;
    held.request = request;
    held.isRun = glyphs;
    if (glyphs)
        held.run = TextRenderer::Glyphs(request);
    else
        held.picture = TextRenderer::Render(request);
    return held;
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
    // Numbers (a timer, a counter) change often: drawn from shared glyphs, each new value
    // costs no new picture. Turned labels stay whole pictures, so that they turn as one.
    const bool glyphs = request.wrapWidth == 0 && node.frame.rotation == 0.f && TextRenderer::IsNumberLike(text);
    const Shown& fill = ShownFor(fill_, request, glyphs);
    Vec2 size = glyphs ? fill.run.size
                       : (fill.picture ? Vec2{float(fill.picture->width), float(fill.picture->height)} : Vec2{});
    if (size.x <= 0.f || size.y <= 0.f || (glyphs ? fill.run.glyphs.empty() : !fill.picture)) return;

    float pw = size.x, ph = size.y;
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

    Color tint = node.tint.Apply(color);
    if (tint.a == 0) return;
    auto emit = [&](const SpritePtr& sprite, Rect box, Color t) {
        DrawCmd cmd;
        cmd.sprite = sprite;
        cmd.dest = box;
        cmd.rotation = node.frame.rotation;
        cmd.tint = t;
        node.ClipDraw(cmd);
        out.cmds.push_back(std::move(cmd));
    };
    // A whole picture at `at`, or a run's glyphs placed from it.
    auto emitShown = [&](const Shown& shown, Vec2 at, Color t) {
        if (!shown.isRun) {
            if (!shown.picture) return;
            emit(shown.picture, {at.x, at.y, float(shown.picture->width), float(shown.picture->height)}, t);
            return;
        }
        for (const GlyphRun::Glyph& g : shown.run.glyphs)
            emit(g.sprite, {at.x + g.at.x, at.y + g.at.y, float(g.sprite->width), float(g.sprite->height)}, t);
    };
    if (shadow) {
        Vec2 at{dest.x + std::round(shadowOffset.x * sx), dest.y - std::round(shadowOffset.y * sy)};
        emitShown(fill, at, Faded(node.tint.Apply(shadowColor), color.a));
    }
    if (outline && outlineWidth > 0.f) {
        TextRequest ringRequest = request;
        ringRequest.outlinePixels = std::max(1, int(std::lround(outlineWidth * sy)));
        const Shown& ring = ShownFor(ring_, ringRequest, glyphs);
        Color ringTint = Faded(node.tint.Apply(outlineColor), color.a);
        if (glyphs) {
            emitShown(ring, {dest.x, dest.y}, ringTint);  // the run places the ring's glyphs itself
        } else if (ring.picture) {
            float ow = float(ring.picture->width), oh = float(ring.picture->height);
            emitShown(ring, {dest.x + (pw - ow) * 0.5f, dest.y + (ph - oh) * 0.5f}, ringTint);
        }
    }
    emitShown(fill, {dest.x, dest.y}, tint);
}

}  // namespace engine
