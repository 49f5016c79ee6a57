#include "engine/render/ShownSize.h"

#include <algorithm>
#include <cmath>

#include "engine/paint/Filters.h"

namespace engine {
namespace {

// Copies src's box [sx0, sx1) x [sy0, sy1) (fractional, in src pixels) into dst's whole-pixel
// box [dx0, dx1) x [dy0, dy1) with bilinear sampling that never reads outside the source box,
// so neighbouring pieces do not bleed into each other. Blends in premultiplied space.
void StretchPiece(const Image& src, float sx0, float sy0, float sx1, float sy1, Image& dst, int dx0, int dy0, int dx1,
                  int dy1) {
    if (dx1 <= dx0 || dy1 <= dy0 || sx1 <= sx0 || sy1 <= sy0) return;
    const float kx = (sx1 - sx0) / float(dx1 - dx0), ky = (sy1 - sy0) / float(dy1 - dy0);
    // Sample positions in pixel-index space stay where the box has pixels; a box thinner than a
    // pixel samples its one row or column.
    const float ulo = sx0, uhi = std::max(ulo, sx1 - 1.f);
    const float vlo = sy0, vhi = std::max(vlo, sy1 - 1.f);
    for (int y = std::max(dy0, 0); y < std::min(dy1, dst.height); ++y) {
        float v = std::clamp(sy0 + (float(y - dy0) + 0.5f) * ky - 0.5f, vlo, vhi);
        int iv = std::clamp(int(std::floor(v)), 0, src.height - 1);
        int iv1 = std::min(iv + 1, src.height - 1);
        float fv = v - float(iv);
        for (int x = std::max(dx0, 0); x < std::min(dx1, dst.width); ++x) {
            float u = std::clamp(sx0 + (float(x - dx0) + 0.5f) * kx - 0.5f, ulo, uhi);
            int iu = std::clamp(int(std::floor(u)), 0, src.width - 1);
            int iu1 = std::min(iu + 1, src.width - 1);
            float fu = u - float(iu);
            float acc[4] = {0, 0, 0, 0};
            const uint8_t* px[4] = {src.At(iu, iv), src.At(iu1, iv), src.At(iu, iv1), src.At(iu1, iv1)};
            const float wgt[4] = {(1 - fu) * (1 - fv), fu * (1 - fv), (1 - fu) * fv, fu * fv};
            for (int k = 0; k < 4; ++k) {
                float a = float(px[k][3]) * wgt[k];
                for (int c = 0; c < 3; ++c) acc[c] += float(px[k][c]) * a;
                acc[3] += a;
            }
            uint8_t* o = dst.At(x, y);
            for (int c = 0; c < 3; ++c)
                o[c] = acc[3] > 0.f ? uint8_t(std::clamp(acc[c] / acc[3] + 0.5f, 0.f, 255.f)) : 0;
            o[3] = uint8_t(std::clamp(acc[3] + 0.5f, 0.f, 255.f));
        }
    }
}

Image Cropped(const Image& img, const Rect& crop) {
    int x0 = std::clamp(int(std::lround(crop.x)), 0, img.width),
        y0 = std::clamp(int(std::lround(crop.y)), 0, img.height);
    int x1 = std::clamp(int(std::lround(crop.x + crop.w)), x0, img.width);
    int y1 = std::clamp(int(std::lround(crop.y + crop.h)), y0, img.height);
    Image out(std::max(x1 - x0, 1), std::max(y1 - y0, 1));
    for (int y = y0; y < y1; ++y) std::copy(img.At(x0, y), img.At(x0, y) + size_t(x1 - x0) * 4, out.At(0, y - y0));
    return out;
}

}  // namespace

Image ComposeSliced(const Image& src, float L, float R, float T, float B, int w, int h, float cornerScale, int firstRow,
                    int rows) {
    w = std::max(w, 1);
    h = std::max(h, 1);
    if (rows < 0) {
        firstRow = 0;
        rows = h;
    }
    Image out(w, std::max(rows, 1));
    if (src.width <= 0 || src.height <= 0) return out;
    const float W = float(src.width), H = float(src.height);
    L = std::clamp(L, 0.f, W);
    R = std::clamp(R, 0.f, W - L);
    T = std::clamp(T, 0.f, H);
    B = std::clamp(B, 0.f, H - T);
    const float bw = float(w), bh = float(h);
    float dl = L * cornerScale, dr = R * cornerScale, dt = T * cornerScale, db = B * cornerScale;
    if (dl + dr > bw) {
        float k = bw / (dl + dr);
        dl *= k;
        dr *= k;
    }
    if (dt + db > bh) {
        float k = bh / (dt + db);
        dt *= k;
        db *= k;
    }
    // A picture that is all border (a pill sliced at half its height) has no middle to stretch.
    if (L + R >= W && L + R > 0.f) {
        dl = bw * L / (L + R);
        dr = bw - dl;
    }
    if (T + B >= H && T + B > 0.f) {
        dt = bh * T / (T + B);
        db = bh - dt;
    }
    const float sxs[4] = {0.f, L, W - R, W};
    const float sys[4] = {0.f, T, H - B, H};
    const int dxs[4] = {0, int(std::lround(dl)), int(std::lround(bw - dr)), w};
    const int dys[4] = {0, int(std::lround(dt)), int(std::lround(bh - db)), h};
    // The pieces are laid out for the whole box; the output holds rows from firstRow on.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            StretchPiece(src, sxs[col], sys[row], sxs[col + 1], sys[row + 1], out, dxs[col], dys[row] - firstRow,
                         dxs[col + 1], dys[row + 1] - firstRow);
    return out;
}

Image SliceSource(const Sprite& sprite, const ShownSize& size) { return sprite.PaintedAt(size.sliceScale); }

Image ComposeShown(const Sprite& sprite, const Image& pic, const ShownSize& size, int firstRow, int rows) {
    const float W = float(std::max(sprite.width, 1)), H = float(std::max(sprite.height, 1));
    // The borders in the painted picture's pixels, whatever its rounding.
    const float kx = float(pic.width) / W, ky = float(pic.height) / H;
    return ComposeSliced(pic, float(sprite.borderLeft) * kx, float(sprite.borderRight) * kx,
                         float(sprite.borderTop) * ky, float(sprite.borderBottom) * ky, std::max(size.width, 1),
                         std::max(size.height, 1), size.sliceScale / kx, firstRow, rows);
}

Image PaintShown(const Sprite& sprite, const ShownSize& size) {
    const int w = std::max(size.width, 1), h = std::max(size.height, 1);
    const float W = float(std::max(sprite.width, 1)), H = float(std::max(sprite.height, 1));
    if (size.sliceScale > 0.f && sprite.IsSliced()) {
        Image box = ComposeShown(sprite, SliceSource(sprite, size), size, 0, -1);
        if (size.crop.w > 0.f) return Cropped(box, size.crop);
        return box;
    }
    const float sx = float(w) / W, sy = float(h) / H;
    const bool uniform = std::fabs(sx - sy) <= 0.01f * std::max(sx, sy);
    if (sprite.PaintedOnDemand() && uniform) {
        // Painted straight onto a canvas of the box (or of the seen part of it).
        const float s = std::max(sx, sy);
        if (size.crop.w > 0.f) {
            int cw = std::max(1, int(std::lround(size.crop.w))), ch = std::max(1, int(std::lround(size.crop.h)));
            return sprite.paint(PaintRequest{cw, ch, s, Vec2{-std::round(size.crop.x), -std::round(size.crop.y)}});
        }
        return sprite.paint(PaintRequest{w, h, s, {}});
    }
    // Stretched out of shape, or kept pixels: painted at the larger scale and resampled.
    Image pic = sprite.PaintedAt(std::max(sx, sy));
    Image box = (pic.width == w && pic.height == h) ? std::move(pic) : Resample(pic, w, h);
    if (size.crop.w > 0.f) return Cropped(box, size.crop);
    return box;
}

}  // namespace engine
