// The countdown, the low-time signal, the time-out and the extra time, frame by frame.
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "engine/core/ChangeDue.h"

#include "engine/render/Animator.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "tests/game/round/RoundFlowFixture.h"

namespace roundflow {
namespace {

using Timer = RoundFlowTest;

std::string OneDecimalText(int tenths) {
    char text[16];
    std::snprintf(text, sizeof text, "%d.%d", tenths / 10, tenths % 10);
    return text;
}

TEST_F(Timer, RunsWhilePlayingAndShowsOneDecimal) {
    Build({60.f});
    StartRound();
    RunFor(3.f);
    EXPECT_NEAR(round->roundTime, 57.f, 2 * kDt);
    EXPECT_EQ(parts.hud.timeText->text, "57.0");
    EXPECT_FALSE(Shown("startGamePanel"));
    EXPECT_FALSE(Shown("Particles"));
}

// Every state in which the clock must stand still, each reached the way the game reaches it.
TEST_F(Timer, StandsStillBeforeStartInCascadeWhilePausedAndAfterCompletion) {
    struct Case {
        const char* name;
        std::function<void(Timer&)> enter;
    };
    // clang-format off
    const Case cases[] = {
        {"before the start", [](Timer&) {}},
        {"in a cascade",
         [](Timer& t) {
             t.StartRound();
             t.board->AddHold(InputHold::Cascade);
         }},
        {"while paused",
         [](Timer& t) {
             t.StartRound();
             ASSERT_TRUE(t.Click("pauseButton"));
         }},
        {"after completion",
         [](Timer& t) {
             t.StartRound();
             t.CompleteWith(30.f);
         }},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build({60.f});
        c.enter(*this);
        const float before = round->roundTime;
        RunFor(5.f);
        EXPECT_FLOAT_EQ(round->roundTime, before);
        EXPECT_FALSE(round->isGameOver);
    }
}

TEST_F(Timer, LowTimeSignalComesOnceOnTheFirstFrameBelowTenSeconds) {
    Build({60.f});
    StartRound();
    RoundManagerTestAccess::SetTimeLeft(*round, 10.f + 0.5f * kDt);  // the next frame lands a hair under 10
    board->AddHold(InputHold::Cascade);
    Frame();
    RoundManagerTestAccess::SetTimeLeft(*round, 10.f);  // exactly 10 is not low yet
    Frame();
    EXPECT_FALSE(round->isTimeLess);
    EXPECT_FALSE(parts.hud.timeAnim->enabled());

    board->RemoveHold(InputHold::Cascade);
    Frame();
    EXPECT_LT(round->roundTime, 10.f);
    EXPECT_TRUE(round->isTimeLess);
    EXPECT_TRUE(parts.hud.timeAnim->enabled());
    EXPECT_EQ(parts.hud.timeAnim->currentState(), "timeWarning");

    // Once given, never again: a warning switched off stays off.
    parts.hud.timeAnim->SetEnabled(false);
    RunFor(2.f);
    EXPECT_FALSE(parts.hud.timeAnim->enabled());
}

TEST_F(Timer, ClockJumpingPastTenStraightToZeroSignalsInTheTimeOutFrame) {
    Build({60.f});
    StartRound();
    RoundManagerTestAccess::SetTimeLeft(*round, 10.5f);
    Frame(11.f);
    EXPECT_FLOAT_EQ(round->roundTime, 0.f);
    EXPECT_TRUE(round->isGameOver);
    EXPECT_TRUE(round->isTimeLess);
    EXPECT_TRUE(parts.hud.timeAnim->enabled());
}

TEST_F(Timer, TimeOutShowsRoundOverAndBanksTheDiamondsOnce) {
    Build({60.f}, 0);
    engine::Prefs::SetInt("Diamond", 100);
    StartRound();
    player->firstDiamond = 12;
    engine::SoundLog::Take();
    RoundManagerTestAccess::SetTimeLeft(*round, 0.5f * kDt);
    Frame();

    EXPECT_TRUE(round->isGameOver);
    EXPECT_FLOAT_EQ(round->roundTime, 0.f);
    EXPECT_TRUE(Shown("roundOverScreen"));
    EXPECT_FALSE(Shown("roundCompleted"));
    EXPECT_FALSE(board->object().activeSelf());
    EXPECT_EQ(parts.hud.levelTextOver->text, "Level 1");
    EXPECT_EQ(parts.hud.timeText->text, "0.0");
    EXPECT_EQ(engine::Prefs::GetInt("Diamond"), 112);
    EXPECT_EQ(Count(engine::SoundLog::Take(), "PlayGameover"), 1);

    RunFor(2.f);
    EXPECT_EQ(engine::Prefs::GetInt("Diamond"), 112);
    EXPECT_FALSE(engine::Prefs::HasKey("0_Score"));
    EXPECT_EQ(engine::Prefs::GetInt("Lastlevel"), 0);
}

TEST_F(Timer, ExtraTimeResumesTheRoundOnceAndBanksOnlyWhatCameAfter) {
    Build({60.f});
    engine::Prefs::SetInt("Diamond", 100);
    StartRound();
    player->firstDiamond = 12;
    RoundManagerTestAccess::SetTimeLeft(*round, 0.5f * kDt);
    Frame();
    ASSERT_EQ(engine::Prefs::GetInt("Diamond"), 112);

    ui->AdsWatchedFor50Seconds();
    EXPECT_FLOAT_EQ(round->roundTime, 50.f);
    EXPECT_FLOAT_EQ(round->_firsTime, 50.f);
    EXPECT_FALSE(round->isGameOver);
    EXPECT_FALSE(Shown("roundOverScreen"));
    EXPECT_TRUE(board->object().activeSelf());
    EXPECT_EQ(player->firstDiamond, 0);
    EXPECT_FALSE(parts.hud.watchAdsforTimeButton->interactable);
    EXPECT_TRUE(round->isTimeLess);  // the warning was given in this scene already

    RunFor(1.f);
    EXPECT_NEAR(round->roundTime, 49.f, 2 * kDt);  // play goes on at once: the board kept `move`

    player->firstDiamond = 7;
    RoundManagerTestAccess::SetTimeLeft(*round, 0.5f * kDt);
    Frame();
    EXPECT_TRUE(Shown("roundOverScreen"));
    EXPECT_EQ(engine::Prefs::GetInt("Diamond"), 119);

    // One extra time per scene, however often the ad layer reports a payout.
    ui->AdsWatchedFor50Seconds();
    EXPECT_TRUE(round->isGameOver);
    EXPECT_TRUE(Shown("roundOverScreen"));
    EXPECT_FLOAT_EQ(round->roundTime, 0.f);
}

// The hint's cascade runs with the board open, so the clock can run out in the middle of it.
// Putting the board away must not lose the cascade: after extra time every hole is filled.
TEST_F(Timer, ACascadeCutShortByTheTimeOutGoesOnAfterExtraTime) {
    Build({60.f});
    StartRound();
    RunFor(2.f);  // the first gems have fallen into place
    board->RemoveGem({2, 1});
    board->DestroyMatchedGemAtWord({2, 1});  // the hint's open cascade, with a hole at the top
    ASSERT_EQ(board->allGems.Get({2, 4}), nullptr);
    RoundManagerTestAccess::SetTimeLeft(*round, 0.3f);
    RunFor(0.4f);
    ASSERT_TRUE(Shown("roundOverScreen"));
    ASSERT_FALSE(board->object().activeInHierarchy());
    RunFor(2.f);

    ui->AdsWatchedFor50Seconds();
    // New gems may line up by chance and start cascades of their own: wait for the board to
    // be whole and still, as a player would.
    auto whole = [this] {
        for (int x = 0; x < board->width; ++x)
            for (int y = 0; y < board->height; ++y)
                if (!board->allGems.Get({x, y})) return false;
        return board->currentState() == BoardState::move;
    };
    for (int i = 0; i < 100 && !whole(); ++i) RunFor(0.1f);
    for (int x = 0; x < board->width; ++x)
        for (int y = 0; y < board->height; ++y)
            EXPECT_NE(board->allGems.Get({x, y}), nullptr) << "a hole at " << x << ", " << y;
    EXPECT_EQ(board->currentState(), BoardState::move);
}

TEST_F(Timer, ExtraTimeWithoutATimeOutChangesNothing) {
    Build({60.f});
    StartRound();
    player->firstDiamond = 9;
    ui->AdsWatchedFor50Seconds();
    EXPECT_EQ(player->firstDiamond, 9);
    EXPECT_NEAR(round->roundTime, 60.f, 3 * kDt);
    EXPECT_TRUE(parts.hud.watchAdsforTimeButton->interactable);
}

TEST_F(Timer, UnusableLevelTimeFallsBackToAMinute) {
    for (float bad : {0.f, -5.f}) {
        SCOPED_TRACE(bad);
        Build({bad});
        EXPECT_FLOAT_EQ(round->roundTime, RoundManager::kFallbackRoundTime);
        EXPECT_FLOAT_EQ(round->_firsTime, RoundManager::kFallbackRoundTime);
        EXPECT_FALSE(round->isGameOver);
    }
}

// A window on a calm screen sleeps until the clock says its digits change: stepped at the full
// rate, every new tenth lands on a frame the clock announced; stepped only at those moments, it
// still shows every tenth, one a frame. (Under ten seconds the warning pulses every frame.)
TEST_F(Timer, AnnouncesEachTenthSoThatFramesAtThoseMomentsShowEveryOne) {
    Build({13.f});
    StartRound();
    engine::ChangeDue::Clear();
    Frame();
    int changes = 0, dueFrames = 0;
    for (int i = 0; i < 60; ++i) {
        const std::string before = parts.hud.timeText->text;
        const bool due = engine::ChangeDue::ReachedBy(kDt);
        engine::ChangeDue::Clear();
        Frame();
        if (parts.hud.timeText->text != before) {
            EXPECT_TRUE(due) << "the change to " << parts.hud.timeText->text << " was announced";
            ++changes;
        }
        dueFrames += due;
    }
    EXPECT_EQ(changes, 10);
    EXPECT_EQ(dueFrames, changes) << "and nothing else is announced";

    for (int tenths = int(std::lround(round->roundTime * 10.f)); tenths > 101; --tenths) {
        const double wait = engine::ChangeDue::In();
        ASSERT_GT(wait, 0.0);
        ASSERT_LT(wait, 0.11);
        engine::ChangeDue::Clear();
        Frame(float(wait + 0.002));
        EXPECT_EQ(parts.hud.timeText->text, OneDecimalText(tenths - 1));
    }
}

}  // namespace
}  // namespace roundflow
