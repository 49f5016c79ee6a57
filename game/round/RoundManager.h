#pragma once
#include <string>

#include "engine/core/Object.h"

class Board;
class UIManager;

// One attempt at one level: the countdown, the time-out, the completion with its score and
// stars, the saved progress, and the counters of the completed panel. The HUD widgets it
// writes belong to the scene's UIManager.
class RoundManager : public engine::Component {
public:
    float roundTime = 0.f;   // seconds left; never below 0
    float _firsTime = 0.f;   // budget of this attempt: the level's time, 50 after extra time
    float roundScore = 0.f;  // of a completed round
    UIManager* uiMan = nullptr;
    bool isGameOver = false;  // the countdown reached 0 and no extra time has been granted since
    bool endingRound = false;  // one-shot: show the round-over panel
    Board* board = nullptr;
    bool isLevelCompleted = false;  // set by the answer check; never cleared
    bool isEndingLevel = false;     // one-shot: show the completed panel
    float displayScore = 0.f;
    float displayScoreDiamondCompleted = 0.f;
    float scoreTarget2 = 0.f;  // most seconds used that still earn two stars
    float scoreTarget3 = 0.f;  // most seconds used that still earn three stars
    bool isx2 = false;
    bool isTimeLess = false;

    static constexpr float kScoreBase = 2000.f;
    static constexpr float kLowTime = 10.f;
    static constexpr float kGlideRate = 5.f;
    // A word accepted in the very frame the round (or its extra time) began would divide the
    // score by zero; nobody solves a level faster than this, so it is the floor of time used.
    static constexpr float kFastestSecondsUsed = 1.f;
    // What a level whose own time is unusable plays for.
    static constexpr float kFallbackRoundTime = 60.f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void DumpState(nlohmann::json& dump) const override;

    void StartGameNow();
    // The double reward of the completed panel; once per round.
    void LevelCompletedx2();

    // The stars the completion earned (0 before it).
    int starsEarned() const { return stars_; }
    // The completion has run: its panel is up and the saved data written.
    bool resultShown() const { return completedShown_; }

    // The rules on their own, for the panel and for checks.
    static float ScoreFor(float secondsUsed);
    static int StarsFor(float secondsUsed, float budget);

private:
    enum class Sound { LevelMain, GameStart, Gameover, RoundOver };

    void LevelNotCompleted();
    void LevelCompleted();
    void ComputeScore();
    void KeepBestScore(int score);
    void ShowStars(int stars);
    void GlideResultCounters();
    bool BoardMoving() const;
    bool ResultMayShow() const;
    int LevelIndex() const;
    int LevelCount() const;
    std::string LevelKey(const char* suffix) const;
    void SetNextButton();
    void ShowBoard(bool on);

    // Calls out to the board, the round inventory and the sound player (RoundCallsOut.cpp).
    void FindControllers();
    void TakeTimeBudget();
    int RoundDiamonds() const;
    void PlaySound(Sound sound);
    void CheckBoardForMoves();

    int stars_ = 0;
    bool completedShown_ = false;
    bool warnedLateAnswer_ = false;
};
