#pragma once
#include <string>

#include "engine/core/Object.h"

// Who is paid when a rewarded video has been watched to the end: the HUD. Owned here, so the ad
// facade never reaches up into the HUD.
class RewardReceiver {
public:
    virtual void GetReward() = 0;               // "diamond": the timed offer's diamonds
    virtual void AdsWatchedForx2() = 0;         // "x2": the double reward
    virtual void AdsWatchedFor50Seconds() = 0;  // "time": the extra time

protected:
    ~RewardReceiver() = default;
};

// The HUD's way to ads: it asks the ad layer for an interstitial or a rewarded video and, when
// a video has been watched to the end, pays out the reward of the type last asked for.
class MyAdsManager : public engine::Component {
public:
    std::string _type;                    // reward type of the latest rewarded request
    RewardReceiver* uiManager = nullptr;  // the HUD; wired with the scene, required for a payout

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
};
