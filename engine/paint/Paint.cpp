/*
 * Turns a colour or a list of gradient stops into something that can be sampled at a pixel. A
 * solid paint holds one premultiplied colour; a gradient holds its geometry and a lookup table
 * baked once when it is built. At reduces a point to a position along the gradient through
 * GradientT, clamps it and picks the nearest table entry. Copies share the read-only table, so
 * mapping a paint does not rebuild it.
 */
#include "engine/paint/Paint.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr int kRamp = Paint::kRampSize;

std::array<float, 4> Premultiplied(Color c) {
    float a = float(c.a) / 255.f;
    return {float(c.r) / 255.f * a, float(c.g) / 255.f * a, float(c.b) / 255.f * a, a};
}

std::shared_ptr<const std::vector<std::array<float, 4>>> MakeRamp(std::vector<ColorStop> stops) {
    auto ramp = std::make_shared<std::vector<std::array<float, 4>>>(kRamp);
    if (stops.empty()) stops.push_back({0.f, Color::White()});
    std::stable_sort(stops.begin(), stops.end(), [](const ColorStop& a, const ColorStop& b) { return a.at < b.at; });
    for (int i = 0; i < kRamp; ++i) {
        float t = float(i) / float(kRamp - 1);
        // Two stops at one position make a hard step: with stops at 0, 0.5, 0.5 and 1, entry 127
        // (t about 0.498) still blends towards the second stop, while entry 128 (t about 0.502)
        // starts from the third.
        size_t k = 0;
        while (k + 1 < stops.size() && stops[k + 1].at < t) ++k;
        std::array<float, 4> out;
        if (t <= stops.front().at) {
            out = Premultiplied(stops.front().color);
        } else if (k + 1 >= stops.size()) {
            out = Premultiplied(stops.back().color);
        } else {
            float span = stops[k + 1].at - stops[k].at;
            float f = span > 0.f ? (t - stops[k].at) / span : 1.f;
            auto p = Premultiplied(stops[k].color), q = Premultiplied(stops[k + 1].color);
            for (int c = 0; c < 4; ++c) out[size_t(c)] = Lerp(p[size_t(c)], q[size_t(c)], Clamp01(f));
        }
        (*ramp)[size_t(i)] = out;
    }
    return ramp;
}
}  // namespace

Paint::Paint(Color c) : solid_(Premultiplied(c)) {}

Paint Paint::Linear(Vec2 from, Vec2 to, std::vector<ColorStop> stops) {
    Paint p;
    p.kind_ = Kind::Linear;
    p.a_ = from;
    p.b_ = to;
    p.ramp_ = MakeRamp(std::move(stops));
    return p;
}

Paint Paint::Linear(Vec2 from, Vec2 to, Color a, Color b) { return Linear(from, to, {{0.f, a}, {1.f, b}}); }

Paint Paint::Radial(Vec2 centre, Vec2 radii, std::vector<ColorStop> stops) {
    Paint p;
    p.kind_ = Kind::Radial;
    p.a_ = centre;
    // The floor keeps GradientT from dividing by zero when a radius is zero.
    p.b_ = {std::max(radii.x, 1e-3f), std::max(radii.y, 1e-3f)};
    p.ramp_ = MakeRamp(std::move(stops));
    return p;
}

Paint Paint::Radial(Vec2 centre, float radius, std::vector<ColorStop> stops) {
    return Radial(centre, {radius, radius}, std::move(stops));
}

Paint Paint::Radial(Vec2 centre, float radius, Color inner, Color outer) {
    return Radial(centre, {radius, radius}, {{0.f, inner}, {1.f, outer}});
}

Paint Paint::Mapped(float scale, Vec2 origin) const {
    Paint p = *this;
    if (kind_ == Kind::Linear) {
        p.a_ = a_ * scale + origin;
        p.b_ = b_ * scale + origin;
    } else if (kind_ == Kind::Radial) {
        p.a_ = a_ * scale + origin;
        // Radii are lengths, so they scale but do not shift with the origin.
        p.b_ = b_ * scale;
    }
    return p;
}

// A linear gradient projects p onto its axis: from (0, 0) to (0, 100), the point (30, 25) gives
// 2500 / 10000 = 0.25. The result can leave 0..1, and At clamps it.
float Paint::GradientT(Vec2 p) const {
    if (kind_ == Kind::Linear) {
        Vec2 d = b_ - a_;
        float len2 = d.x * d.x + d.y * d.y;
        return len2 > 0.f ? ((p.x - a_.x) * d.x + (p.y - a_.y) * d.y) / len2 : 0.f;
    }
    float dx = (p.x - a_.x) / b_.x, dy = (p.y - a_.y) / b_.y;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace engine
