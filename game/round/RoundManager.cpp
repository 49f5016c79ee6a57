#include "game/round/RoundManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/ads/Analytics.h"
#include "game/board/Board.h"
#include "game/data/UiText.h"
#include "game/round/UIManager.h"

namespace {
void SetText(engine::UIText* label, const std::string& text) {
    if (label) label->text = text;
}

// The counters' formats: "0" is the whole number rounded half away from zero, "0.0" one decimal.
std::string Whole(float value) { return std::to_string(std::lround(value)); }
std::string OneDecimal(float value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", double(value));
    return buf;
}

void Show(engine::SceneObject* object, bool on) {
    if (object) object->SetActive(on);
}
void Show(engine::Component* widget, bool on) {
    if (widget) widget->object().SetActive(on);
}
} // namespace

void RoundManager::Awake() {
    FindControllers();
    TakeTimeBudget();
}

void RoundManager::Start() { PlaySound(Sound::LevelMain); }

bool RoundManager::BoardMoving() const { return board && board->currentState() == BoardState::move; }

// The result waits only for the pause: a word accepted mid-cascade or mid-swap ends the round
// at once, and the counters stand still while the pause panel covers them.
bool RoundManager::ResultMayShow() const { return board && !board->HasHold(InputHold::Pause); }

void RoundManager::Update() {
    const bool moving = BoardMoving();

    if (roundTime > 0.f && moving && !isLevelCompleted) {
        roundTime -= engine::Time::deltaTime;
        if (roundTime <= 0.f) {
            roundTime = 0.f;
            isGameOver = true;
            endingRound = true;
        }
    }

    if (roundTime < kLowTime && !isLevelCompleted && !isTimeLess) {
        isTimeLess = true;
        if (uiMan) uiMan->TimeLess();
    }

    if (endingRound && moving) {
        LevelNotCompleted();
        endingRound = false;
    }

    // The time-out came first, so it stands: an answer accepted after it (letters still in
    // flight when the clock ran out) is held until extra time lets the round go on, and
    // completes the level then. Until that, one result panel and one banking.
    if (isLevelCompleted && isGameOver && !warnedLateAnswer_) {
        warnedLateAnswer_ = true;
        engine::Log::Info("RoundManager: the word was accepted after the time-out; it counts only if the round goes on");
    }
    if (isLevelCompleted && ResultMayShow() && !isGameOver) {
        if (isEndingLevel) {
            LevelCompleted();
            isEndingLevel = false;
        }
        GlideResultCounters();
    }

    if (uiMan) SetText(uiMan->timeText, OneDecimal(roundTime));
}

void RoundManager::GlideResultCounters() {
    const float t = std::clamp(engine::Time::deltaTime * kGlideRate, 0.f, 1.f);
    const float scoreTarget = isx2 ? roundScore * 2.f : roundScore;
    displayScore += (scoreTarget - displayScore) * t;
    const int diamonds = RoundDiamonds();
    const float diamondTarget = float(isx2 ? diamonds * 2 : diamonds);
    displayScoreDiamondCompleted += (diamondTarget - displayScoreDiamondCompleted) * t;
    if (!uiMan) return;
    SetText(uiMan->scoreText, Whole(displayScore));
    SetText(uiMan->completedDiamondText, Whole(displayScoreDiamondCompleted));
}

void RoundManager::StartGameNow() {
    if (uiMan) {
        Show(uiMan->startGamePanel, false);
        Show(uiMan->particleGo, false);
    }
    PlaySound(Sound::GameStart);
    if (board) board->RemoveHold(InputHold::NotStarted);
    CheckBoardForMoves();
    if (uiMan) uiMan->Interstitial_Counter();
    analytics::LevelStarted(LevelIndex());
}

void RoundManager::LevelNotCompleted() {
    PlaySound(Sound::Gameover);
    if (uiMan) {
        Show(uiMan->roundOverScreen, true);
        Show(uiMan->adsRewardPanel, false);
        SetText(uiMan->levelTextOver, uitext::Format("hud.level", {{"n", std::to_string(LevelIndex() + 1)}}));
    }
    engine::Prefs::SetInt("Diamond", engine::Prefs::GetInt("Diamond") + RoundDiamonds());
    ShowBoard(false);
    analytics::LevelFailed(LevelIndex(), _firsTime - roundTime);
}

void RoundManager::LevelCompleted() {
    SetNextButton();
    if (uiMan) {
        Show(uiMan->roundCompleted, true);
        Show(uiMan->adsRewardPanel, false);
        SetText(uiMan->levelTextCompleted, std::to_string(LevelIndex() + 1));
    }
    engine::Prefs::SetInt("Diamond", engine::Prefs::GetInt("Diamond") + RoundDiamonds());
    ShowBoard(false);
    ComputeScore();

    const int levelNumber = LevelIndex() + 1;
    if (engine::Prefs::GetInt("Lastlevel") < levelNumber) engine::Prefs::SetInt("Lastlevel", levelNumber);
    KeepBestScore(int(roundScore));

    stars_ = StarsFor(_firsTime - roundTime, _firsTime);
    ShowStars(stars_);
    engine::Prefs::SetInt(LevelKey(stars_ == 3 ? "_Star3" : stars_ == 2 ? "_Star2" : "_Star1"), 1);
    completedShown_ = true;
    analytics::LevelCompleted(LevelIndex(), _firsTime - roundTime, int(roundScore), stars_);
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
    isx2 = true;
    engine::Prefs::SetInt("Diamond", engine::Prefs::GetInt("Diamond") + RoundDiamonds());
    ComputeScore();
    KeepBestScore(2 * int(roundScore));
    PlaySound(Sound::RoundOver);
}

void RoundManager::ComputeScore() {
    const float used = _firsTime - roundTime;
    roundScore = ScoreFor(used);
    scoreTarget3 = _firsTime / 3.f;
    scoreTarget2 = (_firsTime / 3.f) * 2.f;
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

void RoundManager::ShowStars(int stars) {
    if (!uiMan) return;
    Show(uiMan->winScore1, stars >= 1);
    Show(uiMan->winScore2, stars >= 2);
    Show(uiMan->winScore3, stars >= 3);
}

void RoundManager::SetNextButton() {
    if (uiMan && uiMan->completedNextButton) uiMan->completedNextButton->interactable = LevelIndex() + 1 < LevelCount();
}

void RoundManager::ShowBoard(bool on) {
    if (!board) return;
    // A board put away with a result takes no input until extra time brings it back.
    if (on) {
        board->RemoveHold(InputHold::Result);
    } else {
        board->AddHold(InputHold::Result);
    }
    board->object().SetActive(on);
}

int RoundManager::LevelIndex() const { return board ? board->level : 0; }
int RoundManager::LevelCount() const { return board ? board->totalLevel : 0; }
std::string RoundManager::LevelKey(const char* suffix) const { return std::to_string(LevelIndex()) + suffix; }

void RoundManager::DumpState(nlohmann::json& dump) const {
    auto& r = dump["round"];
    r["roundTime"] = roundTime;
    r["_firsTime"] = _firsTime;
    r["roundScore"] = roundScore;
    r["isGameOver"] = isGameOver;
    r["isLevelCompleted"] = isLevelCompleted;
    r["isx2"] = isx2;
    r["isTimeLess"] = isTimeLess;
    r["displayScore"] = displayScore;
    r["displayScoreDiamondCompleted"] = displayScoreDiamondCompleted;
    r["endingRound"] = endingRound;
    r["isEndingLevel"] = isEndingLevel;
    r["stars"] = stars_;
}
