#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct ColorStop {
    float at;  // 0..1 along the gradient
    Color color;
};

// What a fill puts down: one colour or a gradient, in pixel coordinates. Gradients blend
// in premultiplied space, so a stop fading to transparent never darkens the edge.
class Paint {
public:
    Paint(Color c = Color::White());  // NOLINT: a colour is the common case
    static Paint Solid(Color c) { return Paint(c); }
    static Paint Linear(Vec2 from, Vec2 to, std::vector<ColorStop> stops);
    static Paint Linear(Vec2 from, Vec2 to, Color a, Color b);
    // Elliptic when the radii differ; 0 at the centre, 1 on the rim.
    static Paint Radial(Vec2 centre, Vec2 radii, std::vector<ColorStop> stops);
    static Paint Radial(Vec2 centre, float radius, std::vector<ColorStop> stops);
    static Paint Radial(Vec2 centre, float radius, Color inner, Color outer);

    // The same paint seen through `p' = p * scale + origin`.
    Paint Mapped(float scale, Vec2 origin) const;
    bool IsSolid() const { return kind_ == Kind::Solid; }
    // Premultiplied RGBA in 0..1.
    std::array<float, 4> At(Vec2 p) const {
        if (kind_ == Kind::Solid) return solid_;
        return (*ramp_)[size_t(Clamp01(GradientT(p)) * float(kRampSize - 1) + 0.5f)];
    }

    // Entries in a gradient's lookup table.
    static constexpr int kRampSize = 256;

private:
    float GradientT(Vec2 p) const;
    enum class Kind { Solid, Linear, Radial };
    Kind kind_ = Kind::Solid;
    std::array<float, 4> solid_{};
    Vec2 a_, b_;  // Linear: from, to. Radial: centre, radii.
    std::shared_ptr<const std::vector<std::array<float, 4>>> ramp_;
};

}  // namespace engine
