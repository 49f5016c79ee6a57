#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Animator.h"
#include "engine/render/Image.h"

namespace engine {
class UIButton;
class UIImage;
}  // namespace engine

// The motion and button looks of the game scene's panels. All of it runs on real time, so a
// panel that opens with the game paused (the pause panel itself) still moves.

// Keeps a panel's window whole on any window shape (it shrinks when the canvas is narrower or
// shorter than the window's own size, never grows) and pops it in each time it appears.
class PopInWindow : public engine::Component {
public:
    engine::Vec2 designSize{800.f, 1000.f};  // the window's size in canvas units
    engine::Vec2 margin{24.f, 24.f};         // kept free on each side: across, down
    float duration = 0.32f;                  // of the pop

    void OnEnable() override;
    void Update() override;

    // The shrink that fits `designSize` with its margins into a canvas of this size.
    float FitScale(engine::Vec2 canvasSize) const;
    // The pop's share of the full size, `seconds` after the window appeared.
    float PopScale(float seconds) const;

private:
    void Apply();
    float elapsed_ = 0.f;
};

// Swaps a button's picture with its state: the pressed picture while held, the grey one
// while it is not interactable, so a disabled button reads as disabled at a glance.
class ButtonSkin : public engine::Component {
public:
    engine::UIButton* button = nullptr;
    engine::UIImage* image = nullptr;
    engine::SpritePtr normal, pressed, disabled;

    void OnEnable() override { Update(); }
    void Update() override;
    // The picture for the button's current state.
    engine::SpritePtr Current() const;
};

// Easing of the pops: overshoots a little past 1 and settles there.
float EaseOutBack(float t);

// A star that pops in `delay` seconds after it is shown, with a twist.
engine::AnimationState StarPop(float delay);
// The low-time warning of the clock: a red pulse of the text, looping.
engine::AnimationState TimeWarning();
// A sparkle that twinkles in place, starting `phase` seconds into its loop. With `turns` (the
// sparkle painted turned by equal steps of a quarter turn) it shows the nearest of them upright
// instead of turning the picture: the same look at a fraction of a renderer's work.
engine::AnimationState Twinkle(float phase, std::vector<engine::SpritePtr> turns = {});
