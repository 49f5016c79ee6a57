/*
 * Blurs, recolours, shrinks and composites straight-alpha RGBA pictures on the CPU. Wherever
 * pixels are averaged or layered, colour is first weighted by alpha and divided by it afterwards,
 * so transparent pixels lend no colour to their neighbours. Blit and BlitScaled both end in
 * OverPixel, and BlitScaled goes through Downscale first when it shrinks a lot.
 */
#include "engine/paint/Filters.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {
uint8_t ToByte(float v) { return uint8_t(Clamp(v + 0.5f, 0.f, 255.f)); }

// Source-over onto a straight-alpha pixel: the premultiplied sum is divided by the resulting
// alpha. Opaque white at opacity 0.5 over opaque black has sa = keep = 0.5 and oa = 1, giving 128
// per channel and alpha 255.
void OverPixel(uint8_t* d, const float s[4], float opacity) {
    // s is premultiplied 0..255.
    float sa = s[3] / 255.f * opacity;
    // Besides saving work, this avoids 0 / 0 when the destination is transparent too.
    if (sa <= 0.f) return;
    float da = d[3] / 255.f;
    float keep = da * (1.f - sa);
    float oa = sa + keep;
    for (int c = 0; c < 3; ++c) d[c] = ToByte((s[c] * opacity + float(d[c]) * keep) / oa);
    d[3] = ToByte(oa * 255.f);
}
}  // namespace

// Each pass slides a running sum along a line, so the cost per pixel does not depend on the
// radius. The work stays in float between passes, and rounding to bytes happens once at the end.
void BoxBlur(Image& img, int radius, int passes) {
    if (radius <= 0 || img.width == 0 || img.height == 0) return;
    int w = img.width, h = img.height;
    std::vector<float> buf(size_t(w) * size_t(h) * 4);
    for (size_t i = 0; i < buf.size(); i += 4) {
        float a = img.rgba[i + 3];
        for (int c = 0; c < 3; ++c) buf[i + size_t(c)] = float(img.rgba[i + size_t(c)]) * a / 255.f;
        buf[i + 3] = a;
    }
    std::vector<float> line;
    // The divisor stays the full window even at the borders, so whatever lies outside counts as
    // transparent. With radius 1, the first pixel of an opaque row drops to two thirds alpha, 170.
    float inv = 1.f / float(2 * radius + 1);
    auto pass = [&](bool horizontal) {
        int len = horizontal ? w : h, lines = horizontal ? h : w;
        // Floats between neighbours along the line: one pixel across, or one row down.
        size_t step = horizontal ? 4 : size_t(w) * 4;
        line.resize(size_t(len) * 4);
        for (int l = 0; l < lines; ++l) {
            float* base = horizontal ? &buf[size_t(l) * size_t(w) * 4] : &buf[size_t(l) * 4];
            // The results overwrite the line in place, while the window still needs the old values
            // on its trailing side, hence the copy.
            for (int i = 0; i < len; ++i)
                for (int c = 0; c < 4; ++c) line[size_t(i) * 4 + size_t(c)] = base[size_t(i) * step + size_t(c)];
            float acc[4] = {0, 0, 0, 0};
            for (int i = 0; i <= radius && i < len; ++i)
                for (int c = 0; c < 4; ++c) acc[c] += line[size_t(i) * 4 + size_t(c)];
            for (int i = 0; i < len; ++i) {
                for (int c = 0; c < 4; ++c) base[size_t(i) * step + size_t(c)] = acc[c] * inv;
                // Moves the window on by one: the oldest sample leaves and the next one enters,
                // where they exist.
                int out = i - radius, in = i + radius + 1;
                for (int c = 0; c < 4; ++c) {
                    if (out >= 0) acc[c] -= line[size_t(out) * 4 + size_t(c)];
                    if (in < len) acc[c] += line[size_t(in) * 4 + size_t(c)];
                }
            }
        }
    };
    for (int p = 0; p < passes; ++p) {
        pass(true);
        pass(false);
    }
    for (size_t i = 0; i < buf.size(); i += 4) {
        float a = buf[i + 3];
        // Back to straight alpha; a fully transparent pixel has no colour to recover and becomes
        // black.
        for (int c = 0; c < 3; ++c) img.rgba[i + size_t(c)] = a > 0.f ? ToByte(buf[i + size_t(c)] * 255.f / a) : 0;
        img.rgba[i + 3] = ToByte(a);
    }
}

void Tint(Image& img, Color tint, float amount) {
    amount = Clamp01(amount);
    for (size_t i = 0; i + 3 < img.rgba.size(); i += 4) {
        uint8_t* p = &img.rgba[i];
        float l = (0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]) / 255.f;
        // The target is the tint scaled by the pixel's luma, so at amount 1 white becomes the tint
        // itself and black stays black.
        float t[3] = {tint.r * l, tint.g * l, tint.b * l};
        for (int c = 0; c < 3; ++c) p[c] = ToByte(Lerp(p[c], t[c], amount));
    }
}

Image Greyscale(const Image& img) {
    Image out = img;
    for (size_t i = 0; i + 3 < out.rgba.size(); i += 4) {
        uint8_t* p = &out.rgba[i];
        uint8_t l = ToByte(0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]);
        p[0] = p[1] = p[2] = l;
    }
    return out;
}

Image Downscale(const Image& img, int w, int h) {
    Image out(std::max(w, 1), std::max(h, 1));
    if (img.width == 0 || img.height == 0) return out;
    float sx = float(img.width) / float(out.width), sy = float(img.height) / float(out.height);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            // Each output pixel covers a box of source pixels: 5 columns into 2 gives 0..2 and
            // 2..5, ends exclusive. The x0 + 1 keeps at least one column in the box when the
            // output is wider than the source.
            int x0 = int(float(x) * sx), x1 = std::max(int(float(x + 1) * sx), x0 + 1);
            int y0 = int(float(y) * sy), y1 = std::max(int(float(y + 1) * sy), y0 + 1);
            x1 = std::min(x1, img.width);
            y1 = std::min(y1, img.height);
            float acc[4] = {0, 0, 0, 0};
            for (int yy = y0; yy < y1; ++yy)
                for (int xx = x0; xx < x1; ++xx) {
                    const uint8_t* p = img.At(xx, yy);
                    float a = p[3];
                    for (int c = 0; c < 3; ++c) acc[c] += float(p[c]) * a;
                    acc[3] += a;
                }
            float n = float((x1 - x0) * (y1 - y0));
            uint8_t* o = out.At(x, y);
            // Colour is divided by the summed alpha, but alpha by the pixel count, since
            // transparent pixels must still lower the coverage.
            for (int c = 0; c < 3; ++c) o[c] = acc[3] > 0.f ? ToByte(acc[c] / acc[3]) : 0;
            o[3] = ToByte(acc[3] / n);
        }
    return out;
}

void Blit(Image& dst, const Image& src, int x, int y, float opacity) {
    for (int sy = 0; sy < src.height; ++sy) {
        int dy = y + sy;
        // The position may be negative or run past the far side; only the overlap is drawn.
        if (dy < 0 || dy >= dst.height) continue;
        for (int sx = 0; sx < src.width; ++sx) {
            int dx = x + sx;
            if (dx < 0 || dx >= dst.width) continue;
            const uint8_t* p = src.At(sx, sy);
            float a = p[3];
            float s[4] = {p[0] * a / 255.f, p[1] * a / 255.f, p[2] * a / 255.f, a};
            OverPixel(dst.At(dx, dy), s, opacity);
        }
    }
}

void BlitScaled(Image& dst, const Image& src, float x, float y, float w, float h, float opacity) {
    if (src.width == 0 || src.height == 0 || w <= 0.f || h <= 0.f) return;
    // Shrinking a lot with bilinear sampling aliases: average down first.
    Image scaled;
    const Image* from = &src;
    if (w < float(src.width) * 0.5f || h < float(src.height) * 0.5f) {
        scaled = Downscale(src, std::max(int(std::ceil(w)), 1), std::max(int(std::ceil(h)), 1));
        from = &scaled;
    }
    int x0 = std::max(int(std::floor(x)), 0), y0 = std::max(int(std::floor(y)), 0);
    int x1 = std::min(int(std::ceil(x + w)), dst.width), y1 = std::min(int(std::ceil(y + h)), dst.height);
    for (int dy = y0; dy < y1; ++dy)
        for (int dx = x0; dx < x1; ++dx) {
            // Maps the destination pixel's centre into the source, where whole numbers fall on
            // pixel centres. A 10-wide source drawn 20 wide at x = 0 gives u = -0.25 for the first
            // column.
            float u = ((float(dx) + 0.5f - x) / w) * float(from->width) - 0.5f;
            float v = ((float(dy) + 0.5f - y) / h) * float(from->height) - 0.5f;
            // Drops pixels whose centre lies outside the rectangle, which the rounded-out loop
            // bounds let in.
            if (u < -0.5f || v < -0.5f || u > float(from->width) - 0.5f || v > float(from->height) - 0.5f) continue;
            int iu = int(std::floor(u)), iv = int(std::floor(v));
            float fu = u - float(iu), fv = v - float(iv);
            float s[4] = {0, 0, 0, 0};
            // The low bit of k picks the column and the high bit the row of the four neighbours;
            // clamping repeats the border pixels.
            for (int k = 0; k < 4; ++k) {
                int sx = std::clamp(iu + (k & 1), 0, from->width - 1);
                int sy = std::clamp(iv + (k >> 1), 0, from->height - 1);
                float wgt = ((k & 1) ? fu : 1.f - fu) * ((k >> 1) ? fv : 1.f - fv);
                const uint8_t* p = from->At(sx, sy);
                float a = p[3];
                for (int c = 0; c < 3; ++c) s[c] += float(p[c]) * a / 255.f * wgt;
                s[3] += a * wgt;
            }
            OverPixel(dst.At(dx, dy), s, opacity);
        }
}

}  // namespace engine
