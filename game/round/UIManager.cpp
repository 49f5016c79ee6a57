/*
 * Runs the in-level HUD: the panel buttons, joker spending, the pause, the store, the rewarded
 * offers and the scene changes. Awake finds the controllers and starts the repeating diamond
 * offer; Start subscribes to the board's joker events and binds the buttons; OnDestroy takes the
 * subscriptions back. A joker event lowers the saved count first, then reloads the counts and
 * rewrites the label. Labels, buttons and panels that are not wired are skipped by the small
 * helpers SetText, Bind, SetInteractable and Show.
 */
#include "game/round/UIManager.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Animator.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/board/Board.h"
#include "game/data/UiText.h"
#include "game/menus/LoadingScreen.h"
#include "game/round/RoundManager.h"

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
} // namespace

void UIManager::Awake() {
    FindControllers();
    if (!particleGo) particleGo = scene().Find("Particles");
    // The timer runs on through the whole scene; RewardTime decides at each tick whether an offer
    // may appear.
    InvokeRepeating([this] { RewardTime(); }, kFirstOfferAfter, kOfferEvery);
}

void UIManager::Start() {
    for (engine::UIImage* star : {winScore1, winScore2, winScore3})
        if (star) star->object().SetActive(false);

    // These events are static members of Board and the callbacks capture `this`, so OnDestroy has
    // to unsubscribe, or a later joker would call into a destroyed HUD.
    Board::DisBombCount.Subscribe(this, [this] { BombCount(); });
    Board::DisFireWCount.Subscribe(this, [this] { FireWCount(); });
    Board::DisHintCount.Subscribe(this, [this] { HintCount(); });
    Board::DisLolCount.Subscribe(this, [this] { LolCount(); });

    // Levels are counted from 0 inside and from 1 on screen: index 0 reads "1".
    const std::string number = std::to_string(LevelIndex() + 1);
    SetText(levelText, number);
    SetText(levelTextStart, uitext::Format("hud.level", {{"n", number}}));

    BindPanelButtons();
    DiamondUpdate();
}

void UIManager::BindPanelButtons() {
    Bind(completedNextButton, [this] { NextLevel(); });
    // On the completed panel the reply button goes to the main menu; only the round-over one
    // replays the level.
    Bind(completedReplyButton, [this] { MainMenu(); });
    Bind(roundOverMainButton, [this] { MainMenu(); });
    Bind(roundOverReplyButton, [this] { ReplyLevel(); });
    Bind(pauseButton, [this] { OpenPause(); });
    Bind(pauseContinueButton, [this] { ClosePause(); });
    Bind(pauseExitButton, [this] { ExitGame(); });
    Bind(pauseHomeButton, [this] { HomeGame(); });
    // Both sound buttons share one toggle, so it does not matter which of them was pressed.
    Bind(pauseSoundCloseButton, [this] { ChangeSound(); });
    Bind(pauseSoundOpenButton, [this] { ChangeSound(); });
}

void UIManager::Update() {
    // The back key belongs to a shown ad (its close control); a pause opened under it would be
    // undone when the ad gives the game its time back.
    if (engine::Input::GetKeyDown(engine::Key::Escape) && !AdShowing()) OpenPause();

    // The counter covers a fraction t of the remaining gap each frame: at t = 0.25, 40 shown with
    // a target of 80 becomes 50. The clamp makes a very long frame land on the target instead of
    // overshooting it.
    const float t = std::clamp(engine::Time::deltaTime * kGlideRate, 0.f, 1.f);
    displayScoreDiamond += (float(RoundDiamonds()) - displayScoreDiamond) * t;
    // Rounding shows the target once the glide is within half a diamond: 99.6 reads 100, where
    // cutting off the fraction would leave 99.
    SetText(diamondText, std::to_string(std::lround(displayScoreDiamond)));
}

void UIManager::OnDestroy() {
    Board::DisBombCount.Unsubscribe(this);
    Board::DisFireWCount.Unsubscribe(this);
    Board::DisHintCount.Unsubscribe(this);
    Board::DisLolCount.Unsubscribe(this);
}

// The label keeps its text until the next call, so code that changes the saved total calls this
// afterwards, as GetReward does.
void UIManager::DiamondUpdate() { SetText(diamondTextTotal, Short(float(engine::Prefs::GetInt("Diamond")))); }

// ---- jokers -----------------------------------------------------------------------------------

void UIManager::BombCount() { SpendJoker(Joker::Bomb); }
void UIManager::FireWCount() { SpendJoker(Joker::Firework); }
void UIManager::HintCount() { SpendJoker(Joker::Hint); }
void UIManager::LolCount() { SpendJoker(Joker::Lollipop); }

void UIManager::SpendJoker(Joker joker) {
    // Indexed by the enum's value, as is `labels` below: both arrays must keep the order of Joker,
    // or one joker would be charged to another's count.
    static constexpr const char* kKeys[] = {"Bomb", "Firework", "Hint", "Lollipop"};
    const char* key = kKeys[int(joker)];
    const int saved = engine::Prefs::GetInt(key);
    if (saved <= 0) {
        engine::Log::Warning(std::string("UIManager: a joker was spent with no saved \"") + key + "\" left; it stays 0");
    }
    // A saved 3 becomes 2; 0 or a negative value ends as 0, after the warning above.
    engine::Prefs::SetInt(key, std::max(saved - 1, 0));
    ReloadJokerCounts();
    engine::UIText* labels[] = {dinamitText, fireworkText, handText, lollipopText};
    SetText(labels[int(joker)], std::to_string(JokerCount(joker)));
}

// Rewrites the four labels without reloading anything, so CloseStore calls ReloadJokerCounts
// before it.
void UIManager::JokerCountsControl() {
    SetText(dinamitText, std::to_string(JokerCount(Joker::Bomb)));
    SetText(lollipopText, std::to_string(JokerCount(Joker::Lollipop)));
    SetText(handText, std::to_string(JokerCount(Joker::Hint)));
    SetText(fireworkText, std::to_string(JokerCount(Joker::Firework)));
}

// The board's `wait` guards a shuffle like any other move: never in the middle of a cascade.
void UIManager::ShuffleLevel() {
    if (!board) return;
    if (board->currentState() != BoardState::move) {
        engine::Log::Info("UIManager: the board is busy; no shuffle now");
        return;
    }
    board->ShuffleBoard();
}

// ---- pause ------------------------------------------------------------------------------------

void UIManager::OpenPause() {
    // An open diamond offer is dropped here; ClosePause does not bring it back.
    Show(adsRewardPanel, false);
    PlayClick();
    // The pause holds the board as one reason among others, so continuing gives back
    // exactly what the pause found: a board not started or mid-cascade stays held.
    paused_ = true;
    if (board) board->AddHold(InputHold::Pause);
    engine::Time::timeScale = 0.f;
    Show(pausePanel, true);
    ShowSoundGroups();
}

void UIManager::ClosePause() {
    if (board) board->RemoveHold(InputHold::Pause);
    paused_ = false;
    // Time returns to full speed, not to a remembered earlier scale.
    engine::Time::timeScale = 1.f;
    Show(pausePanel, false);
    PlayBackClick();
}

void UIManager::ShowSoundGroups() {
    const bool on = SoundIsOn();
    // One of the two groups is up at a time, chosen anew on each opening of the pause.
    Show(pauseClose, on);
    Show(pauseOpen, !on);
}

void UIManager::ChangeSound() {
    PlayClick();
    ToggleSavedSound();
    // Going through OpenPause again is what makes the sound groups follow the new setting.
    OpenPause();
}

// ---- leaving the scene --------------------------------------------------------------------------

void UIManager::ExitGame() {
    engine::Log::Info("UIManager: quit");
    // Only a request: the call returns and the current frame carries on.
    engine::Services::quitRequested = true;
}

void UIManager::HomeGame() { LoadScene("Main"); }
void UIManager::MainMenu() { LoadScene("Main"); }
// Leaves "currentLevel" as it is, while NextLevel moves it on before loading the same scene.
void UIManager::ReplyLevel() { LoadScene("Game"); }

// The last level has no next one: nothing past the world is saved as the level to play.
void UIManager::NextLevel() {
    PlayClick();
    const int next = LevelIndex() + 1;
    // With 10 levels, index 9 gives next = 10 and stops here; that 10 is also the current level's
    // number counted from 1, which the message prints. Without a board the index and the count are
    // both 0, so next = 1 stops too.
    if (next >= LevelCount()) {
        SetInteractable(completedNextButton, false);
        engine::Log::Info("UIManager: level " + std::to_string(next) + " is the last one");
        return;
    }
    // Saved before the load is requested, so the number is in place whenever the next scene reads
    // it.
    engine::Prefs::SetInt("currentLevel", next);
    LoadScene("Game");
}

void UIManager::LoadScene(const std::string& sceneName) {
    if (loadingScreen) {
        loadingScreen->GotoScene(sceneName);
        return;
    }
    engine::Log::Warning("UIManager: no loading screen wired; \"" + sceneName + "\" loads without one");
    // Without a current engine nothing is loaded, and the warning is the only trace.
    if (auto* eng = engine::Engine::Current()) eng->LoadSceneAsync(sceneName);
}

// ---- store ------------------------------------------------------------------------------------

void UIManager::OpenStore() {
    // While this is set, RewardTime shows no offer over the store.
    isStoreOpen = true;
    Show(adsRewardPanel, false);
    ReloadJokerCounts();
    PlayClick();
    Show(storePanel, true);
}

void UIManager::CloseStore() {
    isStoreOpen = false;
    // A purchase may have changed the saved counts, so they are reloaded before JokerCountsControl
    // writes the labels; the diamond total is refreshed last.
    ReloadJokerCounts();
    PlayBackClick();
    Show(storePanel, false);
    JokerCountsControl();
    DiamondUpdate();
}

// ---- rewarded offers --------------------------------------------------------------------------

void UIManager::WatchRewarded_Video_Time() { ShowRewarded("time"); }
void UIManager::WatchRewarded_Video_x2() { ShowRewarded("x2"); }
void UIManager::WatchRewarded_Video_Random_Diamond() { ShowRewarded("diamond"); }

void UIManager::AdsWatchedFor50Seconds() {
    RoundManager* round = Round();
    // Extra time rescues a timed-out round once; on any other round it would throw away the
    // diamonds not yet banked.
    if (!round || !round->isGameOver || extraTimeGranted_) {
        engine::Log::Warning("UIManager: extra time paid out with no timed-out round to extend; ignored");
        return;
    }
    extraTimeGranted_ = true;
    SetInteractable(watchAdsforTimeButton, false);
    round->roundTime = kExtraTime;
    round->_firsTime = kExtraTime;
    round->isGameOver = false;
    round->endingRound = false;
    Show(roundOverScreen, false);
    // The diamonds earned so far were banked at the time-out. If 30 were banked then and 12 more
    // are earned, the next end must add 12, not 42.
    ResetRoundDiamonds();
    if (board) {
        board->RemoveHold(InputHold::Result);
        board->object().SetActive(true);
    }
}

void UIManager::AdsWatchedForx2() {
    SetInteractable(watchAdsforx2, false);
    // No check for a repeated payout is needed here: LevelCompletedx2 ignores a call without a
    // shown result or after a first doubling.
    if (RoundManager* round = Round()) round->LevelCompletedx2();
}

void UIManager::RewardTime() {
    if (!RewardedVideoReady()) return;
    const RoundManager* round = Round();
    // A finished round or an open store skips this tick only; the next one tests again. A missing
    // round does not block the offer.
    if ((round && (round->isLevelCompleted || round->isGameOver)) || isStoreOpen) return;
    Show(adsRewardPanel, true);
    rewardCur = float(engine::Random::Range(kOfferMin, kOfferMaxExclusive));
    // Each new offer makes the payout possible again; without this, GetReward would refuse every
    // offer after the first paid one.
    offerPaid_ = false;
    SetText(adsRewardText, Short(rewardCur));
    StartRoutine(CloseRewardPanel());
}

// Only hides the panel. The amount and offerPaid_ stay as they are, so a video that ends after the
// panel has gone can still be paid.
engine::Routine UIManager::CloseRewardPanel() {
    co_await engine::WaitForSeconds{kOfferShownFor};
    Show(adsRewardPanel, false);
}

// One payout per offer: a second report of the same video adds nothing.
void UIManager::GetReward() {
    if (offerPaid_) {
        engine::Log::Warning("UIManager: the diamond offer was already paid out; ignored");
        return;
    }
    // Set before the total is written, and cleared only by the next offer in RewardTime.
    offerPaid_ = true;
    engine::Prefs::SetInt("Diamond", engine::Prefs::GetInt("Diamond") + int(rewardCur));
    Show(adsRewardPanel, false);
    DiamondUpdate();
}

// The count lives in the saved data, so it carries over from one scene to the next. With a limit
// of 4, a saved 3 becomes 4, asks for the ad and goes back to 0.
void UIManager::Interstitial_Counter() {
    const int starts = engine::Prefs::GetInt("interstitialCount") + 1;
    engine::Prefs::SetInt("interstitialCount", starts);
    if (starts >= kRoundStartsPerInterstitial) {
        ShowInterstitial();
        engine::Prefs::SetInt("interstitialCount", 0);
    }
}

// RoundManager calls this once, guarded by its own isTimeLess flag, when little time is left.
void UIManager::TimeLess() {
    if (timeAnim) timeAnim->SetEnabled(true);
}

// ---- helpers ----------------------------------------------------------------------------------

RoundManager* UIManager::Round() const {
    if (board && board->roundManager) return board->roundManager;
    // The search is repeated on each such call and may find nothing, so callers test the result
    // before using it.
    return scene().FindObjectOfType<RoundManager>(true);
}

// Without a board this gives 0, so the level labels read 1.
int UIManager::LevelIndex() const { return board ? board->level : 0; }
int UIManager::LevelCount() const { return board ? board->totalLevel : 0; }

void UIManager::Show(engine::SceneObject* panel, bool on) {
    if (panel) panel->SetActive(on);
}
