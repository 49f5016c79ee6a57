// engine::Painter on Cairo, for measuring the two against each other on the real art set
// (bench/art/CairoBench.cpp). The same interface and the same meaning: shapes, paints and
// widths in design units through the frame, straight-alpha RGBA out. Coverage masks, blurs
// and the mask arithmetic the pictures use stay the engine's own (Cairo has no blur), so this
// replaces the rasteriser and the compositing, which are most of the painting time.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/paint/Painter.h"

namespace engine {

// Reads the shape's and the paint's own description (they keep it private).
struct CairoShapeAccess {
    // Adds the outline to the current path and draws nothing. `grow` changes only ellipses and
    // boxes; for points the caller has to widen or narrow the result with a stroke.
    static void Path(cairo_t* cr, const Shape& s, float grow);
    // The shape's coverage as alpha on the current (alpha) target.
    static void Coverage(cairo_t* cr, const Shape& s) {
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
        Emit(cr, s);
    }
    // The shape filled (or stroked) with the current source; one pass unless `SinglePass` is false.
    static void Emit(cairo_t* cr, const Shape& s);
    // Grown contours need a fill and then a stroke. Straight on the canvas, translucent paint
    // would blend twice where the two overlap, and the clearing stroke of a shrunk shape would
    // wipe what lies beneath, so Fill sends these through a group.
    static bool SinglePass(const Shape& s) { return !(s.kind_ == Shape::Kind::Contours && s.grow_ != 0.f); }
    // The caller owns the returned pattern and must destroy it.
    static cairo_pattern_t* Pattern(const Paint& p);
};

namespace {

// A painter's working copy of its image; both handles are released in ~Painter.
struct CairoState {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
};

// The map is per thread, so a painter has to be destroyed on the thread that drew with it:
// elsewhere the destructor finds no entry and the drawing never reaches the image.
std::unordered_map<const Painter*, CairoState>& States() {
    static thread_local std::unordered_map<const Painter*, CairoState> states;
    return states;
}

// Makes the canvas on the first drawing call, starting from the image's present pixels. From then
// on drawing goes to the Cairo surface, and the image sees none of it until the painter is
// destroyed.
cairo_t* Cr(Painter& p) {
    CairoState& st = States()[&p];
    if (st.cr) return st.cr;
    Image& img = p.Target();
    st.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, img.width, img.height);
    unsigned char* data = cairo_image_surface_get_data(st.surface);
    const int stride = cairo_image_surface_get_stride(st.surface);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const uint8_t* s = img.At(x, y);
            uint32_t a = s[3];
            // ARGB32 is a native-endian word with colour premultiplied by alpha: red 200 at alpha
            // 128 is stored as 200 * 128 / 255 = 100.
            uint32_t v = a << 24 | (s[0] * a / 255) << 16 | (s[1] * a / 255) << 8 | (s[2] * a / 255);
            std::memcpy(data + y * stride + x * 4, &v, 4);
        }
    // Cairo has to be told that the pixels were changed behind its back before it draws on them.
    cairo_surface_mark_dirty(st.surface);
    st.cr = cairo_create(st.surface);
    return st.cr;
}

// A coverage mask as an alpha surface placed on the canvas.
cairo_surface_t* ToA8(const Mask& m) {
    // An empty mask still gets a 1 x 1 surface; nothing is copied into it, so it stays
    // transparent. Rows are stepped by the stride, which Cairo may pad beyond the width.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, std::max(m.width, 1), std::max(m.height, 1));
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x)
            data[y * stride + x] =
                uint8_t(std::clamp(m.cover[size_t(y) * size_t(m.width) + size_t(x)], 0.f, 1.f) * 255.f + 0.5f);
    cairo_surface_mark_dirty(s);
    return s;
}

// Reads coverage back as 0 to 1, with the mask's corner at (x0, y0) on the canvas. The flush
// finishes any pending drawing before the bytes are read.
Mask FromA8(cairo_surface_t* s, int x0, int y0) {
    cairo_surface_flush(s);
    Mask m = Mask::Sized(x0, y0, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s));
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x)
            m.cover[size_t(y) * size_t(m.width) + size_t(x)] = float(data[y * stride + x]) / 255.f;
    return m;
}

// The part of the canvas a shape can cover.
bool BoxOf(const Shape& s, int w, int h, int& x0, int& y0, int& x1, int& y1) {
    // The extra pixels leave room for soft edges: bounds from 10.3 to 20.6 give 9 up to, but not
    // including, 23. The box is then cut to the canvas, and false means nothing of it is left.
    Vec2 mn, mx;
    s.Bounds(mn, mx);
    x0 = std::max(0, int(std::floor(mn.x)) - 1);
    y0 = std::max(0, int(std::floor(mn.y)) - 1);
    x1 = std::min(w, int(std::ceil(mx.x)) + 2);
    y1 = std::min(h, int(std::ceil(mx.y)) + 2);
    return x1 > x0 && y1 > y0;
}

// Takes a shape already in pixels. Only its box is rasterised: the translation puts the box's
// corner at the small surface's origin, and FromA8 records where that corner belongs on the
// canvas.
Mask CoverageMask(const Shape& s, int w, int h) {
    int x0, y0, x1, y1;
    if (!BoxOf(s, w, h, x0, y0, x1, y1)) return {};
    cairo_surface_t* a8 = cairo_image_surface_create(CAIRO_FORMAT_A8, x1 - x0, y1 - y0);
    cairo_t* cr = cairo_create(a8);
    cairo_translate(cr, -x0, -y0);
    CairoShapeAccess::Coverage(cr, s);
    cairo_destroy(cr);
    Mask m = FromA8(a8, x0, y0);
    cairo_surface_destroy(a8);
    return m;
}

// Paints `source` through `mask` (a pattern, or null for everywhere) and the painter's clip.
void Put(Painter& p, cairo_pattern_t* source, cairo_pattern_t* mask, float opacity, cairo_operator_t op,
         const Mask* clip) {
    cairo_t* cr = Cr(p);
    // The save and restore pair keeps the operator, source and clip rectangle set here from
    // reaching the next drawing call.
    cairo_save(cr);
    cairo_set_operator(cr, op);
    if (clip || opacity < 1.f) {
        // Through a group, so that the clip and the opacity apply to the result as a whole.
        if (clip) {
            cairo_rectangle(cr, clip->x, clip->y, clip->width, clip->height);
            cairo_clip(cr);
        }
        cairo_push_group_with_content(cr, CAIRO_CONTENT_ALPHA);
        // The group inherits `op` but starts transparent, and DEST_OUT on nothing leaves nothing,
        // so coverage is built with OVER. Popping the group brings `op` back for the final step.
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        // Opacity goes in as the source's alpha, so the group holds mask times opacity: coverage
        // 0.8 at opacity 0.5 becomes 0.4.
        cairo_set_source_rgba(cr, 0, 0, 0, opacity);
        if (mask)
            cairo_mask(cr, mask);
        else
            cairo_paint(cr);
        cairo_pattern_t* combined = cairo_pop_group(cr);
        cairo_set_source(cr, source);
        if (clip) {
            cairo_push_group_with_content(cr, CAIRO_CONTENT_ALPHA);
            cairo_set_source(cr, combined);
            cairo_paint(cr);
            cairo_surface_t* clipA8 = ToA8(*clip);
            cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
            cairo_set_source_surface(cr, clipA8, clip->x, clip->y);
            cairo_paint(cr);
            cairo_surface_destroy(clipA8);
            cairo_pattern_t* both = cairo_pop_group(cr);
            cairo_set_source(cr, source);
            cairo_mask(cr, both);
            cairo_pattern_destroy(both);
        } else {
            cairo_mask(cr, combined);
        }
        // The context keeps its own reference to a pattern in use, so this only gives up ours.
        cairo_pattern_destroy(combined);
    } else {
        cairo_set_source(cr, source);
        if (mask)
            cairo_mask(cr, mask);
        else
            cairo_paint(cr);
    }
    cairo_restore(cr);
}

// The top entry is enough, since PushClip has already intersected it with those below. The pointer
// holds only until the next push or pop.
const Mask* TopClip(const std::vector<Mask>& clips) { return clips.empty() ? nullptr : &clips.back(); }

}  // namespace

void CairoShapeAccess::Path(cairo_t* cr, const Shape& s, float grow) {
    switch (s.kind_) {
        case Shape::Kind::None: return;
        case Shape::Kind::Ellipse:
        case Shape::Kind::Box: {
            // toLocal_ leads from the canvas to the shape's own space, so its inverse places the
            // outline. Cairo takes the matrix column by column, which is why c comes before b.
            const Affine w = s.toLocal_.Inverse();
            cairo_matrix_t m;
            cairo_matrix_init(&m, w.a, w.c, w.b, w.d, w.tx, w.ty);
            cairo_save(cr);
            cairo_transform(cr, &m);
            // Growth arrives in pixels while the radii are in local units: 3 pixels at a unit_ of
            // 2 add 1.5.
            const float g = grow / s.unit_;
            if (s.kind_ == Shape::Kind::Ellipse) {
                // The radii become scale factors, and a zero scale would put the Cairo context
                // into an error state; hence the small minimum.
                const float rx = std::max(s.radii_.x + g, 0.01f), ry = std::max(s.radii_.y + g, 0.01f);
                cairo_save(cr);
                cairo_scale(cr, rx, ry);
                cairo_new_sub_path(cr);
                cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
                // The path is not part of the saved state and its points are already transformed,
                // so it survives the restore, and a later stroke has an even width instead of a
                // stretched one.
                cairo_restore(cr);
            } else {
                const float hx = std::max(s.radii_.x + g, 0.f), hy = std::max(s.radii_.y + g, 0.f);
                // The corner radius grows and shrinks with the box: half sizes 20 x 10 with corner
                // 4 grown by 3 become 23 x 13 with corner 7, and shrunk by 6 become 14 x 4 with
                // square corners.
                const float r = std::clamp(s.corner_ + g, 0.f, std::min(hx, hy));
                cairo_new_sub_path(cr);
                cairo_arc(cr, hx - r, -hy + r, r, -M_PI / 2, 0);
                cairo_arc(cr, hx - r, hy - r, r, 0, M_PI / 2);
                cairo_arc(cr, -hx + r, hy - r, r, M_PI / 2, M_PI);
                cairo_arc(cr, -hx + r, -hy + r, r, M_PI, 3 * M_PI / 2);
                cairo_close_path(cr);
            }
            cairo_restore(cr);
            return;
        }
        case Shape::Kind::Segments:
        case Shape::Kind::Contours:
            for (const auto& c : s.points_) {
                if (c.empty()) continue;
                cairo_move_to(cr, c[0].x, c[0].y);
                for (size_t i = 1; i < c.size(); ++i) cairo_line_to(cr, c[i].x, c[i].y);
                // Contours are closed whatever closed_ says; segments stay open unless it is set.
                if (s.kind_ == Shape::Kind::Contours || s.closed_) cairo_close_path(cr);
            }
            return;
    }
}

// Draws with the source the caller has set. Shrunk contours also clear pixels and leave the
// operator at OVER, so they need a target of their own.
void CairoShapeAccess::Emit(cairo_t* cr, const Shape& s) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const float grow = s.grow_;
    if (s.kind_ == Shape::Kind::Segments) {
        // Growth widens the line on both sides: a half width of 3 grown by 1 is stroked 8 wide,
        // and one shrunk by 3 or more disappears.
        const float hw = s.halfWidth_ + grow;
        if (hw <= 0.f) return;
        Path(cr, s, 0.f);
        cairo_set_line_width(cr, 2.f * hw);
        cairo_stroke(cr);
        return;
    }
    if ((s.kind_ == Shape::Kind::Ellipse && s.ring_)) {
        const float hw = s.halfWidth_ + grow;
        if (hw <= 0.f) return;
        // The ellipse is the middle line of the ring, so it keeps its size and the growth goes
        // into the line width alone.
        Path(cr, s, 0.f);
        cairo_set_line_width(cr, 2.f * hw);
        cairo_stroke(cr);
        return;
    }
    if (s.kind_ == Shape::Kind::Contours) {
        cairo_set_fill_rule(cr, s.rule_ == FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        Path(cr, s, 0.f);
        if (grow > 0.f) {
            // Grown outwards: the fill and a round band of the growth around its edges.
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 2.f * grow);
            cairo_stroke(cr);
        } else if (grow < 0.f) {
            // Shrinking fills the shape and then clears a band centred on its edge: for -3 the
            // band is 6 wide, and its inner half takes 3 off the shape. The path must be preserved
            // for that second step.
            cairo_fill_preserve(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            cairo_set_line_width(cr, -2.f * grow);
            cairo_stroke(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        } else {
            cairo_fill(cr);
        }
        return;
    }
    Path(cr, s, grow);
    cairo_fill(cr);
}

cairo_pattern_t* CairoShapeAccess::Pattern(const Paint& p) {
    if (p.kind_ == Paint::Kind::Solid) {
        // Paint colours are premultiplied and Cairo wants them straight: 0.25 at alpha 0.5 is
        // passed as 0.5. Zero alpha is caught to avoid dividing by zero.
        const auto& c = p.solid_;
        const float a = c[3];
        return cairo_pattern_create_rgba(a > 0 ? c[0] / a : 0, a > 0 ? c[1] / a : 0, a > 0 ? c[2] / a : 0, a);
    }
    cairo_pattern_t* pat = nullptr;
    if (p.kind_ == Paint::Kind::Linear) {
        pat = cairo_pattern_create_linear(p.a_.x, p.a_.y, p.b_.x, p.b_.y);
    } else {
        // Cairo's radial gradient is a circle, so the matrix, which leads from canvas to pattern,
        // moves the centre to the origin and then stretches y. With radii 40 and 20, a point 20
        // below the centre lands at 40, the circle's edge.
        pat = cairo_pattern_create_radial(0, 0, 0, 0, 0, p.b_.x);
        cairo_matrix_t m;
        cairo_matrix_init_scale(&m, 1.0, p.b_.x / p.b_.y);
        cairo_matrix_translate(&m, -p.a_.x, -p.a_.y);
        cairo_pattern_set_matrix(pat, &m);
    }
    // The ramp, sampled: a few stops hold these two- and three-colour gradients exactly enough.
    const auto& ramp = *p.ramp_;
    // Seventeen stops, where i = 0 takes the ramp's first entry and i = 16 its last.
    for (int i = 0; i <= 16; ++i) {
        const auto& c = ramp[size_t(i * (Paint::kRampSize - 1) / 16)];
        const float a = c[3];
        cairo_pattern_add_color_stop_rgba(pat, i / 16.0, a > 0 ? c[0] / a : 0, a > 0 ? c[1] / a : 0,
                                          a > 0 ? c[2] / a : 0, a);
    }
    cairo_pattern_set_extend(pat, CAIRO_EXTEND_PAD);
    return pat;
}

// Writes the finished canvas back to the image, which has to outlive the painter's last drawing
// for the result to be seen. A painter that never drew has no entry and leaves the image as it
// was.
Painter::~Painter() {
    auto& states = States();
    auto it = states.find(this);
    if (it == states.end()) return;
    CairoState& st = it->second;
    cairo_destroy(st.cr);
    cairo_surface_flush(st.surface);
    const unsigned char* data = cairo_image_surface_get_data(st.surface);
    const int stride = cairo_image_surface_get_stride(st.surface);
    for (int y = 0; y < image_.height; ++y)
        for (int x = 0; x < image_.width; ++x) {
            uint32_t v;
            std::memcpy(&v, data + y * stride + x * 4, 4);
            uint8_t* d = image_.At(x, y);
            const uint32_t a = v >> 24;
            d[3] = uint8_t(a);
            for (int c = 0; c < 3; ++c) {
                const uint32_t ch = (v >> (16 - 8 * c)) & 255;
                // Back to straight alpha, rounded: a stored 100 at alpha 128 gives (25500 + 64) /
                // 128 = 199, so a colour of 200 can come back one lower. Fully transparent pixels
                // become black.
                d[c] = a ? uint8_t(std::min<uint32_t>(255, (ch * 255 + a / 2) / a)) : 0;
            }
        }
    cairo_surface_destroy(st.surface);
    // Erased last, because `st` refers into this entry, and so that a later painter at the same
    // address starts afresh.
    states.erase(it);
}

void Painter::SetFrame(float scale, Vec2 origin) {
    scale_ = scale;
    origin_ = origin;
}

Shape Painter::ToPixels(const Shape& s) const {
    if (scale_ == 1.f && origin_ == Vec2{}) return s;
    // Scaling comes first, so the origin is in pixels: at scale 2 and origin 10, a design x of 5
    // lands at 20.
    return s.Scaled(scale_, {}).Moved(origin_);
}

Paint Painter::ToPixels(const Paint& p) const {
    if (scale_ == 1.f && origin_ == Vec2{}) return p;
    return p.Mapped(scale_, origin_);
}

Mask Painter::Cover(const Shape& s) const { return CoverageMask(ToPixels(s), image_.width, image_.height); }

Mask Painter::CoverStroke(const Shape& s, float width) const {
    // The band of `width` around the outline: the shape grown by half of it, less the shape
    // shrunk by half of it.
    const Shape px = ToPixels(s);
    // The width is in design units but the shape is already in pixels: width 4 at scale 1.5 gives
    // 3 on either side.
    const float half = width * scale_ * 0.5f;
    Mask outer = CoverageMask(px.Grown(half), image_.width, image_.height);
    outer.Subtract(CoverageMask(px.Grown(-half), image_.width, image_.height));
    return outer;
}

void Painter::Fill(const Shape& s, const Paint& paint, float opacity) {
    const Shape px = ToPixels(s);
    cairo_pattern_t* source = CairoShapeAccess::Pattern(ToPixels(paint));
    const Mask* clip = TopClip(clips_);
    cairo_t* cr = Cr(*this);
    // The direct route skips the coverage group, which is only possible when nothing has to be
    // applied to the result as a whole.
    if (!clip && opacity >= 1.f && CairoShapeAccess::SinglePass(px)) {
        // Straight onto the canvas: the path filled with the paint.
        cairo_save(cr);
        cairo_set_source(cr, source);
        CairoShapeAccess::Emit(cr, px);
        cairo_restore(cr);
    } else {
        cairo_save(cr);
        cairo_push_group_with_content(cr, CAIRO_CONTENT_ALPHA);
        CairoShapeAccess::Coverage(cr, px);
        cairo_pattern_t* cover = cairo_pop_group(cr);
        cairo_restore(cr);
        Put(*this, source, cover, opacity, CAIRO_OPERATOR_OVER, clip);
        cairo_pattern_destroy(cover);
    }
    cairo_pattern_destroy(source);
}

void Painter::Stroke(const Shape& s, float width, const Paint& paint, float opacity) {
    FillMask(CoverStroke(s, width), paint, opacity);
}

void Painter::FillMask(const Mask& m, const Paint& paint, float opacity) {
    // The mask is already in canvas pixels, so only the paint goes through the frame.
    if (m.Empty()) return;
    cairo_pattern_t* source = CairoShapeAccess::Pattern(ToPixels(paint));
    cairo_surface_t* a8 = ToA8(m);
    cairo_pattern_t* mask = cairo_pattern_create_for_surface(a8);
    cairo_matrix_t mm;
    // A pattern's matrix leads from canvas to pattern, hence the minus signs: canvas x equal to
    // m.x reads the mask's column 0.
    cairo_matrix_init_translate(&mm, -m.x, -m.y);
    cairo_pattern_set_matrix(mask, &mm);
    Put(*this, source, mask, opacity, CAIRO_OPERATOR_OVER, TopClip(clips_));
    cairo_pattern_destroy(mask);
    cairo_surface_destroy(a8);
    cairo_pattern_destroy(source);
}

void Painter::Erase(const Shape& s, float amount) { EraseMask(Cover(s), amount); }

void Painter::EraseMask(const Mask& m, float amount) {
    if (m.Empty()) return;
    cairo_pattern_t* source = cairo_pattern_create_rgba(0, 0, 0, 1);
    cairo_surface_t* a8 = ToA8(m);
    cairo_pattern_t* mask = cairo_pattern_create_for_surface(a8);
    cairo_matrix_t mm;
    cairo_matrix_init_translate(&mm, -m.x, -m.y);
    cairo_pattern_set_matrix(mask, &mm);
    // DEST_OUT looks only at the source's alpha, so the black is never seen. With no clip pushed
    // and full coverage, an amount of 0.25 turns alpha 0.8 into 0.6.
    Put(*this, source, mask, amount, CAIRO_OPERATOR_DEST_OUT, TopClip(clips_));
    cairo_pattern_destroy(mask);
    cairo_surface_destroy(a8);
    cairo_pattern_destroy(source);
}

void Painter::Shadow(const Shape& s, Vec2 offset, float blur, Color color) {
    // Cover applies the frame to the offset along with the shape, but the blur works on a pixel
    // mask and has to be scaled by hand.
    Mask m = Cover(s.Moved(offset));
    FillMask(m.Blurred(blur * scale_, image_.width, image_.height), Paint(color));
}

void Painter::ShadowMask(const Mask& m, Vec2 offset, float blur, Color color) {
    // A mask moves by whole pixels, so the scaled offset is rounded: 1.5 at scale 1.5 is 2.25 and
    // moves it by 2.
    Mask moved = m.Moved(int(std::lround(offset.x * scale_)), int(std::lround(offset.y * scale_)));
    FillMask(moved.Blurred(blur * scale_, image_.width, image_.height), Paint(color));
}

void Painter::Gloss(Vec2 centre, Vec2 radii, float strength) {
    // Strength 0.5 gives alpha 128 at the centre, 89 at 0.45 of the radius and 0 at the rim.
    uint8_t a = uint8_t(Clamp01(strength) * 255.f + 0.5f);
    Color w{255, 255, 255, a};
    Fill(Shape::Ellipse(centre, radii.x, radii.y),
         Paint::Radial(centre, radii, {{0.f, w}, {0.45f, w.WithAlpha(uint8_t(a * 0.7f))}, {1.f, w.WithAlpha(0)}}));
}

void Painter::Clear(Color c) {
    cairo_t* cr = Cr(*this);
    cairo_save(cr);
    // SOURCE replaces the pixels instead of blending, so a transparent colour empties the canvas.
    // The clip stack is not consulted.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0);
    cairo_paint(cr);
    cairo_restore(cr);
}

void Painter::PushClip(const Mask& clip) {
    // Works on a copy, so the entry below stays whole and is in force again after PopClip.
    Mask m = clip;
    if (!clips_.empty()) m.Intersect(clips_.back());
    clips_.push_back(std::move(m));
}

void Painter::PopClip() {
    // A pop without a matching push does nothing.
    if (!clips_.empty()) clips_.pop_back();
}

void Painter::Composite(const Mask& m, const Paint& pixelPaint, float opacity) { FillMask(m, pixelPaint, opacity); }

}  // namespace engine
