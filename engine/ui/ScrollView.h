#pragma once
#include <optional>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Vertical scrolling of `content` inside `viewport` (this object's rect when null; a RectMask
// on the viewport clips the content). The content follows a drag of the pointer; a drag
// beyond a few pixels is a scroll, so a button under the finger does not click. After
// release it glides on and slows down (inertia), and springs back when pulled past an end.
// Runs on unscaled time, like the rest of the UI, so it scrolls while the game is paused.
class ScrollView : public Component {
public:
    enum class Movement { Elastic, Clamped };

    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;
    Movement movementType = Movement::Elastic;
    float elasticity = 0.1f;  // seconds the spring-back takes, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;  // fraction of the speed left after one second
    float wheelStep = 260.f;          // content units one notch of a mouse wheel travels

    // 1: the content's top at the viewport's top; 0: its bottom at the viewport's bottom.
    // A content no taller than the viewport reads 1. Setting takes effect at the next layout
    // (so it can follow a content size set in the same frame); reading meanwhile gives the
    // value set.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);

    float velocity() const { return velocity_; }
    bool dragging() const { return dragging_; }
    void StopMovement() { velocity_ = 0.f; }

    void Update() override;
    void OnDisable() override;

    // Pointer side, driven by HandleUiPointer.
    void BeginPress(Vec2 screen);
    bool pressed() const { return pressed_; }
    void BeginDrag();
    void DragTo(Vec2 screen);
    void EndPress();
    // A mouse wheel turned over the view: positive notches scroll up (towards the top). The
    // content glides the distance and stops at an end instead of springing past it.
    void Wheel(float notches);

    // Layout side: the bounds of the last layout, and a pending position to apply (true when
    // the content moved, so its rects need laying out again).
    void MeasureBounds();
    bool ApplyPending();

    const RectTransform* viewportRect() const;

private:
    // How far the content's anchoredPosition.y must move to come back within bounds.
    float OffsetFor(float y) const;
    float NormalizedFor(float y) const;
    float ViewHeightInContentUnits() const;

    bool pressed_ = false;
    bool dragging_ = false;
    Vec2 pressScreen_{};
    float dragStartY_ = 0.f;
    float velocity_ = 0.f;
    float wheelLeft_ = 0.f;  // content units the wheel still has to travel
    float prevY_ = 0.f;
    bool havePrev_ = false;
    std::optional<float> pending_;

    // Bounds from the last layout, in the viewport's local units, for the content at y0_.
    bool measured_ = false;
    float viewMin_ = 0.f, viewMax_ = 0.f, contentMin_ = 0.f, contentMax_ = 0.f;
    float y0_ = 0.f;
    float unitsPerContentUnit_ = 1.f;  // viewport units moved per unit of anchoredPosition.y
    float pixelsPerContentUnit_ = 1.f;
};

}  // namespace engine
