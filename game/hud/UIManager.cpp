#include "game/hud/UIManager.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <functional>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/ScreenStack.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/ads/AdMediation.h"
#include "game/board/Board.h"
#include "game/data/UiText.h"
#include "game/menus/ConfirmDialog.h"
#include "game/menus/LoadingScreen.h"
#include "game/numbers/Counter.h"
#include "game/numbers/NumberConvert.h"
#include "game/pieces/PlayerManager.h"
#include "game/round/RoundManager.h"
#include "game/save/SaveDataManager.h"
#include "game/save/Wallet.h"
#include "game/sound/SfxManager.h"

namespace {
void SetText(engine::UIText* label, const std::string& text) {
    if (label) label->text = text;
}
void Bind(engine::UIButton* button, std::function<void()> call) {
    if (button) button->onClick.AddListener(std::move(call));
}
void SetInteractable(engine::UIButton* button, bool on) {
    if (button) button->interactable = on;
}
void ShowObject(engine::SceneObject* object, bool on) {
    if (object) object->SetActive(on);
}
// The clock's format "0.0": one decimal.
// Written as printf's "%.1f" writes it, without printf's cost: the clock asks every frame.
std::string OneDecimal(float value) {
    char buf[64];  // room for every float's digits
#if defined(__cpp_lib_to_chars)
    auto end = std::to_chars(buf, buf + sizeof buf, double(value), std::chars_format::fixed, 1).ptr;
    return std::string(buf, end);
#else
    // The browser build's library has no to_chars for floating point.
    std::snprintf(buf, sizeof buf, "%.1f", double(value));
    return buf;
#endif
}
}  // namespace

UIManager::UIManager(const HudWidgets& w, const Collaborators& with)
    : widgets(w),
      board(&with.board),
      playerManager(&with.playerManager),
      roundManager(&with.roundManager),
      myAdsManager(&with.myAdsManager),
      loadingScreen(&with.loadingScreen),
      screens(&with.screens) {}

void UIManager::Awake() {
    InvokeRepeating([this] { RewardTime(); }, kFirstOfferAfter, kOfferEvery);
}

void UIManager::Start() {
    for (engine::UIImage* star : {widgets.winScore1, widgets.winScore2, widgets.winScore3})
        if (star) star->object().SetActive(false);

    Board::DisBombCount.Subscribe(this, [this] { BombCount(); });
    Board::DisFireWCount.Subscribe(this, [this] { FireWCount(); });
    Board::DisHintCount.Subscribe(this, [this] { HintCount(); });
    Board::DisLolCount.Subscribe(this, [this] { LolCount(); });
    AdMediation::OnAdShown.Subscribe(this, [this] { OnAdShown(); });
    AdMediation::OnAdClosed.Subscribe(this, [this] { OnAdClosed(); });

    const std::string number = std::to_string(LevelIndex() + 1);
    SetText(widgets.levelText, number);
    SetText(widgets.levelTextStart, uitext::Format("hud.level", {{"n", number}}));

    // The back key opens the pause while the round is under way, over the store too; over the
    // start panel it goes back to the level map and over a result it does nothing (Push). An
    // ad, the loading overlay and the scene's other screens (guide, settings, a question) keep
    // it to themselves.
    screens->SetSceneBack([this] { OpenPause(); });
    if (widgets.startGamePanel && widgets.startGamePanel->activeSelf())
        Push(widgets.startGamePanel, true, Back::LevelMap);

    BindButtons();
    JokerCountsControl();
    DiamondUpdate();
}

void UIManager::BindButtons() {
    const HudWidgets& w = widgets;
    Bind(w.completedNextButton, [this] { NextLevel(); });
    Bind(w.completedReplyButton, [this] { MainMenu(); });
    Bind(w.roundOverMainButton, [this] { MainMenu(); });
    Bind(w.roundOverReplyButton, [this] { ReplyLevel(); });
    Bind(w.pauseButton, [this] { OpenPause(); });
    Bind(w.pauseContinueButton, [this] { ClosePause(); });
    Bind(w.pauseExitButton, [this] { ExitGame(); });
    Bind(w.pauseHomeButton, [this] { HomeGame(); });
    Bind(w.pauseSoundCloseButton, [this] { ChangeSound(); });
    Bind(w.pauseSoundOpenButton, [this] { ChangeSound(); });
    // The controls the scene binds.
    RoundManager* round = roundManager;
    Bind(w.startButton, [round] { round->StartGameNow(); });
    Bind(w.adsrewardButton, [this] { WatchRewarded_Video_Random_Diamond(); });
    Bind(w.watchAdsforTimeButton, [this] { WatchRewarded_Video_Time(); });
    Bind(w.watchAdsforx2, [this] { WatchRewarded_Video_x2(); });
    Bind(w.shuffleButton, [this] { ShuffleLevel(); });
    Bind(w.storeButton, [this] { OpenStore(); });
    Bind(w.storeCloseButton, [this] { CloseStore(); });
}

void UIManager::Update() {
    displayScoreDiamond_ =
        counter::Glide(displayScoreDiamond_, float(playerManager->firstDiamond), kGlideRate, engine::Time::deltaTime);
    SetText(widgets.diamondText, counter::WholeText(displayScoreDiamond_));
}

void UIManager::OnDestroy() {
    Board::DisBombCount.Unsubscribe(this);
    Board::DisFireWCount.Unsubscribe(this);
    Board::DisHintCount.Unsubscribe(this);
    Board::DisLolCount.Unsubscribe(this);
    AdMediation::OnAdShown.Unsubscribe(this);
    AdMediation::OnAdClosed.Unsubscribe(this);
}

void UIManager::Push(engine::SceneObject* panel, bool modal, Back back) {
    if (!panel) return;
    std::function<void()> onBack;
    if (back == Back::Pause) onBack = [this] { OpenPause(); };
    if (back == Back::LevelMap)
        onBack = [this] {
            PlayBackClick();
            LoadScene("LevelMap");
        };
    screens->Push(*panel, {.modal = modal, .onBack = std::move(onBack)});
}

void UIManager::Pop(engine::SceneObject* panel) {
    if (panel) screens->Pop(*panel);
}

void UIManager::DiamondUpdate() {
    SetText(widgets.diamondTextTotal, NumberConvert::FormatK(float(Wallet::Get(Wallet::Balance::Diamond))));
}

// ---- what the round shows -------------------------------------------------------------------

void UIManager::HideStartPanel() {
    Pop(widgets.startGamePanel);
    ShowObject(widgets.particleGo, false);
}

void UIManager::ShowTimeLeft(float seconds) { SetText(widgets.timeText, OneDecimal(seconds)); }

void UIManager::TimeLess() {
    if (widgets.timeAnim) widgets.timeAnim->SetEnabled(true);
}

void UIManager::ShowRoundOver(int levelNumber) {
    Push(widgets.roundOverScreen, true, Back::Nothing);
    Pop(widgets.adsRewardPanel);
    SetText(widgets.levelTextOver, uitext::Format("hud.level", {{"n", std::to_string(levelNumber)}}));
}

void UIManager::HideRoundOver() { Pop(widgets.roundOverScreen); }

void UIManager::ShowRoundCompleted(int levelNumber, int stars) {
    Push(widgets.roundCompleted, true, Back::Nothing);
    Pop(widgets.adsRewardPanel);
    SetText(widgets.levelTextCompleted, std::to_string(levelNumber));
    ShowObject(widgets.winScore1 ? &widgets.winScore1->object() : nullptr, stars >= 1);
    ShowObject(widgets.winScore2 ? &widgets.winScore2->object() : nullptr, stars >= 2);
    ShowObject(widgets.winScore3 ? &widgets.winScore3->object() : nullptr, stars >= 3);
}

void UIManager::SetNextLevelAllowed(bool allowed) { SetInteractable(widgets.completedNextButton, allowed); }

void UIManager::ShowResultCounters(float score, float diamonds) {
    SetText(widgets.scoreText, counter::WholeText(score));
    SetText(widgets.completedDiamondText, counter::WholeText(diamonds));
}

// ---- jokers -----------------------------------------------------------------------------------

void UIManager::BombCount() { SpendJoker(Joker::Bomb); }
void UIManager::FireWCount() { SpendJoker(Joker::Firework); }
void UIManager::HintCount() { SpendJoker(Joker::Hint); }
void UIManager::LolCount() { SpendJoker(Joker::Lollipop); }

void UIManager::SpendJoker(Joker joker) {
    static constexpr Wallet::Balance kBalances[] = {Wallet::Balance::Bomb, Wallet::Balance::Firework,
                                                    Wallet::Balance::Hint, Wallet::Balance::Lollipop};
    const Wallet::Balance balance = kBalances[int(joker)];
    if (!Wallet::TrySpend(balance, 1)) {
        engine::Log::Warning("UIManager: a joker was spent with no saved \"" + std::string(Wallet::SavedKey(balance)) +
                             "\" left; it stays 0");
    }
    playerManager->JokerCounts();
    const JokerButtonWidgets& j = widgets.jokers;
    engine::UIText* labels[] = {j.dinamitText, j.fireworkText, j.handText, j.lollipopText};
    SetText(labels[int(joker)], std::to_string(JokerCount(joker)));
}

void UIManager::JokerCountsControl() {
    const JokerButtonWidgets& j = widgets.jokers;
    SetText(j.dinamitText, std::to_string(JokerCount(Joker::Bomb)));
    SetText(j.lollipopText, std::to_string(JokerCount(Joker::Lollipop)));
    SetText(j.handText, std::to_string(JokerCount(Joker::Hint)));
    SetText(j.fireworkText, std::to_string(JokerCount(Joker::Firework)));
}

int UIManager::JokerCount(Joker joker) const {
    switch (joker) {
        case Joker::Bomb: return playerManager->bombCount;
        case Joker::Firework: return playerManager->fireworkCount;
        case Joker::Hint: return playerManager->hintCount;
        case Joker::Lollipop: return playerManager->bombLollipopCount;
    }
    return 0;
}

// The board's `wait` guards a shuffle like any other move: never in the middle of a cascade.
void UIManager::ShuffleLevel() {
    if (board->currentState() != BoardState::move) {
        engine::Log::Info("UIManager: the board is busy; no shuffle now");
        return;
    }
    board->ShuffleBoard();
}

// ---- pause ------------------------------------------------------------------------------------

void UIManager::OpenPause() {
    Pop(widgets.adsRewardPanel);
    PlayClick();
    // The pause holds the board as one reason among others, so continuing gives back
    // exactly what the pause found: a board not started or mid-cascade stays held.
    paused_ = true;
    board->AddHold(InputHold::Pause);
    engine::Time::timeScale = 0.f;
    Push(widgets.pausePanel, true);
    ShowSoundGroups();
}

void UIManager::ClosePause() {
    board->RemoveHold(InputHold::Pause);
    paused_ = false;
    engine::Time::timeScale = 1.f;
    Pop(widgets.pausePanel);
    PlayBackClick();
}

void UIManager::ShowSoundGroups() {
    const bool on = SoundIsOn();
    ShowObject(widgets.pauseClose, on);
    ShowObject(widgets.pauseOpen, !on);
}

void UIManager::ChangeSound() {
    PlayClick();
    if (SaveDataManager::instance) SaveDataManager::instance->ChangeSound();
    OpenPause();
}

// ---- leaving the scene --------------------------------------------------------------------------

// Asked first: the exit button sits among the pause panel's other buttons.
void UIManager::ExitGame() { AskToQuit(scene().FindObjectOfType<ConfirmDialog>(true)); }

void UIManager::HomeGame() { LoadScene("Main"); }
void UIManager::MainMenu() { LoadScene("Main"); }
void UIManager::ReplyLevel() { LoadScene("Game"); }

// The last level has no next one: nothing past the world is saved as the level to play.
void UIManager::NextLevel() {
    PlayClick();
    const int next = LevelIndex() + 1;
    if (next >= LevelCount()) {
        SetInteractable(widgets.completedNextButton, false);
        engine::Log::Info("UIManager: level " + std::to_string(next) + " is the last one");
        return;
    }
    engine::Prefs::SetInt("currentLevel", next);
    LoadScene("Game");
}

void UIManager::LoadScene(const std::string& sceneName) { loadingScreen->GotoScene(sceneName); }

// ---- store ------------------------------------------------------------------------------------

void UIManager::OpenStore() {
    isStoreOpen_ = true;
    Pop(widgets.adsRewardPanel);
    playerManager->JokerCounts();
    PlayClick();
    Push(widgets.storePanel, true);
}

void UIManager::CloseStore() {
    isStoreOpen_ = false;
    playerManager->JokerCounts();
    PlayBackClick();
    Pop(widgets.storePanel);
    JokerCountsControl();
    DiamondUpdate();
}

// ---- rewarded offers --------------------------------------------------------------------------

void UIManager::WatchRewarded_Video_Time() { myAdsManager->ShowRewardedAds("time"); }
void UIManager::WatchRewarded_Video_x2() { myAdsManager->ShowRewardedAds("x2"); }
void UIManager::WatchRewarded_Video_Random_Diamond() { myAdsManager->ShowRewardedAds("diamond"); }

// The round decides whether extra time applies (once, after a time-out); the button goes
// with the one extra time it gave.
void UIManager::AdsWatchedFor50Seconds() {
    if (roundManager->GrantExtraTime(kExtraTime)) SetInteractable(widgets.watchAdsforTimeButton, false);
}

void UIManager::AdsWatchedForx2() {
    SetInteractable(widgets.watchAdsforx2, false);
    roundManager->LevelCompletedx2();
}

void UIManager::RewardTime() {
    if (!AdMediation::IsRewardedVideoAvailable()) return;
    if (roundManager->isLevelCompleted || roundManager->isGameOver || isStoreOpen) return;
    // A card beside the board: the board and the HUD stay playable while it is up.
    Push(widgets.adsRewardPanel, false);
    rewardCur_ = float(engine::Random::Range(kOfferMin, kOfferMaxExclusive));
    offerPaid_ = false;
    SetText(widgets.adsRewardText, NumberConvert::FormatK(rewardCur_));
    StartRoutine(CloseRewardPanel());
}

engine::Routine UIManager::CloseRewardPanel() {
    co_await engine::WaitForSeconds{kOfferShownFor};
    Pop(widgets.adsRewardPanel);
}

// One payout per offer: a second report of the same video adds nothing.
void UIManager::GetReward() {
    if (offerPaid_) {
        engine::Log::Warning("UIManager: the diamond offer was already paid out; ignored");
        return;
    }
    offerPaid_ = true;
    Wallet::Earn(Wallet::Balance::Diamond, int(rewardCur_));
    Pop(widgets.adsRewardPanel);
    DiamondUpdate();
}

void UIManager::Interstitial_Counter() {
    // Counted up to the threshold only, so no saved value (a huge or negative one) can wrap it.
    const int saved = std::clamp(engine::Prefs::GetInt("interstitialCount"), 0, kRoundStartsPerInterstitial - 1);
    const int starts = saved + 1;
    engine::Prefs::SetInt("interstitialCount", starts);
    if (starts >= kRoundStartsPerInterstitial) {
        myAdsManager->ShowIntAds();
        engine::Prefs::SetInt("interstitialCount", 0);
    }
}

// A full-screen ad covers the game: no gem input and no clock until it has gone.
void UIManager::OnAdShown() { board->AddHold(InputHold::Ad); }
void UIManager::OnAdClosed() { board->RemoveHold(InputHold::Ad); }

// ---- helpers ----------------------------------------------------------------------------------

int UIManager::LevelIndex() const { return board->level; }
int UIManager::LevelCount() const { return board->totalLevel; }

void UIManager::PlayClick() {
    if (SfxManager::instance) SfxManager::instance->PlayButtonClicked();
}

void UIManager::PlayBackClick() {
    if (SfxManager::instance) SfxManager::instance->PlayButtonBackClicked();
}

// The pause panel shows the sound-on group for exactly 1, as the saved switch writes it.
bool UIManager::SoundIsOn() { return !SaveDataManager::instance || SaveDataManager::instance->theSound == 1; }
