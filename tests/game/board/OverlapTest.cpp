// Two cascades at once: the hint's runs with the board open, so the player can swap, place a
// joker or take another word gem while it runs. The grid and the gem objects must stay one
// to one through all of it, and each cascade must keep its own timing.
#include "tests/game/board/BoardTestSupport.h"

using namespace boardtest;

namespace {
void Drag(Gem* g, int dx, int dy) {
    g->_firstTouchPosition = {float(g->posIndex.x), float(g->posIndex.y)};
    g->_finalTouchPosition = {float(g->posIndex.x + dx), float(g->posIndex.y + dy)};
    g->CalculateAngle();
}
}  // namespace

class OverlapTest : public BoardTest {
protected:
    // Frames while checking the grid after every one of them.
    void RunChecked(float seconds) {
        for (int i = 0; i < testsupport::FramesIn(seconds); ++i) {
            Frame();
            ASSERT_TRUE(OneToOne()) << "after frame " << engine::Time::frameCount;
        }
    }

    bool Full() const {
        for (int x = 0; x < board->width; ++x)
            for (int y = 0; y < board->height; ++y)
                if (!board->blankSpaces.Get(x, y) && !At(x, y)) return false;
        return true;
    }
};

TEST_F(OverlapTest, ASwapThatMatchesDuringTheHintsCascadeTakesItOverAndEndsItOnce) {
    // The e's on the right are a move that no cascade touches, so the end needs no shuffle.
    // clang-format off
    BuildLaid({"     ",
               "  W  ",
               "   e ",
               "b b e",
               " b  e"});
    // clang-format on
    RefillWith({GemType::lolOne, GemType::lolTwo, GemType::lolThree, GemType::lolFour});
    At(2, 3)->isMatched = true;
    board->DestroyMatchedGemAtWord({2, 3});
    ASSERT_EQ(At(2, 4), nullptr);

    RunChecked(0.5f);
    ASSERT_EQ(board->currentState(), Board::BoardState::move);
    Drag(At(1, 0), 0, 1);  // completes b b b in row 1
    EXPECT_EQ(board->currentState(), Board::BoardState::wait);

    RunChecked(0.2f);
    EXPECT_NE(At(2, 4), nullptr) << "the hint's hole fills 0.7 s after the hint, swap or no swap";
    RunChecked(0.3f);
    EXPECT_EQ(LiveGems(), 25 - 3) << "the swap's run goes 0.5 s after the swap";

    // The hint's cascade would have ended at 1.5 s; it leaves that to the swap's.
    RunChecked(0.5f);
    EXPECT_EQ(board->currentState(), Board::BoardState::wait);
    RunChecked(6.f);
    EXPECT_EQ(board->currentState(), Board::BoardState::move);
    EXPECT_TRUE(Full());
    EXPECT_EQ(LiveGems(), 25);
}

// A swap that settles while the open cascade is about to clear a run under it: the cascade
// waits for the swap to be undone before the gems above fall, so the undo finds its gems.
TEST_F(OverlapTest, AnOpenCascadeHoldsItsClearingWhileASwapAboveItSettles) {
    // clang-format off
    BuildLaid({"     ",
               "cd   ",
               "  ef ",
               "eeW f",
               "    f"});
    // clang-format on
    RefillWith({GemType::lolOne, GemType::lolTwo, GemType::lolThree, GemType::lolFour});
    At(2, 1)->isMatched = true;
    board->DestroyMatchedGemAtWord({2, 1});  // the e above falls in and lines up e e e

    RunChecked(1.2f);
    ASSERT_EQ(board->currentState(), Board::BoardState::move);
    Gem* c = At(0, 3);
    Gem* d = At(1, 3);
    Drag(c, 1, 0);  // no match: undone 0.5 s later, board open again 0.5 s after that
    EXPECT_EQ(At(1, 3), c);

    RunChecked(0.3f);  // 1.5 s: where the cascade would clear the run
    EXPECT_EQ(At(0, 1)->type, GemType(4)) << "the run waits for the swap";
    RunChecked(0.7f);  // 2.2 s: the swap is undone and settled
    EXPECT_EQ(c->posIndex.x, 0);
    EXPECT_EQ(d->posIndex.x, 1);
    RunChecked(0.1f);
    EXPECT_NE(At(0, 1)->type, GemType(4)) << "then the run goes and the column falls";
    EXPECT_EQ(c->posIndex, (Cell{0, 2}));
    EXPECT_EQ(d->posIndex, (Cell{1, 2}));
    RunChecked(5.f);
    EXPECT_EQ(board->currentState(), Board::BoardState::move);
    EXPECT_TRUE(Full());
}

// Random play on an open board: hints, swaps and placed jokers whenever the board lets the
// player act, cascades overlapping all the time.
TEST_F(OverlapTest, RandomOverlappingPlayKeepsTheGridAndTheGemsOneToOne) {
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        NewScene();
        engine::Random::Seed(seed);
        Level l = Plain(6, 7, 4);
        l.bombChance = 12.f;
        l.tileLayout = {{0, 6, TileKind::Blank},
                        {5, 6, TileKind::Blank},
                        {2, 3, TileKind::Lock},
                        {3, 2, TileKind::Breakable},
                        {1, 1, TileKind::Concrete}};
        Build(l);
        RunChecked(2.f);
        board->RemoveHold(InputHold::NotStarted);
        for (int step = 0; step < 90; ++step) {
            RunChecked(float(engine::Random::Range(1, 12)) / 60.f);
            if (board->currentState() != Board::BoardState::move) continue;
            const Cell at{engine::Random::Range(0, board->width), engine::Random::Range(0, board->height)};
            Gem* g = At(at.x, at.y);
            if (!g) continue;
            switch (engine::Random::Range(0, 4)) {
                case 0: {  // a word gem taken with the hint, wherever one stands
                    if (g->type != GemType::word) {
                        board->RemoveGem(at);
                        g = Put(GemType::word, at);
                    }
                    g->isMatched = true;
                    board->DestroyMatchedGemAtWord(at);
                    break;
                }
                case 1:
                    if (IsOrdinary(g->type)) {
                        board->jokerIndex = engine::Random::Range(0, 3);
                        board->currentJokerState = Board::JokerState::active;
                        board->DestroyAndPutBomb(at);
                    }
                    break;
                default: {
                    const int dir = engine::Random::Range(0, 4);
                    Drag(g, dir == 0 ? 1 : dir == 1 ? -1 : 0, dir == 2 ? 1 : dir == 3 ? -1 : 0);
                    break;
                }
            }
            ASSERT_TRUE(OneToOne()) << "right after step " << step;
        }
        RunChecked(20.f);
        EXPECT_TRUE(Full());
        EXPECT_EQ(LiveGems(), BoardCells());
    }
}

// The open cascade has listed a run; before it clears it, the player puts a joker on one of
// its gems. The listed gem is gone by then and must be passed over, not followed.
TEST_F(OverlapTest, AJokerPlacedOnAListedGemBeforeTheClearingIsPassedOver) {
    // clang-format off
    BuildLaid({"     ",
               "     ",
               "  ef ",
               "eeW f",
               "    f"});
    // clang-format on
    RefillWith({GemType::lolOne, GemType::lolTwo, GemType::lolThree, GemType::lolFour});
    At(2, 1)->isMatched = true;
    board->DestroyMatchedGemAtWord({2, 1});
    RunChecked(1.2f);
    ASSERT_EQ(finder->currentMatches.size(), 3u) << "the run is listed";
    board->jokerIndex = 0;
    board->DestroyAndPutBomb({0, 1});
    Gem* dynamite = At(0, 1);
    ASSERT_EQ(dynamite->type, GemType::bomb);
    const int before = board->creditedDiamonds;
    RunChecked(0.3f);
    EXPECT_EQ(board->creditedDiamonds, before + 2) << "the two listed gems still standing go";
    EXPECT_EQ(dynamite->posIndex, (Cell{0, 1}));
    EXPECT_EQ(At(0, 1), dynamite);
    RunChecked(4.f);
    EXPECT_TRUE(Full());
}
