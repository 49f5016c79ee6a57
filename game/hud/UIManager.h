#pragma once
#include <string>

#include "engine/core/Object.h"
#include "game/ads/MyAdsManager.h"
#include "game/hud/HudWidgets.h"
#include "game/round/RoundScreen.h"

namespace engine {
class ScreenStack;
}
class Board;
class LoadingScreen;
class PlayerManager;
class RoundManager;

// The game scene's HUD: its texts, the start, pause and result panels, the in-game store panel
// and the three rewarded offers. Every panel goes on the scene's screen stack, so the top one
// alone gets the pointer, the keyboard and the back key. It pauses and resumes, toggles sound,
// leaves the scene through the loading overlay, counts round starts for interstitials and
// passes the rewards the ad layer pays out to their owners: extra time and the double reward to
// the round, diamonds to the wallet. It shows the round (RoundScreen) and never changes it.
class UIManager : public engine::Component, public RoundScreen, public RewardReceiver {
    float displayScoreDiamond_ = 0.f;
    float rewardCur_ = 0.f;
    bool isStoreOpen_ = false;

public:
    // Everything the HUD works with; all required, wired by the game scene's wiring function.
    struct Collaborators {
        Board& board;
        PlayerManager& playerManager;
        RoundManager& roundManager;
        MyAdsManager& myAdsManager;
        LoadingScreen& loadingScreen;
        engine::ScreenStack& screens;
    };
    UIManager(const HudWidgets& widgets, const Collaborators& with);

    const HudWidgets widgets;
    Board* const board;
    PlayerManager* const playerManager;
    RoundManager* const roundManager;
    MyAdsManager* const myAdsManager;
    LoadingScreen* const loadingScreen;
    engine::ScreenStack* const screens;

    // The HUD's own state under the design's names, read-only.
    const float& displayScoreDiamond = displayScoreDiamond_;  // what `diamondText` shows
    const float& rewardCur = rewardCur_;                      // diamonds of the current timed offer
    const bool& isStoreOpen = isStoreOpen_;

    static constexpr float kFirstOfferAfter = 35.f;
    static constexpr float kOfferEvery = 80.f;
    static constexpr float kOfferShownFor = 7.f;
    static constexpr int kOfferMin = 2500;
    static constexpr int kOfferMaxExclusive = 5000;
    static constexpr float kExtraTime = 50.f;
    static constexpr int kRoundStartsPerInterstitial = 4;
    static constexpr float kGlideRate = 5.f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void DiamondUpdate();
    void BombCount();
    void FireWCount();
    void HintCount();
    void LolCount();
    void JokerCountsControl();
    void ShuffleLevel();
    void OpenPause();
    void ClosePause();
    void ExitGame();
    void HomeGame();
    void MainMenu();
    void ReplyLevel();
    void NextLevel();
    void ChangeSound();
    void OpenStore();
    void CloseStore();
    void WatchRewarded_Video_Time();
    void AdsWatchedFor50Seconds() override;
    void WatchRewarded_Video_x2();
    void AdsWatchedForx2() override;
    void RewardTime();
    engine::Routine CloseRewardPanel();
    void WatchRewarded_Video_Random_Diamond();
    void GetReward() override;
    void Interstitial_Counter();
    void TimeLess() override;

    // --- RoundScreen: what the round shows --------------------------------------------------
    void HideStartPanel() override;
    void CountRoundStart() override { Interstitial_Counter(); }
    void ShowTimeLeft(float seconds) override;
    void ShowRoundOver(int levelNumber) override;
    void HideRoundOver() override;
    void ShowRoundCompleted(int levelNumber, int stars) override;
    void SetNextLevelAllowed(bool allowed) override;
    void ShowResultCounters(float score, float diamonds) override;

    // The pause panel is up (between OpenPause and ClosePause).
    bool paused() const { return paused_; }

private:
    enum class Joker { Bomb, Firework, Hint, Lollipop };

    int LevelIndex() const;
    int LevelCount() const;
    // What the back key does over a panel: the pause (the round under way), nothing (a result,
    // whose buttons are the ways on), or back to the level map (the start panel: a pause there
    // would put its exit button where Play was).
    enum class Back { Pause, Nothing, LevelMap };
    // Panels come and go through the stack; `modal` ones take every press under them.
    void Push(engine::SceneObject* panel, bool modal, Back back = Back::Pause);
    void Pop(engine::SceneObject* panel);
    void ShowSoundGroups();
    void LoadScene(const std::string& sceneName);
    void BindButtons();
    void SpendJoker(Joker joker);
    void OnAdShown();
    void OnAdClosed();
    int JokerCount(Joker joker) const;
    static void PlayClick();
    static void PlayBackClick();
    static bool SoundIsOn();

    bool paused_ = false;
    bool offerPaid_ = true;  // no offer is open until RewardTime makes one
};
