#pragma once

namespace engine {
class Scene;
}
class RewardReceiver;

// The game scene's direct path to the ad network: an object "AdPlacements" holding the
// Interstitial and Rewarded components, loading for the unit ids of the ad settings and paying
// rewards out to `uiManager`. The HUD's own ads still go through MyAdsManager.
void AddAdPlacements(engine::Scene& scene, RewardReceiver& uiManager);
