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

SliceCuts CutSlices(float L, float R, float T, float B, float W, float H, const Rect& box, float scale,
                    bool wholePixels) {
    SliceCuts c{};
    L = Clamp(L, 0.f, W);
    R = Clamp(R, 0.f, W - L);
    T = Clamp(T, 0.f, H);
    B = Clamp(B, 0.f, H - T);
    float dl = L * scale, dr = R * scale, dt = T * scale, db = B * scale;
    if (dl + dr > box.w) {
        float k = box.w / (dl + dr);
        dl *= k;
        dr *= k;
    }
    if (dt + db > box.h) {
        float k = box.h / (dt + db);
        dt *= k;
        db *= k;
    }
    // Stretching the one texel row at the borders' edge across the gap would draw it as a line.
    if (L + R >= W && L + R > 0.f) {
        dl = box.w * L / (L + R);
        dr = box.w - dl;
    }
    if (T + B >= H && T + B > 0.f) {
        dt = box.h * T / (T + B);
        db = box.h - dt;
    }
    const float sx[4] = {0.f, L, W - R, W}, sy[4] = {0.f, T, H - B, H};
    const float dx[4] = {box.x, box.x + dl, box.x + box.w - dr, box.x + box.w};
    const float dy[4] = {box.y, box.y + dt, box.y + box.h - db, box.y + box.h};
    for (int i = 0; i < 4; ++i) {
        c.sx[i] = sx[i];
        c.sy[i] = sy[i];
        c.dx[i] = wholePixels ? std::round(dx[i]) : dx[i];
        c.dy[i] = wholePixels ? std::round(dy[i]) : dy[i];
    }
    return c;
}

SliceCuts CutSlices(const Sprite& sprite, const Rect& box, float scale, bool wholePixels) {
    return CutSlices(float(sprite.borderLeft), float(sprite.borderRight), float(sprite.borderTop),
                     float(sprite.borderBottom), float(sprite.width), float(sprite.height), box, scale, wholePixels);
}

namespace {

// Lays src's pieces, cut at sx/sy (src pixels), into a w-wide box along the whole-pixel lines
// dx/dy; only the box's rows [firstRow, firstRow + rows) are made.
Image ComposePieces(const Image& src, const float sx[4], const float sy[4], const float dx[4], const float dy[4], int w,
                    int h, int firstRow, int rows) {
    if (rows < 0) {
        firstRow = 0;
        rows = h;
    }
    Image out(w, std::max(rows, 1));
    if (src.width <= 0 || src.height <= 0) return out;
    int dxs[4], dys[4];
    for (int i = 0; i < 4; ++i) {
        dxs[i] = int(std::lround(dx[i]));
        dys[i] = int(std::lround(dy[i]));
    }
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            StretchPiece(src, sx[col], sy[row], sx[col + 1], sy[row + 1], out, dxs[col], dys[row] - firstRow,
                         dxs[col + 1], dys[row + 1] - firstRow);
    return out;
}

}  // namespace

Image ComposeSliced(const Image& src, float L, float R, float T, float B, int w, int h, float cornerScale, int firstRow,
                    int rows) {
    w = std::max(w, 1);
    h = std::max(h, 1);
    const SliceCuts c = CutSlices(L, R, T, B, float(src.width), float(src.height), Rect{0.f, 0.f, float(w), float(h)},
                                  cornerScale, true);
    return ComposePieces(src, c.sx, c.sy, c.dx, c.dy, w, h, firstRow, rows);
}

Image SliceSource(const Sprite& sprite, const ShownSize& size) { return sprite.PaintedAt(size.sliceScale); }

Image ComposeShown(const Sprite& sprite, const Image& pic, const ShownSize& size, int firstRow, int rows) {
    const int w = std::max(size.width, 1), h = std::max(size.height, 1);
    // Laid out in design pixels, so that whether the borders leave a middle is decided on the
    // sprite's own whole numbers and not on the painting's rounded ones (a button sliced at
    // half its height would otherwise grow a middle row at some sizes).
    SliceCuts c = CutSlices(sprite, Rect{0.f, 0.f, float(w), float(h)}, size.sliceScale, true);
    const float kx = float(pic.width) / float(std::max(sprite.width, 1));
    const float ky = float(pic.height) / float(std::max(sprite.height, 1));
    for (int i = 0; i < 4; ++i) {
        c.sx[i] *= kx;
        c.sy[i] *= ky;
    }
    return ComposePieces(pic, c.sx, c.sy, c.dx, c.dy, w, h, firstRow, rows);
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
