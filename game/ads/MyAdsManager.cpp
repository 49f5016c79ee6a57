#include "game/ads/MyAdsManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/ads/AdMediation.h"
#include "game/ads/Analytics.h"

void MyAdsManager::Awake() {
    if (!uiManager) engine::Log::Error("MyAdsManager: no HUD wired; a watched video pays nothing");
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
    if (!uiManager) return;
    if (_type == "diamond")
        uiManager->GetReward();
    else if (_type == "x2")
        uiManager->AdsWatchedForx2();
    else if (_type == "time")
        uiManager->AdsWatchedFor50Seconds();
    else
        return;
    analytics::AdRewarded(_type);
}
