/*
 * Keeps one rewarded video loaded and turns a watched one into a HUD reward. Start() initialises
 * the network, whose callback makes the first LoadRewardedAd(); OnLoaded() then stores the ad or
 * books a retry, which Update() carries out when due. Showing leads to PayOut() through the reward
 * callback, and the close or failure handlers load the next ad. Callbacks that reach the component
 * go through a weak pointer to self_, so one that arrives after OnDestroy() does nothing.
 */
#include "game/ads/Rewarded.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/ads/AdPlacementRequests.h"
#include "game/ads/Analytics.h"
#include "game/ads/HouseAdNetwork.h"

void Rewarded::Awake() {
    if (_adUnitId.empty()) _adUnitId = HouseAdNetwork::Instance().settings().rewardedAdUnitId;
    if (!uiManager) engine::Log::Error("Rewarded: no HUD wired; a watched video pays nothing");
}

void Rewarded::Start() {
    std::weak_ptr<Rewarded*> alive = self_;
    adnet::Network().Initialize([alive] {
        if (auto self = alive.lock()) {
            (*self)->initialised_ = true;
            (*self)->LoadRewardedAd();
        }
    });
}

void Rewarded::Update() {
    adnet::Network().DispatchPending();
    // loading_ keeps a second request from starting while one is under way, and a held ad, even
    // one already shown, also blocks the retry.
    if (initialised_ && !loading_ && !rewardedAd && retry_.Due(engine::Time::unscaledTime)) LoadRewardedAd();
    isRewardedReady = rewardedAd && rewardedAd->IsLoaded();
}

void Rewarded::OnDestroy() {
    // self_ goes first, so a callback run during Destroy() already finds the component gone.
    self_.reset();
    if (rewardedAd) rewardedAd->Destroy();
    rewardedAd.reset();
}

void Rewarded::DumpState(nlohmann::json& dump) const { dump["adnet"]["isRewardedReady"] = isRewardedReady; }

void Rewarded::LoadRewardedAd() {
    if (rewardedAd) {
        rewardedAd->Destroy();
        rewardedAd.reset();
    }
    const adnet::AdRequest request = BuildPlacementRequest();
    NotePlacementRequest(AdKind::rewarded, request);
    loading_ = true;
    // Each request takes its own number. If a second load starts while request 1 is open,
    // generation_ becomes 2, and the answer carrying 1 is destroyed without clearing loading_,
    // which now belongs to request 2.
    const int generation = ++generation_;
    std::weak_ptr<Rewarded*> alive = self_;
    adnet::Network().LoadRewarded(_adUnitId, request,
                                  [alive, generation](std::shared_ptr<adnet::RewardedAd> ad, const adnet::AdError* e) {
                                      auto self = alive.lock();
                                      if (!self || (*self)->generation_ != generation) {
                                          if (ad) ad->Destroy();
                                          return;
                                      }
                                      (*self)->OnLoaded(std::move(ad), e);
                                  });
}

void Rewarded::OnLoaded(std::shared_ptr<adnet::RewardedAd> ad, const adnet::AdError* error) {
    // Cleared on failure too, otherwise Update() would never start the retry.
    loading_ = false;
    if (error || !ad) {
        if (ad) ad->Destroy();
        engine::Log::Error("Rewarded ad failed to load an ad with error : " +
                           (error ? error->message : std::string("no ad")));
        const float wait = retry_.Failed(engine::Time::unscaledTime);
        engine::Log::Info("Ads: the rewarded component tries again in " + std::to_string(int(wait)) + " s");
        return;
    }
    engine::Log::Info("Rewarded ad loaded with response : " + ad->GetResponseInfo());
    retry_.Filled();
    rewardedAd = std::move(ad);
}

void Rewarded::Rewarded_Show(const std::string& type, int amount) {
    if (!rewardedAd || !rewardedAd->IsLoaded()) return;
    RegisterEventHandlers(*rewardedAd);
    ShowRewardedAd(type, amount);
}

void Rewarded::Rewarded_Show_Double(const std::string& type, int amount) {
    if (!rewardedAd || !rewardedAd->IsLoaded()) return;
    ShowRewardedAd(type, amount);
}

void Rewarded::ShowRewardedAd(const std::string& type, int /*amount*/) {
    // A second check, since this method is public and can be called without the IsLoaded() test of
    // the two callers above.
    if (!rewardedAd || !rewardedAd->CanShowAd()) return;
    std::weak_ptr<Rewarded*> alive = self_;
    rewardedAd->Show([alive, type](const adnet::Reward&) {
        if (auto self = alive.lock()) (*self)->PayOut(type);
    });
}

void Rewarded::RegisterEventHandlers(adnet::RewardedAd& ad) {
    ad.OnAdPaid.Add([](const adnet::AdValue&) {});
    ad.OnAdImpressionRecorded.Add([] {});
    ad.OnAdClicked.Add([] {});
    ad.OnAdFullScreenContentOpened.Add([] {});
    std::weak_ptr<Rewarded*> alive = self_;
    ad.OnAdFullScreenContentClosed.Add([alive] {
        if (auto self = alive.lock()) (*self)->LoadRewardedAd();
    });
    ad.OnAdFullScreenContentFailed.Add([alive](const adnet::AdError&) {
        if (auto self = alive.lock()) (*self)->LoadRewardedAd();
    });
}

// The same selection as MyAdsManager::VideoComplete: any other type pays nothing.
void Rewarded::PayOut(const std::string& type) {
    // Without a HUD nothing is paid, and nothing is reported to analytics either.
    if (!uiManager) return;
    if (type == "diamond")
        uiManager->GetReward();
    else if (type == "x2")
        uiManager->AdsWatchedForx2();
    else if (type == "time")
        uiManager->AdsWatchedFor50Seconds();
    else
        return;
    // Reached only after one of the three known types has been paid.
    analytics::AdRewarded(type);
}
