#include <map>

#include "tests/game/board/BoardTestSupport.h"

#include "game/words/WordSlot.h"

using namespace boardtest;

class SpawnGemTest : public BoardTest {
protected:
    GemType SpawnAt(Cell c) {
        board->RemoveGem(c);
        scene->FlushDestroys();
        board->SpawnGem(c, &templates.Of(GemType::a1));
        return At(c.x, c.y)->type;
    }
};

// The draws come in a fixed order: the special draw f, the pick g only when f hit, then the
// word draw w. A seeded script replays the same board only while that order holds.
TEST_F(SpawnGemTest, DrawsTheSpecialChanceThenItsPickThenTheWordChance) {
    Level l = Plain(3, 3);
    l.bombChance = 125.f;  // half the spawns
    Build(l);
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::Seed(seed);
        const float f = engine::Random::Range(0.f, 250.f);
        GemType expected = GemType::a1;
        if (f < 125.f) expected = engine::Random::Range(0.f, 2.f) < 1.f ? GemType::bomb : GemType::bombArt;
        engine::Random::Range(0.f, 50.f);
        const int after = engine::Random::Range(0, 1000000);

        engine::Random::Seed(seed);
        EXPECT_EQ(SpawnAt({1, 1}), expected);
        EXPECT_EQ(engine::Random::Range(0, 1000000), after) << "exactly those draws were made";
    }
}

TEST_F(SpawnGemTest, SpecialsComeAtTheLevelsRateHalfDynamiteHalfLollipopNeverFirework) {
    Level l = Plain(3, 3);
    l.bombChance = 25.f;  // one in ten
    Build(l);
    std::map<GemType, int> seen;
    constexpr int kSpawns = 20000;
    for (int i = 0; i < kSpawns; ++i) ++seen[SpawnAt({0, 0})];
    EXPECT_NEAR(seen[GemType::bomb] + seen[GemType::bombArt], kSpawns / 10, 300);
    EXPECT_NEAR(seen[GemType::bomb], seen[GemType::bombArt], 300);
    EXPECT_EQ(seen[GemType::bombFirework], 0);
    EXPECT_EQ(seen[GemType::word], 0) << "no hidden word in the scene, no word gems";
}

TEST_F(SpawnGemTest, ANewGemIsNamedForItsCellAndStartsTwoRowsAboveTheTop) {
    Build(Plain(4, 5));
    board->RemoveGem({3, 0});
    board->SpawnGem({3, 0}, &templates.Of(GemType::b2));
    Gem* g = At(3, 0);
    EXPECT_EQ(g->object().name(), "Gem - 3, 0");
    EXPECT_EQ(g->object().position(), (engine::Vec2{3.f, 6.f}));
    EXPECT_EQ(g->posIndex, (Cell{3, 0}));
    EXPECT_EQ(g->board, board);
    // The name stays when the gem later moves.
    g->posIndex = {3, 4};
    RunFor(2.f);
    EXPECT_EQ(g->object().name(), "Gem - 3, 0");
}

// Word gems win over specials, and stop for good once the word's letters are all spoken for.
TEST_F(SpawnGemTest, WordGemsReplaceEvenSpecialsUntilTheWordHasOneGemPerLetter) {
    Level l = Plain(3, 3);
    l.bombChance = 250.f;
    l.wordChance = 50.f;  // every draw
    scene->BeginCreationBatch();
    engine::SceneObject* slotObj = scene->Create("WordSlot");
    WordSlot* slot = slotObj->AddComponent<WordSlot>();
    slot->SetEnabled(false);  // its own start would draw a word from lists this test has none of
    scene->EndCreationBatch();
    Build(l);
    ASSERT_EQ(board->wordSlot, slot);
    slot->answerLength = 3;
    slot->activeWordGemsCount = 0;
    std::map<GemType, int> seen;
    for (int i = 0; i < 50; ++i) ++seen[SpawnAt({0, 0})];
    EXPECT_EQ(seen[GemType::word], 3);
    EXPECT_EQ(slot->activeWordGemsCount, 3);
    EXPECT_EQ(seen[GemType::bomb] + seen[GemType::bombArt], 47);
}
