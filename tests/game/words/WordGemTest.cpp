// Word gems and the hidden word meet through the real Gem: the gem counts itself when it is
// set up, and opens one letter the first frame it stands in the bottom row.
#include "tests/game/words/WordSceneFixture.h"

TEST_F(WordSceneTest, AWordGemInTheBottomRowOpensOneLetter) {
    Build({"ELMA"});
    Gem* gem = Put(GemType::word, {2, 0});
    EXPECT_EQ(slot->activeWordGemsCount, 1);
    EXPECT_TRUE(gem->isWordGo) << "a word gem set up in row 0 may open a letter";
    Frame();
    EXPECT_TRUE(gem->isDown);
    EXPECT_FALSE(gem->isWordGo);
    EXPECT_TRUE(gem->isMatched) << "the next clearing must take it off the board";
    ASSERT_NE(gem->openedSlot, nullptr) << "the board has no slot to send the letter to";
    EXPECT_EQ(slot->notOpen.size(), 3u);
    EXPECT_FLOAT_EQ(slot->fillTime, Gem::kBottomRowLetterDelay);
    const auto& looks = gem->object().children();
    EXPECT_FALSE(looks[1]->activeSelf()) << "closed look still shown";
    EXPECT_TRUE(looks[2]->activeSelf()) << "opened look not shown";

    Frames(30);
    EXPECT_EQ(slot->notOpen.size(), 3u) << "a gem standing in row 0 opened a second letter";
    RunFor(Gem::kBottomRowLetterDelay + WordSlot::kLetterAfterAnim);
    EXPECT_EQ(slot->OpenLetterCount(), 1);
    EXPECT_TRUE(Shown(gem->openedSlot->FindChild("TextWord")));
}

TEST_F(WordSceneTest, AWordGemOpensItsLetterOnlyOnceItIsInRowZero) {
    Build({"ELMA"});
    Gem* high = Put(GemType::word, {1, 2});
    Gem* fallen = Put(GemType::word, {3, 1});
    Frames(5);
    EXPECT_EQ(slot->notOpen.size(), 4u) << "a word gem above the bottom row opened a letter";

    // Gravity moves it into row 0 and lets it go, as the board's column settling does.
    board->MoveGem(fallen, {3, 0});
    fallen->isWordGo = true;
    Frame();
    EXPECT_EQ(slot->notOpen.size(), 3u) << "opens in the first frame its cell is in row 0, still gliding";
    EXPECT_NE(fallen->openedSlot, nullptr);
    EXPECT_EQ(high->openedSlot, nullptr);
}

// A word gem opens one letter in its life, however often it comes back to row 0.
TEST_F(WordSceneTest, AWordGemOpensItsLetterOnce) {
    Build({"ELMA"});
    Gem* gem = Put(GemType::word, {0, 0});
    Frames(5);
    ASSERT_EQ(slot->notOpen.size(), 3u);
    board->MoveGem(gem, {0, 1});
    Frames(2);
    board->MoveGem(gem, {0, 0});
    gem->isWordGo = true;  // as the column settling lets a gem go that falls into row 0
    Frames(5);
    EXPECT_EQ(slot->notOpen.size(), 3u) << "a second letter opened";
}

TEST_F(WordSceneTest, AWordGemSwappedIntoRowZeroWithoutLeaveOpensNothing) {
    // Only a gem that fell, was created there or made a match may open: an undone swap
    // clears its leave.
    Build({"ELMA"});
    Gem* gem = Put(GemType::word, {0, 1});
    board->MoveGem(gem, {0, 0});
    Frames(5);
    EXPECT_EQ(slot->notOpen.size(), 4u);
    EXPECT_FALSE(gem->isDown);
}

TEST_F(WordSceneTest, TheLastWordGemInRowZeroCompletesTheLevelInThreePointTwoSeconds) {
    Build({"AY"});
    Put(GemType::word, {0, 0});
    Put(GemType::word, {1, 0});
    Frame();
    EXPECT_TRUE(slot->notOpen.empty());
    RunFor(3.2f - 3 * testsupport::kFrame);
    EXPECT_FALSE(slot->wordAccepted());
    RunFor(4 * testsupport::kFrame);
    EXPECT_TRUE(slot->wordAccepted());
    EXPECT_EQ(slot->AnswerText(), "AY");
}
