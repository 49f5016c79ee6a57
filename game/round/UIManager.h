#pragma once
#include <string>

#include "engine/core/Object.h"
#include "game/data/BoardState.h"

namespace engine {
class Animator;
class UIButton;
class UIImage;
class UIText;
} // namespace engine
class Board;
class LoadingScreen;
class MyAdsManager;
class PlayerManager;
class RoundManager;

// The game scene's HUD: its texts, the start, pause and result panels, the in-game store
// panel and the three rewarded offers. It pauses and resumes, toggles sound, leaves the scene
// through the loading overlay, counts round starts for interstitials and applies the rewards
// the ad layer pays out. The round's rules are RoundManager's; the widgets it writes live here.
class UIManager : public engine::Component {
public:
    engine::UIText* timeText = nullptr;
    engine::UIText* levelText = nullptr;
    engine::UIText* levelTextStart = nullptr;
    engine::UIText* levelTextCompleted = nullptr;
    engine::UIText* levelTextOver = nullptr;
    engine::UIText* scoreText = nullptr;
    engine::UIText* diamondText = nullptr;
    engine::UIText* diamondTextTotal = nullptr;
    engine::UIText* notCompletedAnswerText = nullptr;
    engine::UIText* completedDiamondText = nullptr;
    engine::UIText* adsRewardText = nullptr;
    engine::SceneObject* roundCompleted = nullptr;
    engine::SceneObject* roundOverScreen = nullptr;
    engine::UIImage* winScore1 = nullptr;
    engine::UIImage* winScore2 = nullptr;
    engine::UIImage* winScore3 = nullptr;
    engine::SceneObject* startGamePanel = nullptr;
    engine::SceneObject* particleGo = nullptr;
    engine::SceneObject* pausePanel = nullptr;
    engine::SceneObject* adsRewardPanel = nullptr;
    engine::UIButton* completedNextButton = nullptr;
    engine::UIButton* completedReplyButton = nullptr;
    engine::UIButton* roundOverReplyButton = nullptr;
    engine::UIButton* roundOverMainButton = nullptr;
    engine::UIButton* pauseButton = nullptr;
    engine::UIButton* pauseContinueButton = nullptr;
    engine::UIButton* pauseExitButton = nullptr;
    engine::UIButton* pauseHomeButton = nullptr;
    engine::UIButton* pauseSoundCloseButton = nullptr;
    engine::UIButton* pauseSoundOpenButton = nullptr;
    engine::UIButton* adsrewardButton = nullptr;
    engine::UIText* dinamitText = nullptr;
    engine::UIText* lollipopText = nullptr;
    engine::UIText* handText = nullptr;
    engine::UIText* fireworkText = nullptr;
    PlayerManager* playerManager = nullptr;
    engine::SceneObject* pauseClose = nullptr;  // shown while sound is on
    engine::SceneObject* pauseOpen = nullptr;   // shown while sound is off
    engine::SceneObject* storePanel = nullptr;
    Board* board = nullptr;
    float displayScoreDiamond = 0.f;
    engine::UIButton* watchAdsforTimeButton = nullptr;
    engine::UIButton* watchAdsforx2 = nullptr;
    float rewardCur = 0.f;
    MyAdsManager* myAdsManager = nullptr;
    bool isStoreOpen = false;
    engine::Animator* timeAnim = nullptr;
    LoadingScreen* loadingScreen = nullptr;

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
    void AdsWatchedFor50Seconds();
    void WatchRewarded_Video_x2();
    void AdsWatchedForx2();
    void RewardTime();
    engine::Routine CloseRewardPanel();
    void WatchRewarded_Video_Random_Diamond();
    void GetReward();
    void Interstitial_Counter();
    void TimeLess();

    // The pause panel is up (between OpenPause and ClosePause).
    bool paused() const { return paused_; }

private:
    enum class Joker { Bomb, Firework, Hint, Lollipop };

    RoundManager* Round() const;
    int LevelIndex() const;
    int LevelCount() const;
    void Show(engine::SceneObject* panel, bool on);
    void ShowSoundGroups();
    void LoadScene(const std::string& sceneName);
    void BindPanelButtons();
    void SpendJoker(Joker joker);

    // Calls out to the inventory, the saved sound switch, the sound player, the number texts
    // and the ad layer (UiCallsOut.cpp).
    void FindControllers();
    void PlayClick();
    void PlayBackClick();
    bool SoundIsOn() const;
    void ToggleSavedSound();
    void ReloadJokerCounts();
    int JokerCount(Joker joker) const;
    int RoundDiamonds() const;
    void ResetRoundDiamonds();
    static std::string Short(float number);
    bool RewardedVideoReady() const;
    bool AdShowing() const;
    void ShowRewarded(const std::string& type);
    void ShowInterstitial();

    bool paused_ = false;
    bool offerPaid_ = true;  // no offer is open until RewardTime makes one
    bool extraTimeGranted_ = false;
};
