#pragma once
#include "engine/core/Object.h"
#include "engine/ui/UiParts.h"

namespace engine {

// How a UI object's local space (canvas units, y up, origin at its pivot) lands on the screen
// (pixels, y down). Scale and rotation accumulate down the hierarchy; a non-uniform scale under
// a rotated parent is approximated, which no screen of this game needs.
struct UiFrame {
    Vec2 origin{};         // screen pixels of the local origin
    Vec2 scale{1.f, 1.f};  // screen pixels per local unit
    float rotation = 0.f;  // degrees, counter-clockwise as seen

    Vec2 ToScreen(Vec2 local) const;
    Vec2 ToLocal(Vec2 screen) const;
    // The frame of a child whose pivot sits at `pivotInParent` (this frame's local units).
    UiFrame Child(Vec2 pivotInParent, Vec2 childScale, float childRotation) const;
};

// Screen-pixel box, x and y at its top-left (like DrawCmd::dest).
Rect ScreenBounds(const UiFrame& frame, const Rect& local);
Rect Intersect(const Rect& a, const Rect& b);

// Where a UI object sits inside its parent's rect. Anchors are fractions of the parent rect;
// the pivot is a fraction of this rect; anchoredPosition is the pivot's offset from the
// anchor point; sizeDelta is the size beyond the anchors' span. The parent rect is the
// nearest ancestor's RectTransform (a Canvas at the root). An object without a RectTransform
// under a canvas simply takes its parent's rect and ignores its own transform.
class RectTransform final : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100.f, 100.f};

    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Sets sizeDelta so that the rect gets this size along an axis with the current anchors
    // (uses the parent rect of the last layout).
    void SetSizeWithCurrentAnchors(int axis, float size);

    // Results of the last LayoutUi.
    bool laidOut() const { return laidOut_; }
    Rect rect() const { return rect_; }  // local, relative to the pivot, canvas units
    const UiFrame& frame() const { return frame_; }
    Rect ScreenRect() const { return ScreenBounds(frame_, rect_); }  // pixels, top-left origin
    Vec2 ScreenCenter() const { return frame_.ToScreen(rect_.Center()); }
    Rect CanvasRect() const;  // canvas units, lower-left origin (the canvas's own space)
    bool ContainsScreenPoint(Vec2 screen) const { return rect_.Contains(frame_.ToLocal(screen)); }

    // The object's UI components, kept for the per-frame walks.
    const UiParts& parts() const {
        parts_.Refresh(object());
        return parts_;
    }

    // Layout side.
    void SetLayoutResult(const Rect& rect, const UiFrame& frame, const Rect& parentRect, float canvasScale,
                         float screenHeight);

private:
    bool laidOut_ = false;
    Rect rect_{};
    Rect parentRect_{};
    UiFrame frame_{};
    float canvasScale_ = 1.f;
    float screenHeight_ = 0.f;
    mutable UiParts parts_;
};

}  // namespace engine
