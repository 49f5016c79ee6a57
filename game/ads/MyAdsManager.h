#pragma once
#include <string>

#include "engine/core/Object.h"

class UIManager;

// The HUD's way to ads: it asks the ad layer for an interstitial or a rewarded video and, when
// a video has been watched to the end, pays out the reward of the type last asked for.
class MyAdsManager : public engine::Component {
public:
    std::string _type;               // reward type of the latest rewarded request
    UIManager* uiManager = nullptr;  // wired in the scene; looked up when not

    // What this scene has asked the ad layer for (the state dump's `ads`).
    int interstitialsShown = 0;
    int rewardedShown = 0;

    void Awake() override;
    void OnDestroy() override;
    void DumpState(nlohmann::json& dump) const override;

    void ShowIntAds();
    // `type` is "time", "x2" or "diamond".
    void ShowRewardedAds(const std::string& type);
    // From the ad layer: true when the video was watched to the end.
    void VideoComplete(bool completed);

protected:
    // The HUD's three payouts, written once at the bottom of the .cpp; virtual so that a test
    // can stand in for the HUD.
    virtual void GetReward();
    virtual void AdsWatchedForx2();
    virtual void AdsWatchedFor50Seconds();

private:
    void FindUiManager();
    bool HasUiManager(const char* reward) const;
};
