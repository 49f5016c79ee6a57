#pragma once
#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace engine {

// A rounded, outlined, softly shaded box meant to be nine-sliced: everything that is not
// uniform along a side (corners, shadow, the top highlight) stays inside `border`, so the
// middle can stretch without smearing.
struct PanelStyle {
    Color top{250, 250, 255, 255};
    Color bottom{214, 220, 240, 255};
    Color outline{60, 60, 90, 255};
    float radius = 28.f;
    float outlineWidth = 5.f;
    // A thin light line just inside the outline, like a bevel.
    Color rim{255, 255, 255, 140};
    float rimWidth = 3.f;
    // Lighter band along the top edge; 0 for none.
    float gloss = 0.35f;
    Color shadow{0, 0, 0, 90};
    float shadowBlur = 5.f;
    float shadowDrop = 6.f;  // downwards
    // Pressed buttons: the body moves down onto its shadow.
    float sink = 0.f;
};

struct SlicedImage {
    Image image;
    int border = 0;
};

// Margin around the body that the shadow needs.
int PanelMargin(const PanelStyle& style);
SlicedImage MakePanel(int width, int height, const PanelStyle& style);

}  // namespace engine
