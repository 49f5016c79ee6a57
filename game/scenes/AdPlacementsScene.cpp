/*
 * Adds one scene object with an interstitial and a rewarded component, each given its unit id from
 * the house ad network's settings.
 */
#include "game/scenes/AdPlacementsScene.h"

#include "engine/core/Scene.h"
#include "game/ads/HouseAdNetwork.h"
#include "game/ads/Interstitial.h"
#include "game/ads/Rewarded.h"

void AddAdPlacements(engine::Scene& scene, RewardReceiver& uiManager) {
    const AdSettings& settings = HouseAdNetwork::Instance().settings();
    engine::SceneObject* o = scene.Create("AdPlacements");
    auto* interstitial = o->AddComponent<Interstitial>();
    interstitial->_adUnitId = settings.interstitialAdUnitId;
    auto* rewarded = o->AddComponent<Rewarded>();
    rewarded->_adUnitId = settings.rewardedAdUnitId;
    // Kept by address, so the receiver must outlive any payout.
    rewarded->uiManager = &uiManager;
}
