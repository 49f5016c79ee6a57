// The HUD's calls to the round inventory, the saved sound switch, the sound player, the number
// texts and the ad layer, each written once.
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SoundLog.h"
#include "engine/store/KeyValueStore.h"
#include "game/board/Board.h"
#include "game/menus/LoadingScreen.h"
#include "game/menus/SaveDataManager.h"
#include "game/pieces/PlayerManager.h"
#include "game/round/NumberConvert.h"
#include "game/round/SfxManager.h"
#include "game/round/UIManager.h"
#include "game/save/Wallet.h"

#include "game/ads/AdMediation.h"
#include "game/ads/MyAdsManager.h"

// Fills only the pointers that are still null, so a reference set beforehand is kept and a second
// call does not replace it. A missing ad manager is not reported here; ShowRewarded and
// ShowInterstitial check for it when they need it.
void UIManager::FindControllers() {
    const engine::Scene& s = scene();
    if (!board) board = s.FindObjectOfType<Board>(true);
    if (!playerManager) playerManager = s.FindObjectOfType<PlayerManager>(true);
    // The inventory writes the joker labels when it starts; they are this HUD's.
    if (playerManager && !playerManager->uIManager) playerManager->uIManager = this;
    if (!loadingScreen) loadingScreen = s.FindObjectOfType<LoadingScreen>(true);
    if (!myAdsManager) myAdsManager = s.FindObjectOfType<MyAdsManager>(true);
    if (!board) engine::Log::Error("UIManager: the scene has no Board");
    if (!playerManager) engine::Log::Warning("UIManager: the scene has no PlayerManager; joker counts and diamonds show 0");
}

// Without a sound player the name still goes to the sound log, so a headless run hears it.
void UIManager::PlayClick() {
    if (SfxManager::instance) SfxManager::instance->PlayButtonClicked();
    else if (SoundIsOn()) engine::SoundLog::Record("PlayButtonClicked");
}

void UIManager::PlayBackClick() {
    if (SfxManager::instance) SfxManager::instance->PlayButtonBackClicked();
    else if (SoundIsOn()) engine::SoundLog::Record("PlayButtonBackClicked");
}

// The pause panel shows the sound-on group for exactly 1, as the saved switch writes it.
bool UIManager::SoundIsOn() const {
    // The manager's copy decides while one is registered, even a detached keeper. Before that the
    // store is read, and a missing key counts as on, the same default that PrefsControl writes.
    if (SaveDataManager::instance) return SaveDataManager::instance->theSound == 1;
    return engine::Prefs::GetInt("Sound", 1) == 1;
}

void UIManager::ToggleSavedSound() {
    // The manager must do the switching while it exists: it updates the key and its own theSound
    // together, and SoundIsOn reads theSound. Writing the key alone would leave that copy stale.
    if (SaveDataManager::instance) {
        SaveDataManager::instance->ChangeSound();
        return;
    }
    engine::Log::Warning("UIManager: no SaveDataManager; switching the saved \"Sound\" directly");
    // A missing key reads as 1, so the first switch stores 0 and the next one stores 1.
    engine::Prefs::SetInt("Sound", engine::Prefs::GetInt("Sound", 1) == 1 ? 0 : 1);
}

void UIManager::ReloadJokerCounts() {
    if (playerManager) playerManager->JokerCounts();
}

int UIManager::JokerCount(Joker joker) const {
    if (!playerManager) {
        // Indexed by Joker, so the entries must follow that enum's order. Casting to Balance would
        // pick the wrong key: Joker::Hint is 2, and kBalances[2] is Hint, but the Balance with
        // value 2 is Lollipop.
        static constexpr Wallet::Balance kBalances[] = {Wallet::Balance::Bomb, Wallet::Balance::Firework,
                                                        Wallet::Balance::Hint, Wallet::Balance::Lollipop};
        return Wallet::Get(kBalances[int(joker)]);
    }
    switch (joker) {
        case Joker::Bomb: return playerManager->bombCount;
        case Joker::Firework: return playerManager->fireworkCount;
        case Joker::Hint: return playerManager->hintCount;
        case Joker::Lollipop: return playerManager->bombLollipopCount;
    }
    // Reached only by a value outside the enum.
    return 0;
}

int UIManager::RoundDiamonds() const { return playerManager ? playerManager->firstDiamond : 0; }

void UIManager::ResetRoundDiamonds() {
    if (playerManager) playerManager->ForgetBankedDiamonds();
}

std::string UIManager::Short(float number) { return NumberConvert::FormatK(number); }

bool UIManager::AdShowing() const { return AdMediation::IsShowing(); }

// Readiness is asked of AdMediation while showing goes through myAdsManager, which is why
// ShowRewarded makes its own null check.
bool UIManager::RewardedVideoReady() const {
    return AdMediation::IsRewardedVideoAvailable();
}

void UIManager::ShowRewarded(const std::string& type) {
    if (myAdsManager) {
        myAdsManager->ShowRewardedAds(type);
        return;
    }
    engine::Log::Warning("UIManager: no ad manager; the \"" + type + "\" video is not shown");
}

void UIManager::ShowInterstitial() {
    if (myAdsManager) {
        myAdsManager->ShowIntAds();
        return;
    }
    engine::Log::Warning("UIManager: no ad manager; the interstitial is not shown");
}
