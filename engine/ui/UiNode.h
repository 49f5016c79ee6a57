#pragma once
#include "engine/core/Object.h"
#include "engine/render/DrawList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTint.h"

namespace engine {

// One shown UI object as the drawing and the hit test see it: its rect and frame (its own
// RectTransform's, or the nearest ancestor's), the clip of the masks above it, and the tint
// that the controls above it put on it.
struct UiNode {
    const SceneObject* object = nullptr;
    Rect rect{};
    UiFrame frame{};
    UiTint tint{};
    bool hasClip = false;
    Rect clip{};  // screen pixels, top-left origin; meaningful when hasClip

    bool InClip(Vec2 screen) const;
    // Screen box the clip allows for `bounds`; false when nothing of it is visible.
    bool Visible(const Rect& bounds) const;
    // Puts the clip on a draw command.
    void ClipDraw(DrawCmd& cmd) const;
};

}  // namespace engine
