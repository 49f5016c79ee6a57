/*
 * Routes the default consent from the saved data to the ad layer.
 */
#include "game/ads/AdLayerSetup.h"

#include "game/ads/AdMediation.h"
#include "game/save/SaveDataManager.h"

void ConnectAdLayer() {
    SaveDataManager::onConsentDefault = [](bool consent) { AdMediation::SetUserConsent(consent); };
}
