/*
 * Turns an image component into at most one draw command per call. The node supplies the rect,
 * frame, inherited tint and clip; the component supplies sprite, colour and fill. The early
 * returns drop an image that would show nothing before a command reaches the list.
 */
#include "engine/ui/UIImage.h"

#include <algorithm>
#include <cmath>

namespace engine {

UIImage::UIImage(SpritePtr s, Color c) : sprite(std::move(s)) {
    color = c;
    // The sprite picks the type only here; assigning `sprite` later leaves `type` as it was.
    if (sprite && sprite->IsSliced()) type = Type::Sliced;
}

void UIImage::AppendDraws(const UiNode& node, DrawList& out) const {
    Color tint = node.tint.Apply(color);
    if (tint.a == 0) return;
    Rect r = node.rect;
    if (preserveAspect && sprite && sprite->image && sprite->image->width > 0 && sprite->image->height > 0 &&
        r.w > 0.f && r.h > 0.f) {
        // A 200x100 sprite in a 100x100 rect: aspect 2 gives w = min(100, 200) = 100 and h = 50,
        // centred by a shift of 25 in y.
        float aspect = float(sprite->image->width) / float(sprite->image->height);
        float w = std::min(r.w, r.h * aspect), h = w / aspect;
        r = {r.x + (r.w - w) * 0.5f, r.y + (r.h - h) * 0.5f, w, h};
    }
    Vec2 centre = node.frame.ToScreen(r.Center());
    // The box takes the scale's magnitude; a negative x scale is passed on as flipX instead.
    float w = r.w * std::fabs(node.frame.scale.x), h = r.h * std::fabs(node.frame.scale.y);
    if (w <= 0.f || h <= 0.f) return;
    if (!node.Visible(ScreenBounds(node.frame, r))) return;

    DrawCmd cmd;
    cmd.sprite = sprite && sprite->image ? sprite : nullptr;
    cmd.dest = {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    cmd.rotation = node.frame.rotation;
    cmd.tint = tint;
    cmd.flipX = node.frame.scale.x < 0.f;
    if (cmd.sprite && type == Type::Sliced && sprite->IsSliced()) {
        cmd.sliced = true;
        float multiplier = pixelsPerUnitMultiplier > 0.f ? pixelsPerUnitMultiplier : 1.f;
        float scale = std::fabs(node.frame.scale.y) / multiplier;
        // Borders wider than the box would overlap: shrink them together, as the common engines do.
        float across = float(sprite->borderLeft + sprite->borderRight);
        float down = float(sprite->borderTop + sprite->borderBottom);
        // Borders of 20 + 20 in a box 30 wide cap the scale at 30 / 40 = 0.75.
        if (across > 0.f) scale = std::min(scale, w / across);
        if (down > 0.f) scale = std::min(scale, h / down);
        cmd.sliceScale = scale;
    }
    if (fillMethod != FillMethod::None) {
        cmd.fill = fillMethod;
        cmd.fillAmount = Clamp01(fillAmount);
        if (cmd.fillAmount <= 0.f) return;
    }
    node.ClipDraw(cmd);
    out.cmds.push_back(std::move(cmd));
}

}  // namespace engine
