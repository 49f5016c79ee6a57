#pragma once
#include <string>

#include "engine/core/Object.h"
#include "game/words/WordRound.h"

class Board;
class PlayerManager;
class RoundScreen;

// One attempt at one level: the countdown, the time-out, the completion with its score and
// stars, the saved progress, and the counters of the completed panel. It owns the round's
// clock and result: everybody else reads them under the design's names below and changes them
// only through the operations (StartGameNow, WordAccepted, GrantExtraTime, LevelCompletedx2).
// What it shows goes to its RoundScreen, the HUD.
class RoundManager : public engine::Component, public WordRound {
    // Declared first: the read-only views below refer to them.
    struct Fields {
        float roundTime = 0.f;
        float firsTime = 0.f;
        float roundScore = 0.f;
        bool isGameOver = false;
        bool endingRound = false;
        bool isLevelCompleted = false;
        bool isEndingLevel = false;
        float displayScore = 0.f;
        float displayScoreDiamondCompleted = 0.f;
        float scoreTarget2 = 0.f;
        float scoreTarget3 = 0.f;
        bool isx2 = false;
        bool isTimeLess = false;
    };
    Fields f_;

public:
    // The scene's board and round inventory, required; the HUD is wired right after (the wiring
    // function of game/scenes/GameScene.h does both).
    RoundManager(Board& theBoard, PlayerManager& player) : board(&theBoard), playerManager(&player) {}

    Board* const board;
    PlayerManager* const playerManager;
    RoundScreen* uiMan = nullptr;

    // --- the round's state, read-only -----------------------------------------------------
    const float& roundTime = f_.roundTime;               // seconds left; never below 0
    const float& _firsTime = f_.firsTime;                // budget of this attempt: the level's, 50 after extra time
    const float& roundScore = f_.roundScore;             // of a completed round
    const bool& isGameOver = f_.isGameOver;              // timed out, and no extra time granted since
    const bool& endingRound = f_.endingRound;            // one-shot: the round-over panel is due
    const bool& isLevelCompleted = f_.isLevelCompleted;  // the word was accepted; never cleared
    const bool& isEndingLevel = f_.isEndingLevel;        // one-shot: the completed panel is due
    const float& displayScore = f_.displayScore;
    const float& displayScoreDiamondCompleted = f_.displayScoreDiamondCompleted;
    const float& scoreTarget2 = f_.scoreTarget2;  // most seconds used that still earn two stars
    const float& scoreTarget3 = f_.scoreTarget3;  // most seconds used that still earn three stars
    const bool& isx2 = f_.isx2;
    const bool& isTimeLess = f_.isTimeLess;

    static constexpr float kScoreBase = 2000.f;
    static constexpr float kLowTime = 10.f;
    static constexpr float kGlideRate = 5.f;
    // A word accepted in the very frame the round began would divide the score by zero; nobody
    // solves a level faster than this, so it is the floor of time used.
    static constexpr float kFastestSecondsUsed = 1.f;
    // What a level whose own time is unusable plays for.
    static constexpr float kFallbackRoundTime = 60.f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void DumpState(nlohmann::json& dump) const override;

    // --- operations -------------------------------------------------------------------------
    // The start button: the clock may run from now on.
    void StartGameNow();
    // The answer check accepted the word (WordRound).
    void WordAccepted() override;
    bool RoundIsOver() const override { return isGameOver; }
    // The extra-time reward: `seconds` more after a time-out, once per scene. False, with
    // nothing changed, when the round has not timed out or has had its extra time already.
    bool GrantExtraTime(float seconds);
    // The double reward of the completed panel; once per round.
    void LevelCompletedx2();

    // The stars the completion earned (0 before it).
    int starsEarned() const { return stars_; }
    // The completion has run: its panel is up and the saved data written.
    bool resultShown() const { return completedShown_; }
    // Seconds this attempt has really used: the time played before an extra time, and the
    // time of the extra time itself. The score and the stars are worked out from this.
    float secondsUsed() const;

    // The rules on their own, for the panel and for checks.
    static float ScoreFor(float secondsUsed);
    static int StarsFor(float secondsUsed, float budget);

private:
    friend struct RoundManagerTestAccess;  // tests set the clock instead of playing minutes

    enum class Sound { LevelMain, GameStart, Gameover, RoundOver };
    void AnnounceNextTenth() const;

    void TakeTimeBudget();
    void LevelNotCompleted();
    void LevelCompleted();
    void ComputeScore();
    void KeepBestScore(int score);
    void GlideResultCounters();
    bool BoardMoving() const;
    bool ResultMayShow() const;
    int LevelIndex() const;
    int LevelCount() const;
    std::string LevelKey(const char* suffix) const;
    void SetNextButton();
    void ShowBoard(bool on);
    int RoundDiamonds() const;
    static void PlaySound(Sound sound);

    int stars_ = 0;
    bool completedShown_ = false;
    bool warnedLateAnswer_ = false;
    bool extraTimeGranted_ = false;
    // Seconds played in the attempts before the current one (the time-out's whole budget).
    float secondsBefore_ = 0.f;
};
