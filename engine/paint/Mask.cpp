/*
 * Rasterises shapes into masks of float coverage, each a rectangle placed in canvas coordinates,
 * and combines, moves and blurs those masks. Fill and Stroke first cut the shape's padded bounds
 * to a limit, then choose by kind: contours get a scanline fill plus edge distances, segments get
 * edge distances alone, and the rest use the shape's own distance function. Distances become
 * coverage through a ramp one pixel wide that passes 0.5 on the edge. Ref is called here just for
 * pixels inside a mask's rectangle, while At is also asked about pixels outside it.
 */
#include "engine/paint/Mask.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct Box {
    int x0, y0, x1, y1;  // x1, y1 exclusive
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

// The extra pixel on each side leaves room for the soft edge. A shape wholly outside the limit
// comes out with its ends crossed, which Empty catches.
Box ShapeBox(const Shape& s, float pad, Box limit) {
    Vec2 mn, mx;
    s.Bounds(mn, mx);
    Box b{int(std::floor(mn.x - pad - 1.f)), int(std::floor(mn.y - pad - 1.f)), int(std::ceil(mx.x + pad + 1.f)),
          int(std::ceil(mx.y + pad + 1.f))};
    b.x0 = std::max(b.x0, limit.x0);
    b.y0 = std::max(b.y0, limit.y0);
    b.x1 = std::min(b.x1, limit.x1);
    b.y1 = std::min(b.y1, limit.y1);
    return b;
}

Box MaskBox(const Mask& m) { return {m.x, m.y, m.x + m.width, m.y + m.height}; }

Mask FillIn(const Shape& shape, Box limit);
Mask StrokeIn(const Shape& shape, float width, Box limit);

// Distances to a shape's straight edges, but only those within `reach` of each pixel row
// are looked at: a heart's outline has 72 edges and a row of pixels is near a handful.
class EdgeIndex {
public:
    // Lists each edge under every pixel row from y0 up to, not including, y1 that it may come
    // within reach of. An edge spanning y 10 to 12 with reach 2 goes into rows 8 to 14. Nearest
    // must be given a row from that same range.
    EdgeIndex(const Shape& s, float reach, int y0, int y1) : y0_(y0), reach_(reach) {
        edges_ = s.Edges();
        rows_.resize(size_t(std::max(y1 - y0, 0)));
        for (size_t i = 0; i < edges_.size(); ++i) {
            auto [a, b] = edges_[i];
            int r0 = std::max(int(std::floor(std::min(a.y, b.y) - reach)), y0);
            int r1 = std::min(int(std::ceil(std::max(a.y, b.y) + reach)), y1 - 1);
            for (int r = r0; r <= r1; ++r) rows_[size_t(r - y0)].push_back(int(i));
        }
    }
    // Distance to the nearest edge, or something beyond `reach` when none is that close.
    float Nearest(Vec2 p, int row) const {
        // Starting at reach + 1 gives rows without a near edge a definite answer; callers pick a
        // reach beyond which their coverage no longer changes.
        float best2 = (reach_ + 1.f) * (reach_ + 1.f);
        for (int i : rows_[size_t(row - y0_)]) {
            auto [a, b] = edges_[size_t(i)];
            if (p.x < std::min(a.x, b.x) - reach_ || p.x > std::max(a.x, b.x) + reach_) continue;
            float abx = b.x - a.x, aby = b.y - a.y, apx = p.x - a.x, apy = p.y - a.y;
            float len2 = abx * abx + aby * aby;
            // Projects p onto the edge and clamps to its ends; an edge of zero length is treated
            // as a point.
            float t = len2 > 0.f ? Clamp01((apx * abx + apy * aby) / len2) : 0.f;
            float dx = apx - abx * t, dy = apy - aby * t;
            best2 = std::min(best2, dx * dx + dy * dy);
        }
        return std::sqrt(best2);
    }

private:
    int y0_;
    float reach_;
    std::vector<std::pair<Vec2, Vec2>> edges_;
    std::vector<std::vector<int>> rows_;
};

// Fills contours with four sub-scanlines per pixel row and exact horizontal coverage of each
// span: crisp, even edges at any slope, and the winding rule is honoured exactly.
void FillContours(const Shape& s, Mask& m) {
    struct Crossing {
        float x;
        // +1 where the edge runs towards larger y, -1 where it runs back; the non-zero rule sums
        // these.
        int dir;
    };
    struct Edge {
        Vec2 a, b;
    };
    std::vector<Edge> edges;
    for (const auto& c : s.ContourPoints()) {
        size_t n = c.size();
        if (n < 3) continue;
        // The modulo closes the contour from the last point to the first. Horizontal edges are
        // left out, as they cross no scanline.
        for (size_t i = 0; i < n; ++i)
            if (c[i].y != c[(i + 1) % n].y) edges.push_back({c[i], c[(i + 1) % n]});
    }
    std::vector<Crossing> xs;
    const int sub = 4;
    const float w = 1.f / float(sub);
    for (int py = m.y; py < m.y + m.height; ++py) {
        float* row = &m.cover[size_t(py - m.y) * size_t(m.width)];
        for (int k = 0; k < sub; ++k) {
            // Sub-scanlines sit at 1/8, 3/8, 5/8 and 7/8 of the pixel row, each worth a quarter of
            // its coverage.
            float sy = float(py) + (float(k) + 0.5f) * w;
            xs.clear();
            for (const Edge& e : edges) {
                // Counting y == sy on one side only makes a corner that lies exactly on the
                // scanline count once where the outline passes through it, and twice or not at all
                // where it turns back. Counting it once at a turn would flip inside and outside
                // for the rest of the row.
                if ((e.a.y <= sy) != (e.b.y <= sy)) {
                    float x = e.a.x + (sy - e.a.y) / (e.b.y - e.a.y) * (e.b.x - e.a.x);
                    xs.push_back({x, e.b.y > e.a.y ? 1 : -1});
                }
            }
            if (xs.size() < 2) continue;
            std::sort(xs.begin(), xs.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
            int winding = 0;
            for (size_t i = 0; i + 1 < xs.size(); ++i) {
                // The sum now describes the span from crossing i to crossing i + 1. Crossings left
                // of the mask must be counted too, so clipping comes after this.
                winding += xs[i].dir;
                bool inside = s.Rule() == FillRule::EvenOdd ? ((i + 1) % 2 == 1) : winding != 0;
                if (!inside) continue;
                float a = std::max(xs[i].x, float(m.x)), b = std::min(xs[i + 1].x, float(m.x + m.width));
                if (b <= a) continue;
                int ia = int(std::floor(a)), ib = int(std::floor(b));
                if (ia == ib) {
                    row[ia - m.x] += (b - a) * w;
                    continue;
                }
                // A span from 2.25 to 4.5 gives pixel 2 a share of 0.75, pixel 3 a full one and
                // pixel 4 a share of 0.5, each times w.
                row[ia - m.x] += (float(ia + 1) - a) * w;
                for (int px = ia + 1; px < ib; ++px) row[px - m.x] += w;
                // A span clipped at the right border has ib one past the row's last pixel, where
                // there is nothing to write.
                if (ib < m.x + m.width) row[ib - m.x] += (b - float(ib)) * w;
            }
        }
        // Rounded shares may add up to slightly more than 1.
        for (int i = 0; i < m.width; ++i) row[i] = std::min(row[i], 1.f);
    }
}

// One running-sum box average over every row or column, in place. tmp holds the line's old values,
// which the window still needs after they are overwritten, and is passed in so that passes can
// reuse its memory. Samples beyond the ends count as 0 while the divisor stays 2r + 1, so coverage
// fades at the borders.
void BoxPass(std::vector<float>& data, int w, int h, int r, bool horizontal, std::vector<float>& tmp) {
    int len = horizontal ? w : h, lines = horizontal ? h : w;
    size_t step = horizontal ? 1 : size_t(w);
    tmp.resize(size_t(len));
    float inv = 1.f / float(2 * r + 1);
    for (int l = 0; l < lines; ++l) {
        float* base = horizontal ? &data[size_t(l) * size_t(w)] : &data[size_t(l)];
        for (int i = 0; i < len; ++i) tmp[size_t(i)] = base[size_t(i) * step];
        float acc = 0.f;
        for (int i = -r; i <= r; ++i)
            if (i >= 0 && i < len) acc += tmp[size_t(i)];
        for (int i = 0; i < len; ++i) {
            base[size_t(i) * step] = acc * inv;
            int out = i - r, in = i + r + 1;
            if (out >= 0) acc -= tmp[size_t(out)];
            if (in < len) acc += tmp[size_t(in)];
        }
    }
}

}  // namespace

// Negative sizes become 0, and all coverage starts at 0; the fills rely on that for pixels they
// skip or add to.
Mask Mask::Sized(int x, int y, int width, int height) {
    Mask m;
    m.x = x;
    m.y = y;
    m.width = std::max(width, 0);
    m.height = std::max(height, 0);
    m.cover.assign(size_t(m.width) * size_t(m.height), 0.f);
    return m;
}

Mask Mask::Fill(const Shape& shape, int canvasW, int canvasH) { return FillIn(shape, {0, 0, canvasW, canvasH}); }
// Only the limit's rectangle matters here; its coverage is not read.
Mask Mask::Fill(const Shape& shape, const Mask& limit) { return FillIn(shape, MaskBox(limit)); }
Mask Mask::Stroke(const Shape& shape, float width, int canvasW, int canvasH) {
    return StrokeIn(shape, width, {0, 0, canvasW, canvasH});
}
Mask Mask::Stroke(const Shape& shape, float width, const Mask& limit) { return StrokeIn(shape, width, MaskBox(limit)); }

namespace {
// Yields an empty mask when nothing of the shape falls inside the limit. Otherwise the mask covers
// just the shape's clipped box, not the whole limit.
Mask FillIn(const Shape& shape, Box limit) {
    Box b = ShapeBox(shape, 0.f, limit);
    if (b.Empty()) return {};
    Mask m = Mask::Sized(b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
    if (shape.HasContours()) {
        FillContours(shape, m);
        float g = shape.Growth();
        if (g == 0.f) return m;
        // The ramp below ends half a pixel beyond |g|, so a reach of |g| + 1 sees every edge that
        // matters.
        EdgeIndex edges(shape, std::fabs(g) + 1.f, b.y0, b.y1);
        for (int py = b.y0; py < b.y1; ++py)
            for (int px = b.x0; px < b.x1; ++px) {
                float& c = m.Ref(px, py);
                // Growing cannot add to a full pixel, which spares the edge search for most of the
                // interior of a large shape.
                if (g > 0.f && c >= 1.f) continue;
                Vec2 p{float(px) + 0.5f, float(py) + 0.5f};
                // With g = 2, an outside pixel 2.25 from the edge gets 0.25; with g = -2, an
                // inside pixel 1.75 from it keeps a quarter.
                float e = edges.Nearest(p, py);
                // Growing adds the band within g of the edges; shrinking keeps only the
                // inside at least |g| from them.
                c = g > 0.f ? std::max(c, Clamp01(g - e + 0.5f)) : c * Clamp01(e + g + 0.5f);
            }
        return m;
    }
    if (shape.HasSegments()) {
        // The cap that Nearest returns must exceed offset + 0.5, so that pixels with no edge
        // nearby come out as 0.
        float reach = shape.HalfWidth() + std::max(shape.Growth(), 0.f) + 1.f;
        EdgeIndex edges(shape, reach, b.y0, b.y1);
        // Segments enclose nothing: the filled area is whatever lies within this distance of one.
        // With an offset of 4, a pixel 4.25 away gets 0.25.
        float offset = shape.HalfWidth() + shape.Growth();
        for (int py = b.y0; py < b.y1; ++py)
            for (int px = b.x0; px < b.x1; ++px)
                m.Ref(px, py) = Clamp01(offset + 0.5f - edges.Nearest({float(px) + 0.5f, float(py) + 0.5f}, py));
        return m;
    }
    // Round shapes are exact distance fields, so one look at the middle of an 8 x 8 block
    // tells whether the whole block is inside or outside; only blocks on the edge are
    // worked out pixel by pixel. The margin allows for the approximate ellipse distance.
    const int block = 8;
    // Half the diagonal of a block is about 5.66; with the margin the threshold is about 9.49.
    // Blocks whose middle is nearer to the edge than that go pixel by pixel.
    const float safe = float(block) * 0.7072f * 1.5f + 1.f;
    for (int by = b.y0; by < b.y1; by += block)
        for (int bx = b.x0; bx < b.x1; bx += block) {
            // Blocks at the right and bottom are cut to the box, and the distance is taken at the
            // middle of what remains.
            int ex = std::min(bx + block, b.x1), ey = std::min(by + block, b.y1);
            float d = shape.Distance({float(bx + ex) * 0.5f, float(by + ey) * 0.5f});
            // Wholly outside, and the mask already holds 0 there.
            if (d > safe) continue;
            if (d < -safe) {
                for (int py = by; py < ey; ++py)
                    for (int px = bx; px < ex; ++px) m.Ref(px, py) = 1.f;
                continue;
            }
            for (int py = by; py < ey; ++py)
                for (int px = bx; px < ex; ++px)
                    m.Ref(px, py) = Clamp01(0.5f - shape.Distance({float(px) + 0.5f, float(py) + 0.5f}));
        }
    return m;
}

// Covers a band of half the width on either side of the shape's edge, growth included. The box is
// padded by that half so that the outer side is not cut off.
Mask StrokeIn(const Shape& shape, float width, Box limit) {
    float half = width * 0.5f;
    Box b = ShapeBox(shape, half, limit);
    if (b.Empty() || width <= 0.f) return {};
    Mask m = Mask::Sized(b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
    if (shape.HasContours() || shape.HasSegments()) {
        // Signed distance from the edge index; the inside comes from the scanline fill.
        float grow = shape.Growth(), hw = shape.HalfWidth();
        // Covers the worst case for either sign of growth: a pixel with no edge in reach ends up
        // more than half + 0.5 from the outline and gets 0.
        float reach = half + std::fabs(grow) + hw + 1.f;
        EdgeIndex edges(shape, reach, b.y0, b.y1);
        Mask inside;
        if (shape.HasContours()) {
            inside = Mask::Sized(b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
            FillContours(shape, inside);
        }
        for (int py = b.y0; py < b.y1; ++py)
            for (int px = b.x0; px < b.x1; ++px) {
                float e = edges.Nearest({float(px) + 0.5f, float(py) + 0.5f}, py);
                // Contour distances are unsigned, so half coverage in the fill decides the sign:
                // negative inside. The sign has to be known before growth is subtracted, since
                // growth moves the outline outwards and not both ways.
                float d = shape.HasContours() ? (inside.Ref(px, py) >= 0.5f ? -e : e) - grow : e - hw - grow;
                // For a width of 4, half is 2: pixels at d = 2 or -2 get 0.5, and those at 2.25
                // get 0.25.
                m.Ref(px, py) = Clamp01(half - std::fabs(d) + 0.5f);
            }
        return m;
    }
    for (int py = b.y0; py < b.y1; ++py)
        for (int px = b.x0; px < b.x1; ++px) {
            float d = shape.Distance({float(px) + 0.5f, float(py) + 0.5f});
            m.Ref(px, py) = Clamp01(half - std::fabs(d) + 0.5f);
        }
    return m;
}
}  // namespace

// Keeps the larger coverage of the two rather than adding, so overlapping soft edges do not build
// up. The rectangle grows to hold both masks: columns 0..10 joined with 5..20 become 0..20.
void Mask::Union(const Mask& o) {
    if (o.Empty()) return;
    if (Empty()) {
        *this = o;
        return;
    }
    int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
    int x1 = std::max(x + width, o.x + o.width), y1 = std::max(y + height, o.y + o.height);
    // Reallocates only when the other mask sticks out. The move also replaces x, y, width and
    // height, so Ref in the last loop works on the enlarged rectangle.
    if (x0 != x || y0 != y || x1 != x + width || y1 != y + height) {
        Mask r = Sized(x0, y0, x1 - x0, y1 - y0);
        for (int py = y; py < y + height; ++py)
            for (int px = x; px < x + width; ++px) r.Ref(px, py) = Ref(px, py);
        *this = std::move(r);
    }
    for (int py = o.y; py < o.y + o.height; ++py)
        for (int px = o.x; px < o.x + o.width; ++px) {
            float& c = Ref(px, py);
            c = std::max(c, o.At(px, py));
        }
}

// Multiplies coverages, so two half-covered pixels give 0.25. The rectangle keeps its size even if
// much of it drops to 0.
void Mask::Intersect(const Mask& o) {
    for (int py = y; py < y + height; ++py)
        for (int px = x; px < x + width; ++px) Ref(px, py) *= o.At(px, py);
}

// Removes the other mask's share: a pixel it covers by 0.25 keeps three quarters of its value.
void Mask::Subtract(const Mask& o) {
    for (int py = y; py < y + height; ++py)
        for (int px = x; px < x + width; ++px) Ref(px, py) *= 1.f - o.At(px, py);
}

// Factors above 1 harden soft edges, as the clamp stops full pixels from rising further.
void Mask::Scale(float f) {
    for (float& c : cover) c = Clamp01(c * f);
}

// Shifts only the origin and leaves the coverage as it is, so the copy may lie partly off the
// canvas.
Mask Mask::Moved(int dx, int dy) const {
    Mask m = *this;
    m.x += dx;
    m.y += dy;
    return m;
}

// Three box blurs in each direction. The radius is rounded to whole pixels, and below 0.5 the mask
// comes back unchanged, without being cut to the canvas.
Mask Mask::Blurred(float radius, int canvasW, int canvasH) const {
    int r = int(std::lround(radius));
    if (Empty() || r <= 0) return *this;
    // Each of the three passes spreads coverage by r, so a radius of 2.4 gives r = 2 and a border
    // of 6. Coverage outside the canvas is cut before blurring and does not bleed back in.
    int pad = 3 * r;
    int x0 = std::max(x - pad, 0), y0 = std::max(y - pad, 0);
    int x1 = std::min(x + width + pad, canvasW), y1 = std::min(y + height + pad, canvasH);
    if (x1 <= x0 || y1 <= y0) return {};
    Mask m = Sized(x0, y0, x1 - x0, y1 - y0);
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) m.Ref(px, py) = At(px, py);
    std::vector<float> tmp;
    for (int pass = 0; pass < 3; ++pass) {
        BoxPass(m.cover, m.width, m.height, r, true, tmp);
        BoxPass(m.cover, m.width, m.height, r, false, tmp);
    }
    return m;
}

// The covered area in pixels, with partly covered ones counted by their share.
float Mask::Sum() const {
    float s = 0.f;
    for (float c : cover) s += c;
    return s;
}

}  // namespace engine
