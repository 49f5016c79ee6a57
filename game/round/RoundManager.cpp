#include "game/round/RoundManager.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/ChangeDue.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/store/KeyValueStore.h"
#include "game/ads/Analytics.h"
#include "game/board/Board.h"
#include "game/numbers/Counter.h"
#include "game/pieces/PlayerManager.h"
#include "game/round/RoundScreen.h"
#include "game/save/Wallet.h"
#include "game/sound/SfxManager.h"

void RoundManager::Awake() {
    if (!uiMan) engine::Log::Error("RoundManager: no screen wired; the round shows nothing");
    TakeTimeBudget();
}

void RoundManager::Start() { PlaySound(Sound::LevelMain); }

// The board has read its level by now (its creation step comes first in the game scene).
void RoundManager::TakeTimeBudget() {
    float seconds = kFallbackRoundTime;
    const Level* level = board->world.LevelAt(board->level);
    if (!level) {
        engine::Log::Warning("RoundManager: no level to take the time from; the round lasts " +
                             std::to_string(int(kFallbackRoundTime)) + " s");
    } else if (!std::isfinite(level->roundTime) || level->roundTime <= 0.f) {
        engine::Log::Warning("RoundManager: level " + std::to_string(board->level + 1) + " has a round time of " +
                             std::to_string(level->roundTime) + " s; it lasts " +
                             std::to_string(int(kFallbackRoundTime)) + " s instead");
    } else {
        seconds = level->roundTime;
    }
    f_.roundTime = f_.firsTime = seconds;
}

bool RoundManager::BoardMoving() const { return board->currentState() == BoardState::move; }

// The result waits only for the pause: a word accepted mid-cascade or mid-swap ends the round
// at once, and the counters stand still while the pause panel covers them.
bool RoundManager::ResultMayShow() const { return !board->HasHold(InputHold::Pause); }

void RoundManager::Update() {
    const bool moving = BoardMoving();

    if (roundTime > 0.f && moving && !isLevelCompleted) {
        f_.roundTime -= engine::Time::deltaTime;
        if (roundTime <= 0.f) {
            f_.roundTime = 0.f;
            f_.isGameOver = true;
            f_.endingRound = true;
        }
        AnnounceNextTenth();
    }

    if (roundTime < kLowTime && !isLevelCompleted && !isTimeLess) {
        f_.isTimeLess = true;
        if (uiMan) uiMan->TimeLess();
    }

    if (endingRound && moving) {
        LevelNotCompleted();
        f_.endingRound = false;
    }

    // The time-out came first, so it stands: an answer accepted after it (letters still in
    // flight when the clock ran out) is held until extra time lets the round go on, and
    // completes the level then. Until that, one result panel and one banking.
    if (isLevelCompleted && isGameOver && !warnedLateAnswer_) {
        warnedLateAnswer_ = true;
        engine::Log::Info(
            "RoundManager: the word was accepted after the time-out; it counts only if the round goes on");
    }
    if (isLevelCompleted && ResultMayShow() && !isGameOver) {
        if (isEndingLevel) {
            LevelCompleted();
            f_.isEndingLevel = false;
        }
        GlideResultCounters();
    }

    if (uiMan) uiMan->ShowTimeLeft(roundTime);
}

void RoundManager::AnnounceNextTenth() const {
    // The clock shows the time left rounded to tenths: its digits next change where the time
    // falls below the next half tenth, and the round ends at zero. A window's loop sleeps
    // until then while nothing else moves; a hair after it, so that a frame ending right on
    // the moment, its summed time a float's hair short of it, is not taken for the change.
    const double tenths = double(roundTime) * 10.0;
    const double below = std::ceil(tenths - 0.5) - 0.5;
    const double left = std::min(double(roundTime), (tenths - below) / 10.0);
    engine::ChangeDue::InGameSeconds(left + 2.0 * engine::ChangeDue::kSlack);
}

void RoundManager::GlideResultCounters() {
    const float dt = engine::Time::deltaTime;
    const float scoreTarget = isx2 ? roundScore * 2.f : roundScore;
    f_.displayScore = counter::Glide(displayScore, scoreTarget, kGlideRate, dt);
    const int diamonds = RoundDiamonds();
    const float diamondTarget = float(isx2 ? Wallet::Doubled(diamonds) : diamonds);
    f_.displayScoreDiamondCompleted = counter::Glide(displayScoreDiamondCompleted, diamondTarget, kGlideRate, dt);
    if (uiMan) uiMan->ShowResultCounters(displayScore, displayScoreDiamondCompleted);
}

void RoundManager::StartGameNow() {
    if (uiMan) uiMan->HideStartPanel();
    PlaySound(Sound::GameStart);
    board->RemoveHold(InputHold::NotStarted);
    // At the start this only records whether a move exists; nothing is reshuffled.
    board->ShuffleCheck();
    if (uiMan) uiMan->CountRoundStart();
    analytics::LevelStarted(LevelIndex());
}

void RoundManager::WordAccepted() {
    if (isLevelCompleted) return;
    f_.isLevelCompleted = true;
    f_.isEndingLevel = true;
}

bool RoundManager::GrantExtraTime(float seconds) {
    // Extra time rescues a timed-out round once; on any other round it would throw away the
    // diamonds not yet banked.
    if (!isGameOver || extraTimeGranted_ || !(seconds > 0.f)) {
        engine::Log::Warning("RoundManager: extra time with no timed-out round to extend; ignored");
        return false;
    }
    extraTimeGranted_ = true;
    // The time-out used the whole budget; the score counts it with what comes now.
    secondsBefore_ += _firsTime - roundTime;
    f_.roundTime = f_.firsTime = seconds;
    f_.isGameOver = false;
    f_.endingRound = false;
    if (uiMan) uiMan->HideRoundOver();
    // Banked at the time-out: only what is earned from now on is banked at the next end.
    playerManager->ForgetBankedDiamonds();
    ShowBoard(true);
    return true;
}

void RoundManager::LevelNotCompleted() {
    PlaySound(Sound::Gameover);
    if (uiMan) uiMan->ShowRoundOver(LevelIndex() + 1);
    Wallet::Earn(Wallet::Balance::Diamond, RoundDiamonds());
    ShowBoard(false);
    analytics::LevelFailed(LevelIndex(), secondsUsed());
}

void RoundManager::LevelCompleted() {
    SetNextButton();
    ShowBoard(false);
    ComputeScore();
    stars_ = StarsFor(secondsUsed(), _firsTime);
    if (uiMan) uiMan->ShowRoundCompleted(LevelIndex() + 1, stars_);

    // The banking and the progress are one change: a kill in the middle keeps both or neither.
    const int levelNumber = LevelIndex() + 1;
    engine::StoreTransaction banking;
    Wallet::Earn(Wallet::Balance::Diamond, RoundDiamonds());
    if (engine::Prefs::GetInt("Lastlevel") < levelNumber) engine::Prefs::SetInt("Lastlevel", levelNumber);
    KeepBestScore(int(roundScore));
    engine::Prefs::SetInt(LevelKey(stars_ == 3 ? "_Star3" : stars_ == 2 ? "_Star2" : "_Star1"), 1);
    banking.Commit();
    completedShown_ = true;
    analytics::LevelCompleted(LevelIndex(), secondsUsed(), int(roundScore), stars_);
    PlaySound(Sound::RoundOver);
}

void RoundManager::LevelCompletedx2() {
    // One doubling per round, and only of a round whose result is on screen: a second payout
    // (or a stray one) must not bank the diamonds a third time.
    if (!completedShown_ || isx2) {
        engine::Log::Warning(isx2 ? "RoundManager: the double reward was already granted; ignored"
                                  : "RoundManager: no completed round to double; ignored");
        return;
    }
    SetNextButton();
    f_.isx2 = true;
    ComputeScore();
    engine::StoreTransaction doubling;
    Wallet::Earn(Wallet::Balance::Diamond, RoundDiamonds());
    KeepBestScore(Wallet::Doubled(int(roundScore)));
    doubling.Commit();
    PlaySound(Sound::RoundOver);
}

float RoundManager::secondsUsed() const { return secondsBefore_ + (_firsTime - roundTime); }

void RoundManager::ComputeScore() {
    f_.roundScore = ScoreFor(secondsUsed());
    f_.scoreTarget3 = _firsTime / 3.f;
    f_.scoreTarget2 = (_firsTime / 3.f) * 2.f;
}

float RoundManager::ScoreFor(float secondsUsed) {
    if (!(secondsUsed >= kFastestSecondsUsed)) secondsUsed = kFastestSecondsUsed;  // also catches NaN
    return kScoreBase / secondsUsed;
}

// The same limits as scoreTarget3 and scoreTarget2, both inclusive.
int RoundManager::StarsFor(float secondsUsed, float budget) {
    if (!(secondsUsed >= kFastestSecondsUsed)) secondsUsed = kFastestSecondsUsed;
    if (secondsUsed <= budget / 3.f) return 3;
    if (secondsUsed <= (budget / 3.f) * 2.f) return 2;
    return 1;
}

void RoundManager::KeepBestScore(int score) {
    const std::string key = LevelKey("_Score");
    if (!engine::Prefs::HasKey(key) || engine::Prefs::GetInt(key) < score) engine::Prefs::SetInt(key, score);
}

void RoundManager::SetNextButton() {
    if (uiMan) uiMan->SetNextLevelAllowed(LevelIndex() + 1 < LevelCount());
}

void RoundManager::ShowBoard(bool on) {
    // A board put away with a result takes no input until extra time brings it back.
    if (on) {
        board->RemoveHold(InputHold::Result);
    } else {
        board->AddHold(InputHold::Result);
    }
    board->object().SetActive(on);
}

int RoundManager::RoundDiamonds() const { return playerManager->firstDiamond; }
int RoundManager::LevelIndex() const { return board->level; }
int RoundManager::LevelCount() const { return board->totalLevel; }
std::string RoundManager::LevelKey(const char* suffix) const { return std::to_string(LevelIndex()) + suffix; }

void RoundManager::PlaySound(Sound sound) {
    SfxManager* sfx = SfxManager::instance;
    if (!sfx) return;
    switch (sound) {
        case Sound::LevelMain: sfx->PlayLevelMain(); break;
        case Sound::GameStart: sfx->PlayGameStart(); break;
        case Sound::Gameover: sfx->PlayGameover(); break;
        case Sound::RoundOver: sfx->PlayRoundOver(); break;
    }
}

void RoundManager::DumpState(nlohmann::json& dump) const {
    auto& r = dump["round"];
    r["roundTime"] = roundTime;
    r["_firsTime"] = _firsTime;
    r["roundScore"] = roundScore;
    r["isGameOver"] = isGameOver;
    // The result is in and banked, whichever it is: completed, or timed out.
    r["over"] = completedShown_ || (isGameOver && !endingRound);
    r["isLevelCompleted"] = isLevelCompleted;
    r["isx2"] = isx2;
    r["isTimeLess"] = isTimeLess;
    r["displayScore"] = displayScore;
    r["displayScoreDiamondCompleted"] = displayScoreDiamondCompleted;
    r["endingRound"] = endingRound;
    r["isEndingLevel"] = isEndingLevel;
    r["stars"] = stars_;
    r["secondsUsed"] = secondsUsed();
}
