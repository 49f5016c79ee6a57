// The self-playing player on the real game, headless: a level played through, a level that
// runs out of time, the same seed giving the same play, and the balance run's figures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/selfplay/Balance.h"
#include "game/selfplay/GameAdapter.h"
#include "game/selfplay/PlayRun.h"

using namespace selfplay;

namespace {

const std::string kWorld = std::string(LEXIDROP_SELFPLAY_WORLDS) + "/small.json";

class SelfPlay : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(LEXIDROP_DEFAULT_ASSETS);
        engine::Log::SetEcho(false);
    }
    void TearDown() override { engine::Log::SetEcho(true); }

    static PlayResult Play(int level, uint64_t seed) {
        PlayRequest r;
        r.worldPath = kWorld;
        r.level = level;
        r.player.seed = seed;
        return PlayLevel(r);
    }
};

void ExpectSamePlay(const PlayResult& a, const PlayResult& b) {
    EXPECT_EQ(a.level, b.level);
    EXPECT_EQ(a.seed, b.seed);
    EXPECT_EQ(a.won, b.won);
    EXPECT_EQ(a.stalled, b.stalled);
    EXPECT_FLOAT_EQ(a.timeUsed, b.timeUsed);
    EXPECT_EQ(a.stars, b.stars);
    EXPECT_EQ(a.moves, b.moves);
    EXPECT_EQ(a.shuffles, b.shuffles);
    EXPECT_EQ(a.lettersOpen, b.lettersOpen);
    EXPECT_EQ(a.guessed, b.guessed);
    EXPECT_DOUBLE_EQ(a.gameSeconds, b.gameSeconds);
}

}  // namespace

TEST_F(SelfPlay, PlaysALevelThroughToItsCompletion) {
    const PlayResult p = Play(0, 3);
    ASSERT_TRUE(p.won);
    EXPECT_FALSE(p.stalled);
    EXPECT_FLOAT_EQ(p.budget, 60.f);
    EXPECT_GT(p.timeUsed, 0.f);
    EXPECT_LE(p.timeUsed, p.budget);
    EXPECT_GE(p.stars, 1);
    EXPECT_LE(p.stars, 3);
    EXPECT_GT(p.score, 0.f);
    EXPECT_GT(p.moves, 0);
    EXPECT_EQ(p.wordLength, 3);
    EXPECT_LE(p.lettersOpen, 3);
    // The clock stands still while a cascade runs, so the round takes longer than its clock.
    EXPECT_GT(p.gameSeconds, double(p.timeUsed));
}

TEST_F(SelfPlay, AWordThatNeverOpensRunsOutOfTime) {
    // No word gems ever come, so no letter opens and nothing fits a guess: the clock runs out.
    const PlayResult p = Play(1, 3);
    EXPECT_FALSE(p.won);
    EXPECT_FALSE(p.stalled);
    EXPECT_FLOAT_EQ(p.timeUsed, 10.f);
    EXPECT_EQ(p.stars, 0);
    EXPECT_EQ(p.lettersOpen, 0);
    EXPECT_GT(p.moves, 3);  // about one a second and a half
}

TEST_F(SelfPlay, TheSameSeedPlaysTheSameGame) { ExpectSamePlay(Play(0, 11), Play(0, 11)); }

TEST_F(SelfPlay, WorkerProcessesPlayWhatOneProcessPlays) {
    BalanceOptions o;
    o.worldPath = kWorld;
    o.levels = {0, 1};
    o.plays = 3;
    std::vector<PlayResult> alone, shared;
    std::string error;
    o.jobs = 1;
    ASSERT_TRUE(RunPlays(o, alone, error)) << error;
    o.jobs = 3;
    int calls = 0;
    ASSERT_TRUE(RunPlays(o, shared, error, [&](int done, int total) {
        ++calls;
        EXPECT_EQ(total, 6);
        EXPECT_EQ(done, calls);
    })) << error;
    EXPECT_EQ(calls, 6);
    ASSERT_EQ(alone.size(), 6u);
    ASSERT_EQ(shared.size(), 6u);
    for (size_t i = 0; i < alone.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(alone[i].level, int(i / 3));
        ExpectSamePlay(alone[i], shared[i]);
    }
    // Each play has its own seed, drawn from the level and the play's number.
    EXPECT_NE(alone[0].seed, alone[1].seed);
    EXPECT_EQ(alone[4].seed, PlaySeed(1, 1, 1));
}

TEST(BalanceFigures, SumUpALevelsPlays) {
    Level level;
    level.roundTime = 60.f;
    auto play = [](bool won, float used, int stars, int moves, int letters) {
        PlayResult p;
        p.won = won;
        p.timeUsed = used;
        p.budget = 60.f;
        p.stars = stars;
        p.moves = moves;
        p.lettersOpen = letters;
        p.guessed = won && letters < 3;
        return p;
    };
    const std::vector<PlayResult> plays = {
        play(true, 10.f, 3, 6, 2),
        play(true, 30.f, 2, 20, 2),
        play(true, 50.f, 1, 30, 3),
        play(false, 60.f, 0, 40, 1),
    };
    const auto figures = Summarise({level}, plays);
    ASSERT_EQ(figures.size(), 1u);
    const LevelFigures& f = figures[0];
    EXPECT_EQ(f.plays, 4);
    EXPECT_EQ(f.wins, 3);
    EXPECT_DOUBLE_EQ(f.winRate, 0.75);
    EXPECT_DOUBLE_EQ(f.medianUsed, 40.0);  // a lost play counts with all of its time
    EXPECT_DOUBLE_EQ(f.medianShare, 40.0 / 60.0);
    EXPECT_EQ(f.stars[0], 1);
    EXPECT_EQ(f.stars[1], 1);
    EXPECT_EQ(f.stars[2], 1);
    EXPECT_EQ(f.stars[3], 1);
    EXPECT_DOUBLE_EQ(f.meanMoves, 24.0);
    EXPECT_NEAR(f.meanLettersOpen, 7.0 / 3.0, 1e-9);  // of the won plays
    EXPECT_NEAR(f.guessedShare, 2.0 / 3.0, 1e-9);
    EXPECT_FALSE(MeetsTargets(f));  // 75 % won
}
