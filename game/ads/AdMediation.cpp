#include "game/ads/AdMediation.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/ads/HouseAdView.h"

namespace {

using AdKind = AdMediation::AdKind;

enum class Load { none, loading, ready, empty };

struct Slot {
    Load load = Load::none;
    double readyAt = 0.0;  // unscaled time the load answers
};

struct Layer {
    bool initialized = false;
    AdSettings settings;
    Slot interstitial, rewarded;
    HouseAdView* view = nullptr;
    HouseAdView* showingOn = nullptr;
    std::optional<AdKind> showing;
    AdMediation::Completion completion;
    const void* completionOwner = nullptr;
    std::optional<bool> consent;
    AdMediation::Counts counts;
};

Layer& layer() {
    static Layer l;
    return l;
}

Slot& SlotOf(AdKind kind) { return kind == AdKind::interstitial ? layer().interstitial : layer().rewarded; }

const char* KindName(AdKind kind) { return kind == AdKind::interstitial ? "interstitial" : "rewarded"; }

void StartLoad(AdKind kind) {
    Slot& slot = SlotOf(kind);
    slot.load = Load::loading;
    slot.readyAt = engine::Time::unscaledTime + double(layer().settings.loadDelaySeconds);
    engine::Log::Info(kind == AdKind::interstitial ? "Loading the interstitial ad." : "Loading the rewarded ad.");
}

// The load answers: an ad, or no fill when the settings say the inventory is empty. A failed
// load is not retried; the next Initialize of a fresh run tries again.
void Answer(AdKind kind) {
    const AdSettings& s = layer().settings;
    const bool interstitial = kind == AdKind::interstitial;
    const std::string& unit = interstitial ? s.interstitialAdUnitId : s.rewardedAdUnitId;
    const bool filled = interstitial ? s.interstitialAvailable : s.rewardedVideoAvailable;
    Slot& slot = SlotOf(kind);
    if (filled) {
        slot.load = Load::ready;
        engine::Log::Info(std::string(interstitial ? "Interstitial" : "Rewarded") +
                          " ad loaded with response : house ad for " + unit);
    } else {
        slot.load = Load::empty;
        engine::Log::Error(std::string(interstitial ? "interstitial" : "Rewarded") +
                           " ad failed to load an ad with error : no fill for " + unit);
    }
}

bool Ready(AdKind kind) {
    AdMediation::Poll();
    return SlotOf(kind).load == Load::ready;
}

// Why an ad cannot go on screen now, or empty when it can.
std::string Obstacle(AdKind kind) {
    Layer& l = layer();
    if (!l.initialized) return "the ad layer has not been initialised";
    if (l.showing) return "another ad is on screen";
    if (!Ready(kind)) return std::string("no ") + KindName(kind) + " ad is loaded";
    if (!l.view) return "this scene has no ad view";
    return {};
}

void Display(AdKind kind) {
    Layer& l = layer();
    SlotOf(kind).load = Load::none;  // a shown ad is used up
    l.showing = kind;
    l.showingOn = l.view;
    if (kind == AdKind::interstitial) ++l.counts.interstitialsDisplayed;
    else ++l.counts.rewardedDisplayed;
    l.view->Show(kind, l.settings.rewardedVideoSeconds);
    AdMediation::OnAdShown.Raise();
}

const char* LoadName(Load load) {
    switch (load) {
        case Load::none: return "none";
        case Load::loading: return "loading";
        case Load::ready: return "ready";
        case Load::empty: return "empty";
    }
    return "none";
}

} // namespace

void AdMediation::Initialize() {
    if (layer().initialized) return;
    Initialize(LoadAdSettings());
}

void AdMediation::Initialize(const AdSettings& settings) {
    Layer& l = layer();
    if (l.initialized) return;
    l.initialized = true;
    l.settings = settings;
    engine::Log::Info("Ads: house ad layer initialised");
    StartLoad(AdKind::interstitial);
    StartLoad(AdKind::rewarded);
}

bool AdMediation::IsInitialized() { return layer().initialized; }

bool AdMediation::IsRewardedVideoAvailable() { return Ready(AdKind::rewarded); }

bool AdMediation::IsInterstitialReady() { return Ready(AdKind::interstitial); }

void AdMediation::ShowInterstitial() {
    const std::string obstacle = Obstacle(AdKind::interstitial);
    if (!obstacle.empty()) {
        engine::Log::Info("Ads: no interstitial shown: " + obstacle);
        return;
    }
    Display(AdKind::interstitial);
}

void AdMediation::ShowRewardedVideo(Completion onComplete, const void* owner) {
    const std::string obstacle = Obstacle(AdKind::rewarded);
    if (!obstacle.empty()) {
        engine::Log::Info("Ads: no rewarded video shown: " + obstacle);
        if (onComplete) onComplete(false);
        return;
    }
    Layer& l = layer();
    l.completion = std::move(onComplete);
    l.completionOwner = owner;
    Display(AdKind::rewarded);
}

void AdMediation::Forget(const void* owner) {
    Layer& l = layer();
    if (owner && l.completionOwner == owner) {
        l.completion = nullptr;
        l.completionOwner = nullptr;
    }
}

void AdMediation::SetUserConsent(bool consent) {
    layer().consent = consent;
    engine::Log::Info(std::string("Ads: personalised ads ") + (consent ? "allowed" : "not allowed"));
}

std::optional<bool> AdMediation::UserConsent() { return layer().consent; }

bool AdMediation::IsShowing() { return layer().showing.has_value(); }

AdMediation::Counts AdMediation::counts() { return layer().counts; }

const AdSettings& AdMediation::settings() { return layer().settings; }

void AdMediation::DumpState(nlohmann::json& dump) {
    Layer& l = layer();
    Poll();
    nlohmann::json& ads = dump["ads"];
    ads["initialized"] = l.initialized;
    ads["showing"] = l.showing ? nlohmann::json(KindName(*l.showing)) : nlohmann::json(nullptr);
    ads["interstitialLoad"] = LoadName(l.interstitial.load);
    ads["rewardedLoad"] = LoadName(l.rewarded.load);
    ads["rewardedAvailable"] = l.rewarded.load == Load::ready;
    ads["consent"] = l.consent ? nlohmann::json(*l.consent) : nlohmann::json(nullptr);
    ads["interstitialsDisplayed"] = l.counts.interstitialsDisplayed;
    ads["rewardedDisplayed"] = l.counts.rewardedDisplayed;
    ads["rewardedCompleted"] = l.counts.rewardedCompleted;
}

void AdMediation::Reset() { layer() = Layer{}; }

void AdMediation::AttachView(HouseAdView* view) {
    if (view) layer().view = view;
}

// A view goes with its scene. An ad it was showing is over: its completion is dropped, since
// whoever asked for it has gone with the same scene, and a fresh ad is loaded for the next one.
void AdMediation::DetachView(HouseAdView* view) {
    Layer& l = layer();
    if (!view) return;
    if (l.view == view) l.view = nullptr;
    if (l.showingOn != view || !l.showing) return;
    const AdKind kind = *l.showing;
    l.showing.reset();
    l.showingOn = nullptr;
    l.completion = nullptr;
    l.completionOwner = nullptr;
    if (l.initialized) StartLoad(kind);
    AdMediation::OnAdClosed.Raise();
}

void AdMediation::Poll() {
    for (AdKind kind : {AdKind::interstitial, AdKind::rewarded}) {
        Slot& slot = SlotOf(kind);
        if (slot.load == Load::loading && engine::Time::unscaledTime >= slot.readyAt) Answer(kind);
    }
}

void AdMediation::ViewClosed(AdKind kind, bool completed) {
    Layer& l = layer();
    if (!l.showing || *l.showing != kind) {
        engine::Log::Warning(std::string("Ads: the ") + KindName(kind) + " card closed but no such ad was on screen");
        return;
    }
    l.showing.reset();
    l.showingOn = nullptr;
    Completion done = std::move(l.completion);
    l.completion = nullptr;
    l.completionOwner = nullptr;
    if (kind == AdKind::interstitial) engine::Log::Info("Interstitial Ad full screen content closed.");
    else if (completed) ++l.counts.rewardedCompleted;
    StartLoad(kind);
    AdMediation::OnAdClosed.Raise();
    // Last, because the reward may show another ad or leave the scene.
    if (done) done(completed);
}
