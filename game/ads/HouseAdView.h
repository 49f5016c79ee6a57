#pragma once
#include <string>

#include "engine/core/Object.h"
#include "game/ads/AdSettings.h"

namespace engine {
class ScreenStack;
class UIButton;
class UIImage;
class UIText;
}

// Draws the house network's ad over its scene: a full-screen promo card with a close
// control, and for a rewarded video a countdown that runs on real time, so it goes on while
// the game under it is paused. The game is paused while a card is up (a player watching an
// ad must not lose round time) and gets its old time scale back when the card goes.
// It sits on an object that stays active; only `adPanel` comes and goes, on the screen stack.
class HouseAdView : public engine::Component {
public:
    engine::SceneObject* adPanel = nullptr;     // the full-screen card, hidden between ads
    engine::UIButton* adCloseButton = nullptr;  // closes an interstitial, skips a video
    engine::UIText* adCloseLabel = nullptr;     // "X" over an interstitial, "Skip" over a video
    engine::UIText* countdownText = nullptr;    // "Reward in 12 s"
    engine::UIImage* progressFill = nullptr;    // the video's progress bar
    engine::SceneObject* videoGroup = nullptr;  // countdown and bar, shown for videos only
    engine::UIText* callToActionText = nullptr;
    // The scene's stack: a card up is its top screen, so nothing under it takes a press, the
    // keyboard or the back key (which does nothing: the close control is the way out).
    engine::ScreenStack* screens = nullptr;

    // How often the countdown redraws, in real seconds.
    static constexpr float kTick = 0.1f;
    // Real seconds before the close control appears: a press the player had already started
    // on the game under the card lands on the card, never on "close" by surprise.
    float closeDelay = 1.5f;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void DumpState(nlohmann::json& dump) const override;

    // Called by the house network.
    void Show(AdKind kind, float videoSeconds);
    // The close control.
    void Close();

    bool showing() const { return showing_; }
    // The close control is up (the delay has run).
    bool closeShown() const;
    // Real seconds left of the video on screen; 0 when none plays.
    float secondsLeft() const;

private:
    engine::Routine PlayVideo(float seconds);
    void ShowProgress(float left, float total);
    void Finish(bool completed);

    bool showing_ = false;
    AdKind kind_ = AdKind::interstitial;
    double videoEnd_ = 0.0;
    double shownAt_ = 0.0;    // unscaled time the card came up
    float pausedFrom_ = 1.f;  // the time scale before the card came up
    RoutineId video_ = 0;
};
