/*
 * Clip tests for one UI node: without a clip everything passes, edge points count as inside, and a
 * box needs real overlap.
 */
#include "engine/ui/UiNode.h"

namespace engine {

bool UiNode::InClip(Vec2 p) const {
    if (!hasClip) return true;
    return p.x >= clip.x && p.x <= clip.x + clip.w && p.y >= clip.y && p.y <= clip.y + clip.h;
}

bool UiNode::Visible(const Rect& bounds) const {
    if (!hasClip) return true;
    Rect i = Intersect(bounds, clip);
    return i.w > 0.f && i.h > 0.f;
}

void UiNode::ClipDraw(DrawCmd& cmd) const {
    if (hasClip) cmd.clip = clip;
}

}  // namespace engine
