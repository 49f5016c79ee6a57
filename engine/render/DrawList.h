#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

// One picture to put on screen. Coordinates are screen pixels with y pointing down and
// (0, 0) at the top-left of the window; `dest` is the unrotated box, rotated by
// `rotation` degrees (counter-clockwise as seen) about its centre.
struct DrawCmd {
    SpritePtr sprite;  // null: a flat box in `tint`
    Rect dest;         // x, y: top-left corner in screen pixels
    float rotation = 0.f;
    Color tint = Color::White();
    bool sliced = false;  // draw nine-sliced with the sprite's border, `sliceScale` px per border px
    float sliceScale = 1.f;
    FillMethod fill = FillMethod::None;
    float fillAmount = 1.f;  // 0..1; Horizontal fills from the left, Vertical from the bottom,
                             // Radial360 clockwise from the top
    bool flipX = false;
    Rect clip{};  // clip box in screen pixels; w == 0 means none

    bool operator==(const DrawCmd& o) const {
        return sprite == o.sprite && dest == o.dest && rotation == o.rotation && tint == o.tint && sliced == o.sliced &&
               sliceScale == o.sliceScale && fill == o.fill && fillAmount == o.fillAmount && flipX == o.flipX &&
               clip == o.clip;
    }
};

struct DrawList {
    Color clearColor{20, 24, 40, 255};
    std::vector<DrawCmd> cmds;
    bool operator==(const DrawList& o) const { return clearColor == o.clearColor && cmds == o.cmds; }
};

}  // namespace engine
