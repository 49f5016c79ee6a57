#include "game/ads/MyAdsManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/ads/AdMediation.h"
#include "game/ads/Analytics.h"

#include "game/round/UIManager.h"

void MyAdsManager::Awake() {
    if (!uiManager) FindUiManager();
}

// A video still playing when the scene goes must not pay out into a destroyed HUD.
void MyAdsManager::OnDestroy() { AdMediation::Forget(this); }

void MyAdsManager::DumpState(nlohmann::json& dump) const {
    nlohmann::json& ads = dump["ads"];
    ads["interstitialsShown"] = interstitialsShown;
    ads["rewardedShown"] = rewardedShown;
    ads["lastRewardType"] = _type;
}

void MyAdsManager::ShowIntAds() {
    ++interstitialsShown;
    AdMediation::ShowInterstitial();
}

void MyAdsManager::ShowRewardedAds(const std::string& type) {
    _type = type;
    ++rewardedShown;
    auto done = [this](bool completed) { VideoComplete(completed); };
    AdMediation::ShowRewardedVideo(done, this);
}

// A new request overwrites `_type`, so a completion always pays the latest request's reward.
void MyAdsManager::VideoComplete(bool completed) {
    engine::Log::Info("a1");
    if (!completed) return;
    engine::Log::Info("a2");
    if (_type == "diamond") GetReward();
    else if (_type == "x2") AdsWatchedForx2();
    else if (_type == "time") AdsWatchedFor50Seconds();
    else return;
    analytics::AdRewarded(_type);
}

// ---- calls out to the HUD --------------------------------------------------------------------

void MyAdsManager::FindUiManager() {
    uiManager = scene().FindObjectOfType<UIManager>(true);
}

bool MyAdsManager::HasUiManager(const char* reward) const {
    if (uiManager) return true;
    engine::Log::Warning(std::string("MyAdsManager: no HUD to pay the \"") + reward + "\" reward to");
    return false;
}

void MyAdsManager::GetReward() {
    if (HasUiManager("diamond")) uiManager->GetReward();
}

void MyAdsManager::AdsWatchedForx2() {
    if (HasUiManager("x2")) uiManager->AdsWatchedForx2();
}

void MyAdsManager::AdsWatchedFor50Seconds() {
    if (HasUiManager("time")) uiManager->AdsWatchedFor50Seconds();
}
