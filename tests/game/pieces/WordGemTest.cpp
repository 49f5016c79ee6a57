// The word gem's two hooks: opening its letter in the bottom row, and the hint animation.
#include "engine/render/Animator.h"
#include "tests/game/pieces/BoardFixture.h"

class WordGem : public BoardFixture {
protected:
    bool ClosedShown(Gem* g) const { return g->object().children()[1]->activeSelf(); }
    bool OpenedShown(Gem* g) const { return g->object().children()[2]->activeSelf(); }
};

TEST_F(WordGem, SetUpInRowZeroOpensOnItsFirstFrameAndIsListedByTheNextMatchFinding) {
    Lay({"W", " "});
    board->RemoveGem({0, 0});
    Gem* word = At(0, 1);
    board->MoveGem(word, {0, 0});
    word->SetupGem({0, 0}, board);  // as the board does when it creates a gem for row 0
    EXPECT_TRUE(word->isWordGo);

    Frame();  // still gliding down from row 1: row 0 counts from its cell
    EXPECT_NE(word->object().position().y, 0.f);
    EXPECT_TRUE(word->isDown);
    EXPECT_FALSE(word->isWordGo);
    EXPECT_TRUE(word->isMatched);
    EXPECT_FALSE(ClosedShown(word));
    EXPECT_TRUE(OpenedShown(word));

    finder->FindAllMatches();
    ASSERT_EQ(finder->currentMatches.size(), 1u);
    EXPECT_EQ(finder->currentMatches[0], word);
}

TEST_F(WordGem, StaysClosedOutsideRowZeroOrWithoutItsGoFlag) {
    Lay({"W", "W"});
    Gem* high = At(0, 1);
    Gem* low = At(0, 0);
    low->isWordGo = false;  // reached row 0 by a swap that was undone
    testsupport::Frames(scene, 3);
    for (Gem* g : {high, low}) {
        EXPECT_FALSE(g->isDown);
        EXPECT_FALSE(g->isMatched);
        EXPECT_TRUE(ClosedShown(g));
        EXPECT_FALSE(OpenedShown(g));
    }
}

TEST_F(WordGem, LeavingRowZeroClearsTheOpenedFlag) {
    Lay({" ", "W"});
    Gem* word = At(0, 0);
    Frame();
    ASSERT_TRUE(word->isDown);
    word->posIndex = {0, 1};
    Frame();
    EXPECT_FALSE(word->isDown);
}

// Once it has opened its letter the word gem waits to be cleared: it can't be dragged, and a
// neighbour dragged onto it stays where it is, so it never makes a free move.
TEST_F(WordGem, AnOpenedWordGemIsNeitherSwappedNorSwappedOnto) {
    Lay({"b  ", "W a"});
    Gem* word = At(0, 0);
    Gem* above = At(0, 1);
    Gem* beside = At(1, 0);
    Frame();
    ASSERT_TRUE(word->isDown);
    Drag(word, {0.f, 1.f});
    Drag(beside, {-1.f, 0.f});
    EXPECT_EQ(board->currentState(), Board::BoardState::move);
    RunFor(1.5f);
    EXPECT_EQ(At(0, 0), word);
    EXPECT_EQ(At(0, 1), above);
    EXPECT_EQ(At(1, 0), beside);
    EXPECT_EQ(board->currentState(), Board::BoardState::move);
}

TEST_F(WordGem, OnlyWordGemsPlayTheHintAnimation) {
    Lay({"Wa"});
    for (Gem* g : {At(0, 0), At(1, 0)}) {
        auto* anim = g->object().AddComponent<engine::Animator>();
        anim->AddState("hintAnim", {0.5f, true, nullptr});
        g->HintClicked();
    }
    EXPECT_EQ(At(0, 0)->object().GetComponent<engine::Animator>()->currentState(), "hintAnim");
    EXPECT_EQ(At(1, 0)->object().GetComponent<engine::Animator>()->currentState(), "");
}
