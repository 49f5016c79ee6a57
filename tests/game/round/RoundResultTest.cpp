// Score, stars, saved progress and the double reward of a completed round.
#include <climits>
#include <cmath>
#include <string>

#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/words/WordSlot.h"
#include "tests/game/round/RoundFlowFixture.h"

namespace roundflow {
namespace {

using Result = RoundFlowTest;

struct Completion {
    float budget, secondsLeft;
    float score;
    int storedScore, stars;
};

// The worked examples of a 60 s level, and both star limits hit exactly (they are inclusive).
// clang-format off
const Completion kCompletions[] = {
    {60.f, 42.5f, 114.2857f, 114, 3}, {60.f, 20.f, 50.f, 50, 2},
    {60.f, 5.f, 36.3636f, 36, 1},     {60.f, 40.f, 100.f, 100, 3},  // 20 s used: the three-star limit itself
    {60.f, 19.9f, 49.875f, 49, 1},                                  // a tenth past the two-star limit
    {90.f, 60.f, 66.6667f, 66, 3},
};
// clang-format on

TEST_F(Result, ScoreStarsAndSavedKeysFollowTheTimeUsed) {
    for (const Completion& c : kCompletions) {
        SCOPED_TRACE("budget " + std::to_string(c.budget) + ", left " + std::to_string(c.secondsLeft));
        SetUp();
        Build({c.budget});
        StartRound();
        CompleteWith(c.secondsLeft);

        EXPECT_NEAR(round->roundScore, c.score, 1e-3);
        EXPECT_EQ(round->starsEarned(), c.stars);
        EXPECT_EQ(engine::Prefs::GetInt("0_Score"), c.storedScore);
        for (int s = 1; s <= 3; ++s) {
            const std::string key = "0_Star" + std::to_string(s);
            EXPECT_EQ(engine::Prefs::HasKey(key), s == c.stars) << key;
        }
        const engine::UIImage* stars[] = {parts.hud.winScore1, parts.hud.winScore2, parts.hud.winScore3};
        for (int s = 0; s < 3; ++s) EXPECT_EQ(stars[s]->object().activeSelf(), s < c.stars) << "star " << s + 1;
        EXPECT_TRUE(Shown("roundCompleted"));
        EXPECT_FALSE(board->object().activeSelf());
    }
}

TEST_F(Result, StarRuleOnItsOwnMatchesTheLimits) {
    EXPECT_EQ(RoundManager::StarsFor(20.f, 60.f), 3);
    EXPECT_EQ(RoundManager::StarsFor(20.001f, 60.f), 2);
    EXPECT_EQ(RoundManager::StarsFor(40.f, 60.f), 2);
    EXPECT_EQ(RoundManager::StarsFor(40.001f, 60.f), 1);
}

TEST_F(Result, BestScoreIsKeptOrRaisedNeverLowered) {
    struct Case {
        int stored;  // -1: no key yet
        int expected;
    };
    for (const Case& c : {Case{-1, 114}, Case{120, 120}, Case{114, 114}, Case{100, 114}, Case{0, 114}}) {
        SCOPED_TRACE(c.stored);
        SetUp();
        if (c.stored >= 0) engine::Prefs::SetInt("0_Score", c.stored);
        Build({60.f});
        StartRound();
        CompleteWith(42.5f);
        EXPECT_EQ(engine::Prefs::GetInt("0_Score"), c.expected);
    }
}

TEST_F(Result, LastlevelIsRaisedToTheLevelNumberButNeverLowered) {
    struct Case {
        int saved, playing, expected;
    };
    for (const Case& c : {Case{0, 0, 1}, Case{2, 2, 3}, Case{5, 2, 5}, Case{3, 2, 3}}) {
        SCOPED_TRACE(std::to_string(c.saved) + " playing " + std::to_string(c.playing));
        SetUp();
        engine::Prefs::SetInt("Lastlevel", c.saved);
        Build({60.f, 60.f, 60.f, 60.f}, c.playing);
        StartRound();
        CompleteWith(30.f);
        EXPECT_EQ(engine::Prefs::GetInt("Lastlevel"), c.expected);
        EXPECT_EQ(parts.hud.levelTextCompleted->text, std::to_string(c.playing + 1));
    }
}

TEST_F(Result, StarKeysOfEarlierCompletionsStay) {
    engine::Prefs::SetInt("0_Star3", 1);
    Build({60.f});
    StartRound();
    CompleteWith(5.f);
    EXPECT_TRUE(engine::Prefs::HasKey("0_Star1"));
    EXPECT_TRUE(engine::Prefs::HasKey("0_Star3"));
}

TEST_F(Result, NextButtonIsDisabledOnTheLastLevelOnly) {
    for (int playing : {0, 1, 2}) {
        SCOPED_TRACE(playing);
        SetUp();
        Build({60.f, 60.f, 60.f}, playing);
        StartRound();
        CompleteWith(30.f);
        EXPECT_EQ(parts.hud.completedNextButton->interactable, playing < 2);
    }
    // A press on the greyed button does nothing at all.
    ASSERT_TRUE(Click("completedNextButton"));
    EXPECT_EQ(engine::Prefs::GetInt("currentLevel"), 2);
    EXPECT_FALSE(parts.loading->loading());
}

TEST_F(Result, CompletionBanksTheRoundsDiamondsOnce) {
    Build({60.f});
    engine::Prefs::SetInt("Diamond", 100);
    StartRound();
    player->firstDiamond = 30;
    CompleteWith(30.f);
    EXPECT_EQ(engine::Prefs::GetInt("Diamond"), 130);
    RunFor(3.f);
    EXPECT_EQ(engine::Prefs::GetInt("Diamond"), 130);
    EXPECT_EQ(parts.hud.completedDiamondText->text, "30");
}

TEST_F(Result, CountersGlideToTheirTargets) {
    Build({60.f});
    StartRound();
    player->firstDiamond = 40;
    CompleteWith(42.5f);
    // One frame covers a twelfth of the gap, not all of it.
    EXPECT_GT(round->displayScore, 0.f);
    EXPECT_LT(round->displayScore, 20.f);
    float last = round->displayScore;
    for (int i = 0; i < 30; ++i) {
        Frame();
        EXPECT_GE(round->displayScore, last);
        last = round->displayScore;
    }
    EXPECT_LT(round->displayScore, 114.f);
    RunFor(3.f);
    EXPECT_NEAR(round->displayScore, 114.2857f, 0.01f);
    EXPECT_NEAR(round->displayScoreDiamondCompleted, 40.f, 0.01f);
    EXPECT_EQ(parts.hud.scoreText->text, "114");
    EXPECT_EQ(parts.hud.completedDiamondText->text, "40");
}

TEST_F(Result, DoubleRewardDoublesCountersTotalAndStoredScoreOnce) {
    engine::Prefs::SetInt("0_Score", 100);
    Build({60.f});
    engine::Prefs::SetInt("Diamond", 100);
    StartRound();
    player->firstDiamond = 30;
    CompleteWith(42.5f);
    ASSERT_EQ(engine::Prefs::GetInt("0_Score"), 114);
    ASSERT_EQ(engine::Prefs::GetInt("Diamond"), 130);

    ui->AdsWatchedForx2();
    EXPECT_TRUE(round->isx2);
    EXPECT_FALSE(parts.hud.watchAdsforx2->interactable);
    EXPECT_EQ(engine::Prefs::GetInt("Diamond"), 160);
    EXPECT_EQ(engine::Prefs::GetInt("0_Score"), 228);
    EXPECT_TRUE(engine::Prefs::HasKey("0_Star3"));
    EXPECT_FALSE(engine::Prefs::HasKey("0_Star2"));
    EXPECT_EQ(engine::Prefs::GetInt("Lastlevel"), 1);
    RunFor(3.f);
    EXPECT_NEAR(round->displayScore, 228.5714f, 0.01f);
    EXPECT_EQ(parts.hud.scoreText->text, "229");
    EXPECT_EQ(parts.hud.completedDiamondText->text, "60");
    EXPECT_EQ(round->starsEarned(), 3);

    ui->AdsWatchedForx2();  // a second report of the same video
    EXPECT_EQ(engine::Prefs::GetInt("Diamond"), 160);
}

TEST_F(Result, DoubleRewardKeepsAHigherStoredScore) {
    engine::Prefs::SetInt("0_Score", 300);
    Build({60.f});
    StartRound();
    CompleteWith(42.5f);
    ui->AdsWatchedForx2();
    EXPECT_EQ(engine::Prefs::GetInt("0_Score"), 300);
}

TEST_F(Result, DoubleRewardBeforeAnyCompletionIsIgnored) {
    Build({60.f});
    engine::Prefs::SetInt("Diamond", 100);
    StartRound();
    player->firstDiamond = 30;
    ui->AdsWatchedForx2();
    EXPECT_FALSE(round->isx2);
    EXPECT_EQ(engine::Prefs::GetInt("Diamond"), 100);
}

// The word accepted in the very frame the round began: no time used at all.
TEST_F(Result, CompletionWithNoTimeUsedScoresFiniteAndSane) {
    Build({60.f});
    StartRound();
    CompleteWith(60.f);
    EXPECT_TRUE(std::isfinite(round->roundScore));
    EXPECT_FLOAT_EQ(round->roundScore, RoundManager::kScoreBase / RoundManager::kFastestSecondsUsed);
    EXPECT_EQ(engine::Prefs::GetInt("0_Score"), 2000);
    EXPECT_EQ(round->starsEarned(), 3);
    ui->AdsWatchedForx2();
    EXPECT_EQ(engine::Prefs::GetInt("0_Score"), 4000);
    RunFor(3.f);
    EXPECT_EQ(parts.hud.scoreText->text, "4000");
}

// Letters still flying when the clock ran out: the time-out stands and banks once; the held
// answer counts only if extra time lets the round go on, and then a single panel shows.
TEST_F(Result, AnswerAcceptedAfterTheTimeOutLeavesOnePanelAndOneBanking) {
    const std::vector<std::string> results{"roundOverScreen", "roundCompleted"};
    Build({60.f});
    engine::Prefs::SetInt("Diamond", 100);
    StartRound();
    player->firstDiamond = 20;
    RoundManagerTestAccess::SetTimeLeft(*round, 0.5f * kDt);
    Frame();
    ASSERT_TRUE(Shown("roundOverScreen"));

    AcceptWord();
    RunFor(2.f);
    EXPECT_EQ(ShownPanels(results), 1);
    EXPECT_TRUE(Shown("roundOverScreen"));
    EXPECT_EQ(engine::Prefs::GetInt("Diamond"), 120);
    EXPECT_FALSE(engine::Prefs::HasKey("0_Score"));
    EXPECT_EQ(engine::Prefs::GetInt("Lastlevel"), 0);

    ui->AdsWatchedFor50Seconds();
    Frame();
    EXPECT_EQ(ShownPanels(results), 1);
    EXPECT_TRUE(Shown("roundCompleted"));
    EXPECT_EQ(engine::Prefs::GetInt("Diamond"), 120);  // the 20 were banked at the time-out, once
    EXPECT_TRUE(std::isfinite(round->roundScore));
    EXPECT_EQ(engine::Prefs::GetInt("Lastlevel"), 1);
}

// Counts near the top of what a saved number holds stop there: banking, the double reward, the
// counters and the round starts never wrap to a negative number.
TEST_F(Result, CountsNearTheTopStopThereInsteadOfWrapping) {
    for (bool complete : {true, false}) {
        SCOPED_TRACE(complete ? "completed" : "timed out");
        SetUp();
        engine::Prefs::SetInt("Diamond", INT_MAX - 7);
        engine::Prefs::SetInt("interstitialCount", INT_MAX);
        Build({60.f});
        StartRound();
        player->firstDiamond = INT_MAX - 3;
        player->EarnDiamonds(12);
        EXPECT_EQ(player->firstDiamond, INT_MAX);
        if (complete) {
            CompleteWith(30.f);
            ui->AdsWatchedForx2();
        } else {
            RoundManagerTestAccess::SetTimeLeft(*round, 0.5f * kDt);
            Frame();
        }
        EXPECT_EQ(engine::Prefs::GetInt("Diamond"), INT_MAX);
        EXPECT_GE(engine::Prefs::GetInt("interstitialCount"), 0);
        RunFor(4.f);
        EXPECT_EQ(parts.hud.diamondText->text, "2147483647");
        if (complete) {
            EXPECT_EQ(parts.hud.completedDiamondText->text, "2147483647");
        }
    }
}

// The result waits for the pause alone: a word accepted while a swap settles or a cascade runs
// ends the round at once. The round then holds the board shut until extra time lifts it.
TEST_F(Result, CompletionWaitsOnlyForThePauseAndHoldsTheBoard) {
    const struct {
        InputHold hold;
        bool showsAtOnce;
    } cases[] = {{InputHold::Swap, true}, {InputHold::Cascade, true}, {InputHold::Pause, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(InputHoldName(c.hold)));
        SetUp();
        Build({60.f});
        StartRound();
        board->AddHold(c.hold);
        CompleteWith(30.f);
        EXPECT_EQ(Shown("roundCompleted"), c.showsAtOnce);
        board->RemoveHold(c.hold);
        Frame();
        EXPECT_TRUE(Shown("roundCompleted"));
        EXPECT_TRUE(board->HasHold(InputHold::Result));
        EXPECT_EQ(board->currentState(), BoardState::wait);
    }
}

TEST_F(Result, TheTimeOutHoldsTheBoardUntilExtraTime) {
    Build({60.f});
    StartRound();
    RoundManagerTestAccess::SetTimeLeft(*round, 0.5f * kDt);
    Frame();
    ASSERT_TRUE(Shown("roundOverScreen"));
    EXPECT_TRUE(board->HasHold(InputHold::Result));
    ui->AdsWatchedFor50Seconds();
    EXPECT_FALSE(board->HasHold(InputHold::Result));
    EXPECT_EQ(board->currentState(), BoardState::move);
}

// Every letter was out and the word filling itself in when the clock ran out; extra time lets
// the fill finish at once. That attempt used the whole minute, not the 0 s of the extra time
// that used to give the top score and three stars.
TEST_F(Result, AFillFinishedInTheExtraTimeCountsTheSecondsReallyUsed) {
    Build({60.f});
    StartRound();
    WordSlot* word = parts.word;
    ASSERT_NE(word, nullptr);
    for (int i = 0; i < word->answerLength; ++i) word->OpenALetter(nullptr, 0.1f);
    RunFor(0.5f);
    RoundManagerTestAccess::SetTimeLeft(*round, 0.5f * kDt);
    Frame();
    ASSERT_TRUE(round->isGameOver);
    RunFor(3.f);
    ASSERT_FALSE(round->isLevelCompleted) << "the fill completed a lost round";

    ui->AdsWatchedFor50Seconds();
    RunFor(0.5f);
    ASSERT_TRUE(Shown("roundCompleted"));
    EXPECT_NEAR(round->secondsUsed(), 60.f, 0.1f);
    EXPECT_NEAR(round->roundScore, 2000.f / 60.f, 0.1f);
    EXPECT_EQ(engine::Prefs::GetInt("0_Score"), 33);
    EXPECT_EQ(round->starsEarned(), 1);
}

// After extra time the score counts the first attempt's minute and what the extra time took.
TEST_F(Result, ACompletionInTheExtraTimeCountsBothAttempts) {
    Build({60.f});
    StartRound();
    RoundManagerTestAccess::SetTimeLeft(*round, 0.5f * kDt);
    Frame();
    ui->AdsWatchedFor50Seconds();
    CompleteWith(40.f);
    EXPECT_NEAR(round->secondsUsed(), 70.f, 0.1f);
    EXPECT_NEAR(round->roundScore, 2000.f / 70.f, 0.1f);
    EXPECT_EQ(round->starsEarned(), 1);
}

TEST_F(Result, StarsPopInOneAfterAnother) {
    Build({60.f});
    StartRound();
    CompleteWith(42.5f);
    const engine::SceneObject& first = parts.hud.winScore1->object();
    const engine::SceneObject& third = parts.hud.winScore3->object();
    RunFor(0.4f);
    EXPECT_GT(first.localScale.x, 0.1f);
    EXPECT_FLOAT_EQ(third.localScale.x, 0.f);
    RunFor(1.5f);
    EXPECT_NEAR(first.localScale.x, 1.f, 1e-3);
    EXPECT_NEAR(third.localScale.x, 1.f, 1e-3);
}

}  // namespace
}  // namespace roundflow
