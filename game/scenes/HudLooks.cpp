/*
 * Drives the pops, button pictures and looping effects of the game's panels. PopInWindow and
 * ButtonSkin recompute their result on each update, so they follow canvas size and button state
 * without being told of changes. The animation states hold no clock: their `apply` sets the whole
 * pose from the time it is given. EaseOutBack is the shared curve behind the window and star pops.
 */
#include "game/scenes/HudLooks.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

using engine::Vec2;

float EaseOutBack(float t) {
    t = engine::Clamp01(t);
    constexpr float c1 = 1.70158f, c3 = c1 + 1.f;
    // c3 = c1 + 1 makes the curve start at exactly 0. It passes 1, peaks near 1.1 at t = 0.58 and
    // ends at 1.
    const float u = t - 1.f;
    return 1.f + c3 * u * u * u + c1 * u * u;
}

// ---- PopInWindow ------------------------------------------------------------------------------

void PopInWindow::OnEnable() {
    elapsed_ = 0.f;
    // Applied at once, so a reopened window does not show its old full size before the first
    // update.
    Apply();
}

void PopInWindow::Update() {
    elapsed_ += engine::Time::unscaledDeltaTime;
    Apply();
}

float PopInWindow::FitScale(Vec2 canvasSize) const {
    // A canvas of 1000 by 800 with the default size and margins gives 1.19 across and 0.752 down,
    // so the result is 0.752. The lower limit of 0.1 keeps the scale positive on a tiny canvas.
    if (designSize.x <= 0.f || designSize.y <= 0.f) return 1.f;
    const float across = (canvasSize.x - 2.f * margin.x) / designSize.x;
    const float down = (canvasSize.y - 2.f * margin.y) / designSize.y;
    return std::clamp(std::min(across, down), 0.1f, 1.f);
}

float PopInWindow::PopScale(float seconds) const {
    if (duration <= 0.f) return 1.f;
    return 0.7f + 0.3f * EaseOutBack(seconds / duration);
}

void PopInWindow::Apply() {
    const engine::Canvas* canvas = object().GetComponentInParent<engine::Canvas>();
    const float fit = canvas ? FitScale(canvas->size()) : 1.f;
    // Goes on after the pop has ended, so a resized canvas is still followed; any other scale set
    // on this object is overwritten.
    const float s = fit * PopScale(elapsed_);
    object().localScale = {s, s};
}

// ---- ButtonSkin -------------------------------------------------------------------------------

engine::SpritePtr ButtonSkin::Current() const {
    if (!button) return normal;
    // Disabled is tested before pressed, so a held button that turns off greys out. A state
    // without its own picture falls back to `normal`.
    if (!button->interactable && disabled) return disabled;
    if (button->held() && button->interactable && pressed) return pressed;
    return normal;
}

void ButtonSkin::Update() {
    if (image) image->sprite = Current();
}

// ---- animation states ---------------------------------------------------------------------------

engine::AnimationState StarPop(float delay) {
    engine::AnimationState s;
    // The pop lasts 0.45 seconds after the delay; the rest leaves time to reach the final pose.
    s.duration = delay + 0.5f;
    s.loop = false;
    s.apply = [delay](engine::SceneObject& o, float t) {
        const float k = std::clamp((t - delay) / 0.45f, 0.f, 1.f);
        // Ends at 1.35 - 0.35 = 1, with a stronger overshoot than the plain curve: about 1.29
        // halfway.
        const float scale = t < delay ? 0.f : 1.35f * EaseOutBack(k) - 0.35f * k;
        o.localScale = {scale, scale};
        o.rotation = (1.f - k) * -30.f;
    };
    return s;
}

engine::AnimationState TimeWarning() {
    engine::AnimationState s;
    s.duration = 0.8f;
    s.loop = true;
    s.apply = [](engine::SceneObject& o, float t) {
        // The squared sine is 0 at both ends of the loop and 1 at 0.4 seconds, so the repeat has
        // no jump.
        const float beat = std::pow(std::sin(t / 0.8f * 3.14159265f), 2.f);
        o.localScale = {1.f + 0.14f * beat, 1.f + 0.14f * beat};
        if (auto* text = o.GetComponent<engine::UIText>()) {
            const auto mix = [beat](int from, int to) {
                return uint8_t(float(from) + (float(to) - float(from)) * beat);
            };
            text->color = {255, mix(236, 70), mix(120, 70), 255};
        }
    };
    return s;
}

engine::AnimationState Twinkle(float phase, std::vector<engine::SpritePtr> turns) {
    engine::AnimationState s;
    s.duration = 1.6f;
    s.loop = true;
    // Shared by all copies of the state, so each sparkle needs a Twinkle of its own.
    auto rest = std::make_shared<std::optional<Vec2>>();  // where the sparkle's pivot sits unturned
    s.apply = [phase, turns = std::move(turns), rest](engine::SceneObject& o, float t) {
        // `phase` must not be negative, as fmod keeps the sign. The glow is 0 where k wraps, which
        // hides the jump in turn.
        const float k = std::fmod(t + phase, 1.6f) / 1.6f;
        const float glow = std::sin(k * 3.14159265f);
        const float scale = 0.4f + 0.8f * glow, turn = k * 90.f;
        o.localScale = {scale, scale};
        auto* image = o.GetComponent<engine::UIImage>();
        if (image) image->color = engine::Color::White().WithAlpha(uint8_t(255.f * glow));
        auto* rt = o.GetComponent<engine::RectTransform>();
        if (turns.empty() || !image || !rt) {
            o.rotation = turn;
            return;
        }
        // A quarter turn brings a four-point sparkle back onto itself.
        const auto n = long(turns.size());
        // With 6 pictures, k = 0.95 rounds to 6 and wraps to picture 0.
        image->sprite = turns[size_t(std::lround(double(k) * double(n)) % n)];
        o.rotation = 0.f;
        // Turning about a pivot off the picture's centre carries the centre round it: moved
        // there, the upright picture sits where the turned one did.
        if (!*rest) *rest = rt->anchoredPosition;
        const Vec2 centre = rt->rect().Center() * scale;
        rt->anchoredPosition = **rest + engine::Rotate(centre, turn) - centre;
    };
    return s;
}
