#pragma once
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "game/ads/AdNetwork.h"
#include "game/ads/AdSettings.h"
#include "game/ads/MyAdsManager.h"

// Keeps one rewarded video of the ad network loaded, requested with the player's saved
// personalisation choice, and pays a watched one out through the HUD's reward operations by
// type ("diamond", "x2", "time"), like MyAdsManager. The HUD shows its videos through
// MyAdsManager; this is the direct path to the network.
class Rewarded : public engine::Component {
public:
    RewardReceiver* uiManager = nullptr;            // the HUD; wired with the scene, required for a payout
    std::string _adUnitId;                          // a setting: ads.json's rewarded unit
    std::shared_ptr<adnet::RewardedAd> rewardedAd;  // the ad held, or none
    bool isRewardedReady = false;                   // each frame: an ad is held and loaded

    void Awake() override;
    // First activation: initialise the network, then load.
    void Start() override;
    // The network's answers, a due retry, then isRewardedReady.
    void Update() override;
    void OnDestroy() override;
    void DumpState(nlohmann::json& dump) const override;

    void LoadRewardedAd();
    // With a loaded ad: attach the reload handlers, then show it.
    void Rewarded_Show(const std::string& type, int amount);
    // With a loaded ad: show it without attaching handlers (no reload after it).
    void Rewarded_Show_Double(const std::string& type, int amount);
    // Shows the held ad if the network says it can; a watched one pays `type` out. `amount`
    // is not used: each reward's size is the HUD's.
    void ShowRewardedAd(const std::string& type, int amount);
    void RegisterEventHandlers(adnet::RewardedAd& ad);

    bool initialised() const { return initialised_; }

private:
    void OnLoaded(std::shared_ptr<adnet::RewardedAd> ad, const adnet::AdError* error);
    void PayOut(const std::string& type);

    bool initialised_ = false;
    bool loading_ = false;
    LoadRetry retry_;
    int generation_ = 0;
    std::shared_ptr<Rewarded*> self_ = std::make_shared<Rewarded*>(this);
};
