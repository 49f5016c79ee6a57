/*
 * Draws the network's card over a paused game and reports how it ended. Show freezes the time
 * scale and, for a rewarded ad, starts a countdown routine; that routine's end or Close leads to
 * Finish, which restores the time scale and calls ViewClosed. Timing uses the unscaled clock,
 * since the scaled one stands still meanwhile. The scene objects it draws with are optional, each
 * tested before use.
 */
#include "game/ads/HouseAdView.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/ScreenStack.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/ads/AdMediation.h"
#include "game/ads/HouseAdNetwork.h"
#include "game/data/UiText.h"

using AdKind = AdMediation::AdKind;

void HouseAdView::Awake() {
    if (adPanel) adPanel->SetActive(false);
    HouseAdNetwork::Instance().AttachView(this);
}

// Every scene that can show ads has one of these, so the network's answers are handed out here.
void HouseAdView::Update() {
    AdMediation::Poll();
    if (showing_ && adCloseButton && !adCloseButton->object().activeSelf() &&
        engine::Time::unscaledTime >= shownAt_ + double(closeDelay))
        adCloseButton->object().SetActive(true);
}

// The button's own flag is not enough, because Finish leaves it as it was when the card went down.
bool HouseAdView::closeShown() const { return showing_ && adCloseButton && adCloseButton->object().activeSelf(); }

// The scene is going while a card may be up: the next scene must not start paused.
void HouseAdView::OnDestroy() {
    // Finish is not used here, as its ViewClosed would raise the closed event at once; DetachView
    // leaves that to the next dispatch.
    if (showing_) engine::Time::timeScale = pausedFrom_;
    showing_ = false;
    HouseAdNetwork::Instance().DetachView(this);
}

void HouseAdView::DumpState(nlohmann::json& dump) const {
    AdMediation::DumpState(dump);
    const HouseAdNetwork& network = HouseAdNetwork::Instance();
    nlohmann::json& ads = dump["ads"];
    // The network's card, which may be drawn by another view; secondsLeft and closeShown below
    // speak of this view alone.
    const auto showing = network.Showing();
    ads["showing"] = showing ? nlohmann::json(AdKindName(*showing)) : nlohmann::json(nullptr);
    const HouseAdNetwork::Counts counts = network.counts();
    ads["interstitialsDisplayed"] = counts.interstitialsDisplayed;
    ads["rewardedDisplayed"] = counts.rewardedDisplayed;
    ads["rewardedCompleted"] = counts.rewardedCompleted;
    ads["secondsLeft"] = secondsLeft();
    ads["closeShown"] = closeShown();
}

void HouseAdView::Show(AdKind kind, float videoSeconds) {
    // Running on would save the frozen scale of 0 in pausedFrom_, and the game would stay stopped
    // after the card closed.
    if (showing_) {
        engine::Log::Warning("HouseAdView: a card is already up; the new ad is not shown");
        return;
    }
    showing_ = true;
    kind_ = kind;
    pausedFrom_ = engine::Time::timeScale;
    engine::Time::timeScale = 0.f;
    shownAt_ = engine::Time::unscaledTime;
    if (adCloseButton) adCloseButton->object().SetActive(closeDelay <= 0.f);
    const bool video = kind == AdKind::rewarded;
    if (videoGroup) videoGroup->SetActive(video);
    if (adCloseLabel) adCloseLabel->text = video ? uitext::Get("ads.skip") : "X";
    if (callToActionText) callToActionText->text = uitext::Get(video ? "ads.watchToEnd" : "ads.playNow");
    if (adPanel) {
        if (screens)
            screens->Push(*adPanel, {.modal = true, .onBack = {}});
        else
            adPanel->SetActive(true);
    }
    if (!video) return;
    const float seconds = std::max(videoSeconds, kTick);
    // Set before the routine starts, as its first pass already reads secondsLeft.
    videoEnd_ = engine::Time::unscaledTime + double(seconds);
    ShowProgress(seconds, seconds);
    video_ = StartRoutine(PlayVideo(seconds));
}

void HouseAdView::Close() {
    if (!showing_) return;
    // Stopped first, so the routine cannot later report the skipped video as completed.
    if (video_) StopRoutine(video_);
    video_ = 0;
    Finish(false);
}

float HouseAdView::secondsLeft() const {
    if (!showing_ || kind_ != AdKind::rewarded) return 0.f;
    return float(std::max(0.0, videoEnd_ - engine::Time::unscaledTime));
}

// Real time, so the countdown keeps going under a time scale of 0.
engine::Routine HouseAdView::PlayVideo(float seconds) {
    for (;;) {
        const float left = secondsLeft();
        if (left <= 0.f) break;
        ShowProgress(left, seconds);
        // The time left is worked out afresh from videoEnd_ on each pass, so late wake-ups do not
        // add up, and the last wait is cut to what remains.
        co_await engine::WaitForSecondsRealtime{std::min(left, kTick)};
    }
    // Cleared before Finish, because a handler called from there may show another video and store
    // its routine here.
    video_ = 0;
    Finish(true);
}

// Rounds the seconds up and fills by the part played: 2.5 left of 10 reads 3 with the bar at 0.75.
void HouseAdView::ShowProgress(float left, float total) {
    if (countdownText)
        countdownText->text = uitext::Format("ads.rewardIn", {{"s", std::to_string(int(std::ceil(left)))}});
    if (progressFill) progressFill->fillAmount = std::clamp(1.f - left / total, 0.f, 1.f);
}

// ViewClosed comes last because its handlers may call Show on this view again; restoring the time
// scale after that would undo the new card's pause.
void HouseAdView::Finish(bool completed) {
    showing_ = false;
    if (adPanel) {
        if (screens)
            screens->Pop(*adPanel);
        else
            adPanel->SetActive(false);
    }
    engine::Time::timeScale = pausedFrom_;
    HouseAdNetwork::Instance().ViewClosed(kind_, completed);
}
