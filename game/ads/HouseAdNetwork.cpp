/*
 * Serves the built-in ads from a queue of timed answers and one on-screen slot, all kept in a
 * single static Net, so the network object itself holds no state. A load is noted and decided at
 * once, but its answer waits in the queue until DispatchPending runs after the delay and hands
 * over a new ad or an error. Showing an ad fills the slot and calls the attached view; the view's
 * ViewClosed or DetachView empties it again. Nothing here runs by itself, so without regular
 * dispatches neither load answers nor queued events arrive.
 */
#include "game/ads/HouseAdNetwork.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/ads/Analytics.h"
#include "game/ads/HouseAdView.h"

namespace {

// What a house ad knows of itself; the network looks at it while the ad is on screen.
struct AdState {
    AdKind kind = AdKind::interstitial;
    int id = 0;
    std::string adUnitId, npa;
    bool shown = false, destroyed = false;
};

// The ad, its state and its reward callback travel together: state points into the object that ad
// owns, so it may be read only while that ad is held.
struct OnScreen {
    std::shared_ptr<adnet::FullScreenAd> ad;  // kept alive while its card is up
    AdState* state = nullptr;                 // lives in *ad
    std::function<void(const adnet::Reward&)> onEarned;
};

struct Pending {
    // In seconds of the unscaled clock that Now() reads.
    double dueAt = 0.0;
    std::function<void()> run;
};

struct Net {
    bool configured = false;
    AdSettings settings;
    bool initialized = false;
    int nextId = 1;
    std::vector<Pending> pending;
    std::optional<OnScreen> onScreen;
    // The view for the next card, while showingOn is the one drawing the present card. They differ
    // once a new scene's view attaches with the old card still up.
    HouseAdView* view = nullptr;
    HouseAdView* showingOn = nullptr;
    HouseAdNetwork::Counts counts;
    std::vector<HouseAdNetwork::RequestSeen> requests;
};

Net& net() {
    static Net n;
    return n;
}

// Unscaled, because a card sets the time scale to 0 and delays on the scaled clock would then
// stand still.
double Now() { return engine::Time::unscaledTime; }

std::string ResponseText(const AdState& s) {
    return "house ad #" + std::to_string(s.id) + " for " + s.adUnitId + " (npa " + (s.npa.empty() ? "unset" : s.npa) +
           ")";
}

// Gives the first reason against showing, or an empty string when the ad can go up. The ad's own
// state is tested first, so an ad that is itself on screen is reported as shown already, not as
// blocked by another.
std::string WhyNot(const AdState& s) {
    if (s.destroyed) return "the ad has been destroyed";
    if (s.shown) return "the ad has been shown already";
    if (net().onScreen) return "another ad is on screen";
    if (!net().view) return "this scene has no ad view";
    return {};
}

// Even with no delay the call is only queued, not made inside the caller; it runs at the next
// DispatchPending.
void Later(std::function<void()> run, double delay = 0.0) { net().pending.push_back({Now() + delay, std::move(run)}); }

// Puts the ad's card on screen, or tells the ad why not (at the next dispatch, as a network
// would answer).
void Present(const std::shared_ptr<adnet::FullScreenAd>& ad, AdState& state,
             std::function<void(const adnet::Reward&)> onEarned) {
    const std::string why = WhyNot(state);
    if (!why.empty()) {
        // A weak pointer, so a queued failure does not keep a dropped ad alive. The raw state
        // pointer is read only after lock() succeeds, since the state dies with the ad.
        std::weak_ptr<adnet::FullScreenAd> weak = ad;
        AdState* s = &state;
        Later([weak, s, why] {
            auto held = weak.lock();
            if (!held || s->destroyed) return;
            held->OnAdFullScreenContentFailed.Raise(adnet::AdError{adnet::AdError::notReady, why});
        });
        return;
    }
    Net& n = net();
    // Set before the events go out: a handler that calls Show again gets a queued failure instead
    // of a second card.
    state.shown = true;
    n.onScreen = OnScreen{ad, &state, std::move(onEarned)};
    n.showingOn = n.view;
    if (state.kind == AdKind::interstitial)
        ++n.counts.interstitialsDisplayed;
    else
        ++n.counts.rewardedDisplayed;
    analytics::AdShown(AdKindName(state.kind));
    n.view->Show(state.kind, n.settings.rewardedVideoSeconds);
    ad->OnAdFullScreenContentOpened.Raise();
    ad->OnAdImpressionRecorded.Raise();
    // House ads earn nothing; the event still comes, as it would from any network.
    ad->OnAdPaid.Raise(adnet::AdValue{0, "USD"});
}

// Events raised after Destroy reach none of the handlers set before it, and whatever those
// handlers captured is released.
void ClearEvents(adnet::FullScreenAd& ad) {
    ad.OnAdPaid.Clear();
    ad.OnAdImpressionRecorded.Clear();
    ad.OnAdClicked.Clear();
    ad.OnAdFullScreenContentOpened.Clear();
    ad.OnAdFullScreenContentClosed.Clear();
    ad.OnAdFullScreenContentFailed.Clear();
}

// Show calls shared_from_this, which throws unless a shared_ptr owns the ad, so Load creates its
// ads with make_shared.
class HouseInterstitial final : public adnet::InterstitialAd, public std::enable_shared_from_this<HouseInterstitial> {
public:
    explicit HouseInterstitial(AdState state) : state_(std::move(state)) {}
    bool CanShowAd() const override { return WhyNot(state_).empty(); }
    void Destroy() override {
        state_.destroyed = true;
        ClearEvents(*this);
    }
    std::string GetResponseInfo() const override { return ResponseText(state_); }
    void Show() override { Present(shared_from_this(), state_, nullptr); }

private:
    AdState state_;
};

class HouseRewarded final : public adnet::RewardedAd, public std::enable_shared_from_this<HouseRewarded> {
public:
    explicit HouseRewarded(AdState state) : state_(std::move(state)) {}
    bool CanShowAd() const override { return WhyNot(state_).empty(); }
    // Looks at the ad alone: it stays true while another card is up or no view is attached, when
    // CanShowAd is false.
    bool IsLoaded() const override { return !state_.shown && !state_.destroyed; }
    void Destroy() override {
        state_.destroyed = true;
        ClearEvents(*this);
    }
    std::string GetResponseInfo() const override { return ResponseText(state_); }
    void Show(std::function<void(const adnet::Reward&)> onUserEarnedReward) override {
        Present(shared_from_this(), state_, std::move(onUserEarnedReward));
    }

private:
    AdState state_;
};

// Notes the request, and decides now whether it fills: a switch of the settings afterwards
// changes the next loads, not the ones on their way.
template <class Ad, class Done>
void Load(AdKind kind, const std::string& adUnitId, const adnet::AdRequest& request, Done done) {
    Net& n = net();
    // Asked through settings() rather than read from n, so that a first load with nothing
    // configured reads the file.
    const AdSettings& s = HouseAdNetwork::Instance().settings();
    const std::string npa = request.Extra("npa");
    n.requests.push_back({kind, adUnitId, npa});
    if (n.requests.size() > HouseAdNetwork::kRequestsKept) n.requests.erase(n.requests.begin());
    engine::Log::Info(std::string("Ads: house network: ") + AdKindName(kind) + " request for " + adUnitId +
                      ", npa=" + (npa.empty() ? "unset" : npa));

    // The first matching reason wins, so an uninitialised network answers notReady even for an
    // empty ad unit id. A refused request still takes an id and waits out the same delay as a
    // filled one.
    std::optional<adnet::AdError> error;
    if (!n.initialized)
        error = adnet::AdError{adnet::AdError::notReady, "the ad network has not been initialised"};
    else if (adUnitId.empty())
        error = adnet::AdError{adnet::AdError::invalidRequest, "no ad unit id"};
    else if (!(kind == AdKind::interstitial ? s.interstitialAvailable : s.rewardedVideoAvailable))
        error = adnet::AdError{adnet::AdError::noFill, "no fill for " + adUnitId};
    AdState state{kind, n.nextId++, adUnitId, npa};
    Later(
        [error, state, done] {
            // The error pointer leads into this queued call, so done must copy what it wants to
            // keep.
            if (error) return done(nullptr, &*error);
            done(std::make_shared<Ad>(state), nullptr);
        },
        double(s.loadDelaySeconds));
}

}  // namespace

namespace adnet {
namespace {
std::unique_ptr<AdNetwork>& Installed() {
    static std::unique_ptr<AdNetwork> n;
    return n;
}
}  // namespace

AdNetwork& Network() {
    if (auto& n = Installed()) return *n;
    return HouseAdNetwork::Instance();
}

// Passing null goes back to the house network. The network installed before is destroyed here, so
// a reference to it from an earlier Network() call must not be used again.
void UseNetwork(std::unique_ptr<AdNetwork> network) { Installed() = std::move(network); }
}  // namespace adnet

HouseAdNetwork& HouseAdNetwork::Instance() {
    static HouseAdNetwork instance;
    return instance;
}

void HouseAdNetwork::Configure(const AdSettings& settings) {
    net().settings = settings;
    net().configured = true;
}

const AdSettings& HouseAdNetwork::settings() {
    if (!net().configured) Configure(LoadAdSettings());
    return net().settings;
}

void HouseAdNetwork::SetFill(AdKind kind, bool fill) {
    settings();  // the file's values first, so this switch is not undone by a later read
    (kind == AdKind::interstitial ? net().settings.interstitialAvailable : net().settings.rewardedVideoAvailable) =
        fill;
    engine::Log::Info(std::string("Ads: house network: ") + AdKindName(kind) + " loads now " +
                      (fill ? "fill" : "come back with no fill"));
}

// Calls onComplete before returning, on repeated calls too; only the log line is limited to the
// first.
void HouseAdNetwork::Initialize(std::function<void()> onComplete) {
    settings();
    if (!net().initialized) engine::Log::Info("Ads: house ad network initialised");
    net().initialized = true;
    if (onComplete) onComplete();
}

bool HouseAdNetwork::IsInitialized() const { return net().initialized; }

void HouseAdNetwork::LoadInterstitial(const std::string& adUnitId, const adnet::AdRequest& request,
                                      adnet::InterstitialLoaded done) {
    Load<HouseInterstitial>(AdKind::interstitial, adUnitId, request, std::move(done));
}

void HouseAdNetwork::LoadRewarded(const std::string& adUnitId, const adnet::AdRequest& request,
                                  adnet::RewardedLoaded done) {
    Load<HouseRewarded>(AdKind::rewarded, adUnitId, request, std::move(done));
}

void HouseAdNetwork::DispatchPending() {
    Net& n = net();
    const double now = Now();
    // Due calls are moved out before they run, because they may add to pending and invalidate its
    // iterators. They run in queue order, not by due time: at 10.0, entries due at 9.9, 10.5 and
    // 9.7 leave 10.5 waiting and run 9.9, then 9.7.
    std::vector<Pending> due;
    auto split =
        std::stable_partition(n.pending.begin(), n.pending.end(), [now](const Pending& p) { return p.dueAt > now; });
    std::move(split, n.pending.end(), std::back_inserter(due));
    n.pending.erase(split, n.pending.end());
    // Answers may ask for more; those wait for the next dispatch.
    for (Pending& p : due) p.run();
}

std::optional<AdKind> HouseAdNetwork::Showing() const {
    if (!net().onScreen) return std::nullopt;
    return net().onScreen->state->kind;
}

HouseAdNetwork::Counts HouseAdNetwork::counts() const { return net().counts; }

const std::vector<HouseAdNetwork::RequestSeen>& HouseAdNetwork::requests() const { return net().requests; }

void HouseAdNetwork::AttachView(HouseAdView* view) {
    if (view) net().view = view;
}

void HouseAdNetwork::DetachView(HouseAdView* view) {
    Net& n = net();
    if (!view) return;
    // Cleared only if still current: the next scene's view may have attached before this one goes.
    if (n.view == view) n.view = nullptr;
    if (n.showingOn != view || !n.onScreen) return;
    OnScreen gone = std::move(*n.onScreen);
    n.onScreen.reset();
    n.showingOn = nullptr;
    // The captured copy keeps the ad alive until the dispatch. The reward callback is not called
    // on this path, however far the video had got.
    Later([gone] {
        if (!gone.state->destroyed) gone.ad->OnAdFullScreenContentClosed.Raise();
    });
}

void HouseAdNetwork::ViewClosed(AdKind kind, bool completed) {
    Net& n = net();
    if (!n.onScreen || n.onScreen->state->kind != kind) {
        engine::Log::Warning(std::string("Ads: the ") + AdKindName(kind) + " card closed but no such ad was on screen");
        return;
    }
    const OnScreen closed = std::move(*n.onScreen);  // holds the ad while its handlers run
    // Emptied before the handlers run, so they can show another ad at once; emptying it afterwards
    // would wipe out that new card.
    n.onScreen.reset();
    n.showingOn = nullptr;
    const bool earned = kind == AdKind::rewarded && completed;
    // Counted even when the ad was destroyed under its card, though neither the reward nor the
    // closed event goes out then.
    if (earned) ++n.counts.rewardedCompleted;
    if (closed.state->destroyed) return;
    if (earned && closed.onEarned) closed.onEarned(adnet::Reward{"house", 1.0});
    // The reward may have destroyed the ad (or left the scene); its closed event goes with it.
    if (!closed.state->destroyed) closed.ad->OnAdFullScreenContentClosed.Raise();
}

// Assigns over the same object, so references into it stay valid but see the fresh values. Counts
// and noted requests are emptied too, and ids start again from 1.
void HouseAdNetwork::Reset() { net() = Net{}; }
