#include "game/ads/AdMediation.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/KeyValueStore.h"
#include "game/ads/AdNetwork.h"
#include "game/ads/HouseAdNetwork.h"

namespace {

enum class Load { none, loading, ready, empty };

struct Slot {
    Load load = Load::none;
    std::shared_ptr<adnet::InterstitialAd> interstitial;
    std::shared_ptr<adnet::RewardedAd> rewarded;
    LoadRetry retry;
    int generation = 0;  // answers to an older load than this are stale
};

struct Layer {
    bool initialized = false;
    bool networkReady = false;
    AdSettings settings;
    Slot interstitial, rewarded;
    std::optional<AdKind> showing;
    std::shared_ptr<adnet::FullScreenAd> showingAd;
    bool earned = false;
    AdMediation::Completion completion;
    const void* completionOwner = nullptr;
    std::optional<bool> consent;
    bool heldBackNoted = false;
};

Layer& layer() {
    static Layer l;
    return l;
}

// Answers that come back after a Reset belong to a layer that is gone.
int& epoch() {
    static int e = 0;
    return e;
}

Slot& SlotOf(AdKind kind) { return kind == AdKind::interstitial ? layer().interstitial : layer().rewarded; }

double Now() { return engine::Time::unscaledTime; }

// The consent a request would carry now: the one given this run, else the player's saved
// answer (a package keeps its record across runs; ours takes it up from the saved data),
// else none yet.
std::optional<bool> ConsentForRequest() {
    Layer& l = layer();
    if (!l.consent && engine::Prefs::HasKey("npa")) {
        l.consent = engine::Prefs::GetString("npa") != "1";
        engine::Log::Info(std::string("Ads: personalised ads ") + (*l.consent ? "allowed" : "not allowed") +
                          " (the player's saved answer)");
    }
    return l.consent;
}

void Answer(AdKind kind, std::shared_ptr<adnet::FullScreenAd> ad, const adnet::AdError* error);

void StartLoad(AdKind kind) {
    Layer& l = layer();
    Slot& slot = SlotOf(kind);
    if (!l.initialized || !l.networkReady) return;
    const std::optional<bool> consent = ConsentForRequest();
    if (!consent) {
        if (!l.heldBackNoted) engine::Log::Info("Ads: loads wait for the player's consent");
        l.heldBackNoted = true;
        slot.load = Load::none;
        return;
    }
    slot.load = Load::loading;
    const int generation = ++slot.generation;
    const int era = epoch();
    const bool interstitial = kind == AdKind::interstitial;
    engine::Log::Info(interstitial ? "Loading the interstitial ad." : "Loading the rewarded ad.");
    adnet::AdRequest request;
    request.AddExtra("npa", *consent ? "0" : "1");
    auto fresh = [kind, generation, era](const std::shared_ptr<adnet::FullScreenAd>& ad) {
        if (era == epoch() && SlotOf(kind).generation == generation) return true;
        if (ad) ad->Destroy();
        return false;
    };
    if (interstitial) {
        adnet::Network().LoadInterstitial(
            l.settings.interstitialAdUnitId, request,
            [kind, fresh](std::shared_ptr<adnet::InterstitialAd> ad, const adnet::AdError* e) {
                if (fresh(ad)) Answer(kind, ad, e);
            });
    } else {
        adnet::Network().LoadRewarded(l.settings.rewardedAdUnitId, request,
                                      [kind, fresh](std::shared_ptr<adnet::RewardedAd> ad, const adnet::AdError* e) {
                                          if (fresh(ad)) Answer(kind, ad, e);
                                      });
    }
}

void Answer(AdKind kind, std::shared_ptr<adnet::FullScreenAd> ad, const adnet::AdError* error) {
    Slot& slot = SlotOf(kind);
    const bool interstitial = kind == AdKind::interstitial;
    if (ad && !error) {
        slot.load = Load::ready;
        slot.retry.Filled();
        if (interstitial)
            slot.interstitial = std::static_pointer_cast<adnet::InterstitialAd>(ad);
        else
            slot.rewarded = std::static_pointer_cast<adnet::RewardedAd>(ad);
        engine::Log::Info(std::string(interstitial ? "Interstitial" : "Rewarded") +
                          " ad loaded with response : " + ad->GetResponseInfo());
        return;
    }
    if (ad) ad->Destroy();
    slot.load = Load::empty;
    engine::Log::Error(std::string(interstitial ? "interstitial" : "Rewarded") +
                       " ad failed to load an ad with error : " + (error ? error->message : "no ad"));
    const float wait = slot.retry.Failed(Now());
    engine::Log::Info(std::string("Ads: the ") + AdKindName(kind) + " load is tried again in " +
                      std::to_string(int(wait)) + " s");
}

// Every slot that should hold an ad and has none, or whose retry is due, starts a load.
void LoadWhatIsMissing() {
    Layer& l = layer();
    if (!l.initialized || !l.networkReady) return;
    for (AdKind kind : {AdKind::interstitial, AdKind::rewarded}) {
        Slot& slot = SlotOf(kind);
        const bool missing = slot.load == Load::none && l.showing != kind;
        const bool retry = slot.load == Load::empty && slot.retry.Due(Now());
        if (missing || retry) StartLoad(kind);
    }
}

bool Ready(AdKind kind) {
    AdMediation::Poll();
    return SlotOf(kind).load == Load::ready;
}

// Why an ad cannot go on screen now, or empty when it can.
std::string Obstacle(AdKind kind) {
    Layer& l = layer();
    AdMediation::Poll();  // an ad whose scene went may still owe its closed event
    if (!l.initialized) return "the ad layer has not been initialised";
    if (AdMediation::IsShowing()) return "another ad is on screen";
    if (!Ready(kind)) return std::string("no ") + AdKindName(kind) + " ad is loaded";
    const Slot& slot = SlotOf(kind);
    const bool canShow = kind == AdKind::interstitial ? slot.interstitial->CanShowAd() : slot.rewarded->CanShowAd();
    if (!canShow) return "the network cannot put it on screen now (is there an ad view in this scene?)";
    return {};
}

// The shown ad has gone: a fresh one is loaded and whoever asked hears how it went.
void EndShow(AdKind kind, bool completed) {
    Layer& l = layer();
    if (l.showing != kind) return;
    l.showing.reset();
    if (l.showingAd) l.showingAd->Destroy();
    l.showingAd.reset();
    AdMediation::Completion done = std::move(l.completion);
    l.completion = nullptr;
    l.completionOwner = nullptr;
    if (kind == AdKind::interstitial) engine::Log::Info("Interstitial Ad full screen content closed.");
    StartLoad(kind);
    AdMediation::OnAdClosed.Raise();
    // Last, because the reward may show another ad or leave the scene.
    if (done) done(completed);
}

void Display(AdKind kind) {
    Layer& l = layer();
    Slot& slot = SlotOf(kind);
    slot.load = Load::none;  // a shown ad is used up
    l.showing = kind;
    l.earned = false;
    const int era = epoch();
    auto closed = [kind, era] {
        if (era == epoch()) EndShow(kind, kind == AdKind::rewarded && layer().earned);
    };
    auto failed = [kind, era](const adnet::AdError& e) {
        if (era != epoch()) return;
        engine::Log::Error(std::string("Ads: the ") + AdKindName(kind) + " ad failed to open: " + e.message);
        EndShow(kind, false);
    };
    if (kind == AdKind::interstitial) {
        auto ad = std::move(slot.interstitial);
        l.showingAd = ad;
        ad->OnAdFullScreenContentClosed.Add(closed);
        ad->OnAdFullScreenContentFailed.Add(failed);
        ad->Show();
    } else {
        auto ad = std::move(slot.rewarded);
        l.showingAd = ad;
        ad->OnAdFullScreenContentClosed.Add(closed);
        ad->OnAdFullScreenContentFailed.Add(failed);
        ad->Show([era](const adnet::Reward&) {
            if (era == epoch()) layer().earned = true;
        });
    }
    // Unless opening it failed at once and the show has ended already.
    if (l.showing == kind) AdMediation::OnAdShown.Raise();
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

}  // namespace

void AdMediation::Initialize() {
    if (layer().initialized) return;
    Initialize(HouseAdNetwork::Instance().settings());
}

void AdMediation::Initialize(const AdSettings& settings) {
    Layer& l = layer();
    if (l.initialized) return;
    l.initialized = true;
    l.settings = settings;
    HouseAdNetwork::Instance().Configure(settings);
    engine::Log::Info("Ads: house ad layer initialised");
    const int era = epoch();
    adnet::Network().Initialize([era] {
        if (era != epoch()) return;
        layer().networkReady = true;
        LoadWhatIsMissing();
    });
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
    LoadWhatIsMissing();  // loads held back for this answer go now
}

std::optional<bool> AdMediation::UserConsent() { return layer().consent; }

// The house network knows what is on its view right now, including an ad whose scene has just
// gone (ours hears of that at the next dispatch); of another network only our own show is known.
bool AdMediation::IsShowing() {
    HouseAdNetwork& house = HouseAdNetwork::Instance();
    if (&adnet::Network() == &house) return house.IsShowing();
    return layer().showing.has_value();
}

AdMediation::Counts AdMediation::counts() {
    const HouseAdNetwork::Counts c = HouseAdNetwork::Instance().counts();
    return {c.interstitialsDisplayed, c.rewardedDisplayed, c.rewardedCompleted};
}

const AdSettings& AdMediation::settings() { return layer().settings; }

void AdMediation::DumpState(nlohmann::json& dump) {
    Layer& l = layer();
    Poll();
    nlohmann::json& ads = dump["ads"];
    ads["initialized"] = l.initialized;
    ads["interstitialLoad"] = LoadName(l.interstitial.load);
    ads["rewardedLoad"] = LoadName(l.rewarded.load);
    ads["rewardedAvailable"] = l.rewarded.load == Load::ready;
    ads["consent"] = l.consent ? nlohmann::json(*l.consent) : nlohmann::json(nullptr);
}

void AdMediation::Reset() {
    ++epoch();
    layer() = Layer{};
    HouseAdNetwork::Instance().Reset();
}

// Missing loads go out first, so that a network answering at once (a delay of 0) has its
// answer in by the end of the same call.
void AdMediation::Poll() {
    LoadWhatIsMissing();
    adnet::Network().DispatchPending();
}
