// What a gem asks of the hidden word, the jokers and the round. Each group runs once the
// library of that controller is part of the build (tests/game/pieces/CMakeLists.txt).
#include "engine/render/Animator.h"
#include "tests/game/pieces/BoardFixture.h"

#include "game/pieces/JokerManager.h"
#include "game/words/WordSlot.h"

// A hidden word of three closed letters; its own first activation (drawing a word from the
// lists) is kept from running.
class GemAndWord : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        words = scene.Create("Words")->AddComponent<WordSlot>();
        words->SetEnabled(false);
        for (const char* letter : {"C", "A", "T"}) words->notOpen.push_back(scene.Create(letter, &words->object()));
    }
    WordSlot* words = nullptr;
};

TEST_F(GemAndWord, EveryWordGemSetUpIsCountedOnce) {
    Lay({"W ", "Wa"});
    EXPECT_EQ(words->activeWordGemsCount, 2);
}

TEST_F(GemAndWord, TheBottomRowOpensOneLetterWithTheLongDelay) {
    Lay({" ", "W"});
    Gem* word = At(0, 0);
    Frame();
    ASSERT_NE(word->openedSlot, nullptr);
    EXPECT_EQ(words->notOpen.size(), 2u);
    EXPECT_EQ(std::count(words->notOpen.begin(), words->notOpen.end(), word->openedSlot), 0);
    EXPECT_FLOAT_EQ(words->fillTime, 2.2f);
    testsupport::Frames(scene, 10);
    EXPECT_EQ(words->notOpen.size(), 2u) << "one letter per word gem";
}

class GemAndJoker : public GemAndWord {
protected:
    void Pick(JokerManager::JokerType joker) {
        jokers = scene.Create("Jokers")->AddComponent<JokerManager>();
        board->jokerManager = jokers;
        jokers->currentJokerType = joker;
        board->currentJokerState = Board::JokerState::active;
    }
    void Tap(Gem* g) { Drag(g, {0.f, 0.f}); }
    JokerManager* jokers = nullptr;
};

TEST_F(GemAndJoker, TheHintOnAWordGemOpensItsLetterAndTakesTheGem) {
    Lay({"W", "a"});  // above row 0, so the gem has not opened a letter by itself
    Pick(JokerManager::JokerType::hint);
    Tap(At(0, 1));  // the gem is gone after this frame
    EXPECT_FLOAT_EQ(words->fillTime, 1.1f);
    EXPECT_EQ(words->notOpen.size(), 2u);
    EXPECT_EQ(destroyedGems, 1);
    EXPECT_EQ(jokers->currentJokerType, JokerManager::JokerType::free);
    EXPECT_EQ(board->currentJokerState, Board::JokerState::passive);
    EXPECT_EQ(board->currentState(), Board::BoardState::move) << "the hint's cascade leaves the board open";
}

TEST_F(GemAndJoker, APlacingJokerTurnsAnOrdinaryGemIntoItsSpecialGem) {
    Lay({"   ", " a ", "   "});
    Pick(JokerManager::JokerType::dinamit);
    Tap(At(1, 1));
    ASSERT_NE(At(1, 1), nullptr);
    EXPECT_EQ(At(1, 1)->type, GemType::bomb);
    EXPECT_EQ(jokers->currentJokerType, JokerManager::JokerType::free);
}

struct KeptCase {
    const char* name;
    JokerManager::JokerType joker;
    char tapped;
    friend std::ostream& operator<<(std::ostream& os, const KeptCase& c) { return os << c.name; }
};

class GemAndJokerKept : public GemAndJoker, public ::testing::WithParamInterface<KeptCase> {};

TEST_P(GemAndJokerKept, ATapTheJokerCannotUseKeepsItPicked) {
    Lay({std::string(" ") + GetParam().tapped + " "});
    Pick(GetParam().joker);
    Gem* g = At(1, 0);
    Tap(g);
    EXPECT_EQ(At(1, 0), g);
    EXPECT_EQ(jokers->currentJokerType, GetParam().joker);
    EXPECT_EQ(board->currentJokerState, Board::JokerState::active);
}

INSTANTIATE_TEST_SUITE_P(Cases, GemAndJokerKept,
                         ::testing::Values(KeptCase{"dynamiteOnDynamite", JokerManager::JokerType::dinamit, 'D'},
                                           KeptCase{"dynamiteOnLollipop", JokerManager::JokerType::dinamit, 'L'},
                                           KeptCase{"lollipopOnFirework", JokerManager::JokerType::lollipop, 'F'},
                                           KeptCase{"fireworkOnWordGem", JokerManager::JokerType::firework, 'W'},
                                           KeptCase{"hintOnOrdinary", JokerManager::JokerType::hint, 'a'},
                                           KeptCase{"hintOnStone", JokerManager::JokerType::hint, 'S'}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(GemAndJoker, PickingTheHintAnimatesOnlyWordGemsAndForgetsDestroyedOnes) {
    Lay({"Wa"});
    for (Gem* g : {At(0, 0), At(1, 0)})
        g->object().AddComponent<engine::Animator>()->AddState("hintAnim", {0.5f, true, nullptr});
    Frame();  // first activation: the gems listen from now on
    JokerManager::OnHintClicked.Raise();
    EXPECT_EQ(At(0, 0)->object().GetComponent<engine::Animator>()->currentState(), "hintAnim");
    EXPECT_EQ(At(1, 0)->object().GetComponent<engine::Animator>()->currentState(), "");

    scene.Destroy(&At(0, 0)->object());
    scene.Destroy(&At(1, 0)->object());
    Frame();
    JokerManager::OnHintClicked.Raise();  // reaching a destroyed gem here would be a use after free
    EXPECT_FALSE(JokerManager::OnHintClicked.HasSubscribers());
}

class GemAndRound : public BoardFixture {};

// The round tells the board it has ended by holding it with `Result` (a time-out does).
TEST_F(GemAndRound, AfterTheRoundHasEndedPressesAndReleasesDoNothing) {
    Lay({"   ", "   "});
    Gem* pressedLate = At(0, 0);
    board->AddHold(InputHold::Result);
    Press(pressedLate, {0.f, 0.f});
    EXPECT_FALSE(pressedLate->_mousePressed);

    board->RemoveHold(InputHold::Result);
    Gem* releasedLate = At(0, 1);
    Press(releasedLate, {0.f, 1.f});
    board->AddHold(InputHold::Result);
    ReleaseAt({1.f, 1.f});
    EXPECT_EQ(releasedLate->posIndex, (Cell{0, 1}));
    EXPECT_FALSE(releasedLate->_mousePressed);
}
