#pragma once
#include "engine/core/Math.h"

namespace engine {

// A colour change that a control puts on everything it holds: the disabled look greys and
// fades, the pressed look darkens. Applied over each graphic's own colour when drawing.
struct UiTint {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
    float desaturate = 0.f;  // 0 keeps the colour, 1 makes it grey

    Color Apply(Color c) const;
    UiTint Then(const UiTint& inner) const;
    bool IsIdentity() const { return r == 1.f && g == 1.f && b == 1.f && a == 1.f && desaturate == 0.f; }
};

}  // namespace engine
