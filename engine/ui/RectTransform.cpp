/*
 * Maps points and rects between a UI object's local space and screen pixels, and holds what the
 * last layout computed. A parent's frame yields its child's through Child, so scales multiply and
 * rotations add on the way down. SetLayoutResult stores the values that SetSizeWithCurrentAnchors
 * and CanvasRect read back, so both depend on a layout having run.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

Vec2 UiFrame::ToScreen(Vec2 local) const {
    Vec2 v = Rotate({local.x * scale.x, local.y * scale.y}, rotation);
    return {origin.x + v.x, origin.y - v.y};
}

Vec2 UiFrame::ToLocal(Vec2 screen) const {
    // Undoes ToScreen in reverse order: offset and y flip, then rotation, then scale.
    Vec2 v = Rotate({screen.x - origin.x, origin.y - screen.y}, -rotation);
    // A collapsed axis maps to 0 instead of dividing by zero.
    return {scale.x != 0.f ? v.x / scale.x : 0.f, scale.y != 0.f ? v.y / scale.y : 0.f};
}

UiFrame UiFrame::Child(Vec2 pivotInParent, Vec2 childScale, float childRotation) const {
    return {ToScreen(pivotInParent), {scale.x * childScale.x, scale.y * childScale.y}, rotation + childRotation};
}

Rect ScreenBounds(const UiFrame& frame, const Rect& local) {
    Vec2 corners[4] = {frame.ToScreen({local.x, local.y}), frame.ToScreen({local.x + local.w, local.y}),
                       frame.ToScreen({local.x, local.y + local.h}),
                       frame.ToScreen({local.x + local.w, local.y + local.h})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Boxes apart give zero size, not a negative one: spans 0 to 10 and 20 to 30 give x 20, w 0.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    // With anchors 0 and 1 in a parent 400 wide, asking for 300 stores -100.
    if (axis == 0)
        sizeDelta.x = size - (anchorMax.x - anchorMin.x) * parentRect_.w;
    else
        sizeDelta.y = size - (anchorMax.y - anchorMin.y) * parentRect_.h;
}

Rect RectTransform::CanvasRect() const {
    Rect s = ScreenRect();
    float k = canvasScale_ != 0.f ? 1.f / canvasScale_ : 0.f;
    return {s.x * k, (screenHeight_ - s.y - s.h) * k, s.w * k, s.h * k};
}

void RectTransform::SetLayoutResult(const Rect& rect, const UiFrame& frame, const Rect& parentRect, float canvasScale,
                                    float screenHeight) {
    laidOut_ = true;
    rect_ = rect;
    frame_ = frame;
    parentRect_ = parentRect;
    canvasScale_ = canvasScale;
    screenHeight_ = screenHeight;
}

}  // namespace engine
