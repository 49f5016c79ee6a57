/*
 * Scrolls by writing the content's anchoredPosition.y. After a layout, MeasureBounds records where
 * view and content lay, and ApplyPending turns a requested position into a new y; between layouts
 * OffsetFor and NormalizedFor shift those bounds by how far y has moved since. BeginPress,
 * BeginDrag, DragTo and EndPress must come in that order for a drag, while Update measures its
 * speed and, once it ends, runs the wheel, the spring or the glide. Until a measurement succeeds,
 * Update does nothing.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace engine {
namespace {

// The pull past an end, softened: the further out, the less the content follows.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0.f) return 0.f;
    // A pull of 100 in a view of 550 gives (1 - 1 / 1.1) * 550 = 50; the result stays within the
    // view's size however far the pull.
    return (1.f - 1.f / (std::fabs(overStretch) * 0.55f / viewSize + 1.f)) * viewSize *
           (overStretch < 0.f ? -1.f : 1.f);
}

// The usual critically damped spring towards a target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * dt;
    float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    if ((target - current > 0.f) == (out > target)) {
        out = target;
        velocity = dt > 0.f ? (out - target) / dt : 0.f;
    }
    return out;
}

}  // namespace

const RectTransform* ScrollView::viewportRect() const {
    return viewport ? viewport : object().GetComponent<RectTransform>();
}

void ScrollView::MeasureBounds() {
    const RectTransform* view = viewportRect();
    if (!content || !view || !content->laidOut() || !view->laidOut()) {
        measured_ = false;
        return;
    }
    Rect vr = view->rect();
    viewMin_ = vr.y;
    viewMax_ = vr.y + vr.h;
    // The content's corners in the viewport's space.
    const UiFrame& cf = content->frame();
    Rect cr = content->rect();
    float lo = 0.f, hi = 0.f;
    for (int i = 0; i < 4; ++i) {
        // The bits of i pick the corner; all four are needed because a rotation can make any of
        // them the extreme.
        Vec2 corner{cr.x + (i & 1 ? cr.w : 0.f), cr.y + (i & 2 ? cr.h : 0.f)};
        float y = view->frame().ToLocal(cf.ToScreen(corner)).y;
        if (i == 0 || y < lo) lo = y;
        if (i == 0 || y > hi) hi = y;
    }
    contentMin_ = lo;
    contentMax_ = hi;
    y0_ = content->anchoredPosition.y;
    // anchoredPosition lives in the content's parent space: its pixels per unit, over the viewport's.
    float ownScale = content->object().localScale.y;
    // Dividing out the content's own scale leaves its parent's: a frame scale of 3 with localScale
    // 1.5 gives 2 pixels per unit.
    float parentPixels = ownScale != 0.f ? std::fabs(cf.scale.y / ownScale) : std::fabs(cf.scale.y);
    float viewPixels = std::fabs(view->frame().scale.y);
    pixelsPerContentUnit_ = parentPixels > 0.f ? parentPixels : 1.f;
    unitsPerContentUnit_ = viewPixels > 0.f ? pixelsPerContentUnit_ / viewPixels : 1.f;
    measured_ = true;
}

// A positive result means move up. With a view of 0 to 600 and a taller content whose top has sunk
// to 550, the gap is 50 view units, then converted to content units.
float ScrollView::OffsetFor(float y) const {
    if (!measured_) return 0.f;
    float shift = (y - y0_) * unitsPerContentUnit_;
    float cMin = contentMin_ + shift, cMax = contentMax_ + shift;
    float delta = 0.f;
    if (cMax - cMin <= viewMax_ - viewMin_)
        delta = viewMax_ - cMax;  // a short list sits at the top
    else if (cMax < viewMax_)
        delta = viewMax_ - cMax;
    else if (cMin > viewMin_)
        delta = viewMin_ - cMin;
    return delta / unitsPerContentUnit_;
}

// View 0 to 600, content 1400 high with its bottom at -200: 200 / 800 = 0.25.
float ScrollView::NormalizedFor(float y) const {
    if (!measured_) return 1.f;
    float range = (contentMax_ - contentMin_) - (viewMax_ - viewMin_);
    if (range <= 0.f) return 1.f;
    float cMin = contentMin_ + (y - y0_) * unitsPerContentUnit_;
    return (viewMin_ - cMin) / range;
}

float ScrollView::ViewHeightInContentUnits() const { return (viewMax_ - viewMin_) / unitsPerContentUnit_; }

float ScrollView::verticalNormalizedPosition() const {
    if (pending_) return *pending_;
    if (!content) return 1.f;
    return NormalizedFor(content->anchoredPosition.y);
}

void ScrollView::SetVerticalNormalizedPosition(float value) {
    pending_ = Clamp01(std::isfinite(value) ? value : 1.f);
    velocity_ = 0.f;
}

bool ScrollView::ApplyPending() {
    if (!pending_ || !content || !measured_) return false;
    float n = *pending_;
    pending_.reset();
    float range = (contentMax_ - contentMin_) - (viewMax_ - viewMin_);
    // NormalizedFor solved for the content's bottom; content that fits is set against the top.
    float targetMin = range > 0.f ? viewMin_ - n * range : viewMax_ - (contentMax_ - contentMin_);
    float y = y0_ + (targetMin - contentMin_) / unitsPerContentUnit_;
    if (y == content->anchoredPosition.y) return false;
    content->anchoredPosition.y = y;
    // Keeps Update from reading the jump as drag speed.
    prevY_ = y;
    return true;
}

void ScrollView::BeginPress(Vec2 screen) {
    pressed_ = true;
    dragging_ = false;
    pressScreen_ = screen;
    velocity_ = 0.f;  // a finger on a gliding list stops it
    wheelLeft_ = 0.f;
}

void ScrollView::BeginDrag() {
    if (!pressed_ || !content) return;
    dragging_ = true;
    dragStartY_ = content->anchoredPosition.y;
    // The first Update of the drag then only records y, as prevY_ may be stale.
    havePrev_ = false;
}

void ScrollView::DragTo(Vec2 screen) {
    if (!dragging_ || !content) return;
    // Screen y grows downwards; content y grows upwards.
    float y = dragStartY_ - (screen.y - pressScreen_.y) / pixelsPerContentUnit_;
    float offset = OffsetFor(y);
    // The offset points back inside, so the elastic case leaves only the softened pull: 100 past
    // the end of a 550 view shows 50.
    if (offset != 0.f) {
        if (movementType == Movement::Clamped)
            y += offset;
        else
            y += offset - RubberDelta(offset, ViewHeightInContentUnits());
    }
    content->anchoredPosition.y = y;
}

void ScrollView::EndPress() {
    pressed_ = false;
    dragging_ = false;
}

void ScrollView::OnDisable() {
    EndPress();
    velocity_ = 0.f;
    wheelLeft_ = 0.f;
}

void ScrollView::Wheel(float notches) {
    if (!content || dragging_ || !std::isfinite(notches)) return;
    velocity_ = 0.f;
    // Turning up brings the top into view: the content moves down.
    wheelLeft_ -= notches * wheelStep;
}

void ScrollView::Update() {
    if (!content || !measured_) return;
    float dt = Time::unscaledDeltaTime;
    if (dt <= 0.f) return;
    float y = content->anchoredPosition.y;
    if (dragging_) {
        if (inertia && havePrev_) {
            float now = (y - prevY_) / dt;
            // Blended over several frames so one jerky sample does not set the glide; a frame of
            // 0.02 s takes a fifth of the new speed.
            velocity_ = Lerp(velocity_, now, std::min(1.f, dt * 10.f));
        }
        prevY_ = y;
        havePrev_ = true;
        return;
    }
    if (wheelLeft_ != 0.f) {
        // Most of the way in a few frames, so a notch feels immediate but not jumpy.
        float step = wheelLeft_ * std::min(1.f, dt * 18.f);
        // Each step is a fraction of what is left, so the last half unit is taken whole to bring
        // the travel to an end.
        if (std::fabs(wheelLeft_ - step) < 0.5f) step = wheelLeft_;
        wheelLeft_ -= step;
        y += step;
        float off = OffsetFor(y);
        // Only a correction against the step means an end was hit; a wheel turning back from
        // beyond an end may go on.
        if (off != 0.f && (off > 0.f) != (step > 0.f)) {
            y += off;  // at an end: stop there
            wheelLeft_ = 0.f;
        }
        content->anchoredPosition.y = y;
        prevY_ = y;
        return;
    }
    float offset = OffsetFor(y);
    if (offset == 0.f && velocity_ == 0.f) return;
    if (movementType == Movement::Elastic && offset != 0.f) {
        float speed = velocity_;
        // The glide's speed feeds the spring, so content can run past the end before it returns.
        y = SmoothDamp(y, y + offset, speed, elasticity, dt);
        if (std::fabs(speed) < 1.f) speed = 0.f;
        velocity_ = speed;
        if (std::fabs(OffsetFor(y)) < 0.01f) y += OffsetFor(y);  // settle exactly on the end
    } else if (inertia) {
        // The power of dt makes the slowdown independent of frame rate: at the default rate, 1000
        // units per second become 135 after one second.
        velocity_ *= std::pow(decelerationRate, dt);
        if (std::fabs(velocity_) < 1.f) velocity_ = 0.f;
        y += velocity_ * dt;
    } else {
        velocity_ = 0.f;
    }
    if (movementType == Movement::Clamped) {
        float off = OffsetFor(y);
        if (off != 0.f) {
            y += off;
            velocity_ = 0.f;
        }
    }
    content->anchoredPosition.y = y;
    prevY_ = y;
}

}  // namespace engine
