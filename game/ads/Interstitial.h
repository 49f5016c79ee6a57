#pragma once
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "game/ads/AdNetwork.h"
#include "game/ads/AdSettings.h"

// Keeps one interstitial of the ad network loaded, requested with the player's saved
// personalisation choice. The HUD shows its ads through MyAdsManager; this is the direct path
// to the network, and it can show its own ad with Show_Interstital.
class Interstitial : public engine::Component {
public:
    std::string _adUnitId;                                  // a setting: ads.json's interstitial unit
    std::shared_ptr<adnet::InterstitialAd> interstitialAd;  // the ad held, or none
    bool isAdsReady = false;  // true after a load that filled, false after one that failed

    void Awake() override;
    // First activation: initialise the network, then load.
    void Start() override;
    // Hands out the network's answers, and tries a failed load again once its wait is over.
    void Update() override;
    void OnDestroy() override;
    void DumpState(nlohmann::json& dump) const override;

    void LoadInterstitialAd();
    // Shows the held ad if the network says it can be shown; otherwise nothing.
    void Show_Interstital();
    // Closing or failing to open the ad loads the next one. Attached to every ad as it loads.
    void RegisterReloadHandler(adnet::InterstitialAd& ad);

    bool initialised() const { return initialised_; }

private:
    void OnLoaded(std::shared_ptr<adnet::InterstitialAd> ad, const adnet::AdError* error);

    bool initialised_ = false;
    bool loading_ = false;
    LoadRetry retry_;
    int generation_ = 0;
    // Callbacks from the network check it is still alive before reaching this object.
    std::shared_ptr<Interstitial*> self_ = std::make_shared<Interstitial*>(this);
};
