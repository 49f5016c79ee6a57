// Settling a swap: the half-second waits, the undo, and the handover to the cascade.
#include "tests/game/pieces/BoardFixture.h"

using engine::Vec2;

namespace {
const int kHalfSecond = testsupport::FramesIn(0.5f);
}

class Swap : public BoardFixture {};

TEST_F(Swap, WithoutAMatchGoesBackAfterHalfASecondAndReopensHalfASecondLater) {
    Lay({"   ", "   ", "   "});
    Gem* g = At(1, 1);
    Gem* other = At(2, 1);
    Drag(g, {1.f, 0.f});
    ASSERT_EQ(g->posIndex, (Cell{2, 1}));
    EXPECT_EQ(board->currentState(), Board::BoardState::wait);

    testsupport::Frames(scene, kHalfSecond - 1);
    EXPECT_EQ(g->posIndex, (Cell{2, 1})) << "still waiting for the match test";
    Frame();
    EXPECT_EQ(g->posIndex, (Cell{1, 1}));
    EXPECT_EQ(other->posIndex, (Cell{2, 1}));
    EXPECT_EQ(At(1, 1), g);
    EXPECT_EQ(At(2, 1), other);
    EXPECT_EQ(board->currentState(), Board::BoardState::wait);

    testsupport::Frames(scene, kHalfSecond - 1);
    EXPECT_EQ(board->currentState(), Board::BoardState::wait);
    EXPECT_FLOAT_EQ(other->object().localScale.x, 1.25f);
    Frame();
    EXPECT_EQ(board->currentState(), Board::BoardState::move);
    EXPECT_FLOAT_EQ(g->object().localScale.x, 1.f);
    EXPECT_FLOAT_EQ(other->object().localScale.x, 1.f);
}

// Putting the board away stops the gems' routines; a swap cut short before its match test
// goes back at once and lets go of the board, so nothing is left holding it when it returns.
TEST_F(Swap, CutShortByHidingTheBoardGoesBackAndLetsGo) {
    Lay({"   ", "   ", "   "});
    Gem* g = At(1, 1);
    Gem* other = At(2, 1);
    Drag(g, {1.f, 0.f});
    ASSERT_TRUE(board->HasHold(InputHold::Swap));
    testsupport::Frames(scene, 3);
    board->object().SetActive(false);
    EXPECT_FALSE(board->HasHold(InputHold::Swap));
    EXPECT_EQ(At(1, 1), g);
    EXPECT_EQ(At(2, 1), other);
    board->object().SetActive(true);
    EXPECT_EQ(board->currentState(), Board::BoardState::move);
}

TEST_F(Swap, APressWhileASwapSettlesIsIgnored) {
    Lay({"   ", "   ", "   "});
    Drag(At(0, 0), {1.f, 0.f});
    Gem* second = At(0, 2);
    Press(second, {0.f, 2.f});
    EXPECT_FALSE(second->_mousePressed);
}

struct MatchCase {
    const char* name;
    Cell dragged;
    Vec2 by;
    friend std::ostream& operator<<(std::ostream& os, const MatchCase& c) { return os << c.name; }
};

class SwapMatch : public BoardFixture, public ::testing::WithParamInterface<MatchCase> {};

// Column 1 is one 'a' short of a run; either gem of the swap may be the one that completes it.
TEST_P(SwapMatch, AMatchOfEitherGemHandsTheBoardToTheCascade) {
    Lay({" a ", " a ", "a  "});
    Gem* g = At(GetParam().dragged.x, GetParam().dragged.y);
    Drag(g, GetParam().by);
    testsupport::Frames(scene, kHalfSecond);
    EXPECT_EQ(destroyedGems, 3) << "the run of three is destroyed";
    EXPECT_EQ(board->currentState(), Board::BoardState::wait) << "the cascade hands the board back later";
    Gem* filler = At(0, 0);
    ASSERT_NE(filler, nullptr);
    EXPECT_FALSE(filler->isMatched);
    EXPECT_FLOAT_EQ(filler->object().localScale.x, 1.f);
}

INSTANTIATE_TEST_SUITE_P(Cases, SwapMatch,
                         ::testing::Values(MatchCase{"draggedGemMatches", {0, 0}, {1.f, 0.f}},
                                           MatchCase{"otherGemMatches", {1, 0}, {-1.f, 0.f}}),
                         [](const auto& p) { return std::string(p.param.name); });

class SwapWordGem : public BoardFixture {};

TEST_F(SwapWordGem, SwappedIntoRowZeroByAMatchOpensItsLetterTheNextFrame) {
    Lay({"   ", "aWa", " a "});
    Gem* word = At(1, 1);
    Drag(word, {0.f, -1.f});
    testsupport::Frames(scene, kHalfSecond);
    ASSERT_EQ(word->posIndex, (Cell{1, 0}));
    EXPECT_TRUE(word->isWordGo);
    EXPECT_FALSE(word->isDown);

    Frame();
    EXPECT_TRUE(word->isDown);
    EXPECT_FALSE(word->isWordGo);
    EXPECT_TRUE(word->isMatched);
}

TEST_F(SwapWordGem, SwappedIntoRowZeroByAnUndoneSwapOpensNothing) {
    Lay({"   ", " W ", "   "});
    Gem* word = At(1, 1);
    Drag(word, {0.f, -1.f});
    testsupport::RunFor(scene, 1.f);
    EXPECT_EQ(word->posIndex, (Cell{1, 1}));
    EXPECT_FALSE(word->isWordGo);
    EXPECT_FALSE(word->isDown);
    EXPECT_FALSE(word->isMatched);
    EXPECT_EQ(board->currentState(), Board::BoardState::move);
}

class SwapCascade : public BoardFixture {};

// The whole way from a matching swap back to rest: 0.5 s to the match test, then gravity,
// 0.3 s, and the refill cycle of 3 x 0.4 s before the board can first be handed back.
TEST_F(SwapCascade, AMatchingSwapEndsOnAFullStillBoardWithInputBack) {
    Lay({"bb b", " a  ", " a  ", "a   "});
    for (int x : {0, 1, 3}) board->concreteTiles.Set(x, 3, StandingTile());  // a move that always stays
    Drag(At(0, 0), {1.f, 0.f});
    testsupport::Frames(scene, testsupport::FramesIn(2.f) - 1);
    EXPECT_EQ(board->currentState(), Board::BoardState::wait);
    int frames = 0;
    while (board->currentState() != Board::BoardState::move && frames < 600) {
        Frame();
        ++frames;
    }
    ASSERT_EQ(board->currentState(), Board::BoardState::move) << "the cascade never ended";
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y) EXPECT_NE(At(x, y), nullptr) << Cell{x, y};
    finder->FindAllMatches();
    EXPECT_TRUE(finder->currentMatches.empty());
    EXPECT_FALSE(board->shuffleStart);
}
