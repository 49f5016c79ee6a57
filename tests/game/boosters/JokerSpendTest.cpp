// A joker from its button to the board and back into the saved data: the game scene as the
// game wires it, on a 3 by 3 board the test lays, with the buttons clicked through the UI.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/KeyValueStore.h"
#include "game/board/Board.h"
#include "game/board/GemTemplates.h"
#include "game/hud/UIManager.h"
#include "game/pieces/Gem.h"
#include "game/pieces/JokerManager.h"
#include "game/pieces/PlayerManager.h"
#include "game/scenes/GameScene.h"
#include "tests/support/SceneDriver.h"
#include "tests/support/UiSceneDriver.h"

namespace {

using JokerType = JokerManager::JokerType;
using testsupport::ClickNamed;

constexpr GemType A = GemType::choOne;
constexpr GemType B = static_cast<GemType>(1);
constexpr GemType C = static_cast<GemType>(2);

class JokerSpend : public ::testing::Test {
protected:
    engine::Scene scene{"Game"};
    Board* board = nullptr;
    PlayerManager* player = nullptr;
    JokerManager* jokers = nullptr;
    UIManager* hud = nullptr;
    JokerButtonWidgets buttons;

    // Rows bottom first; no three in a row anywhere, so nothing cascades on its own. The word
    // gem in the bottom row opens its letter in the first frame; the one above it has not.
    // clang-format off
    static constexpr GemType kLayout[3][3] = {
        {A, B, GemType::word},
        {B, A, GemType::word},
        {A, GemType::bomb, C},
    };
    // clang-format on

    void SetUp() override {
        testsupport::ResetClock();
        engine::Random::Seed(7);
        engine::Prefs::Use(engine::CreateMemoryStore());
        for (const char* key : {"Bomb", "Lollipop", "Hint", "Firework"}) engine::Prefs::SetInt(key, 2);
        engine::Log::SetEcho(false);
        Level level;
        level.width = level.height = 3;
        level.isAutoGem = false;
        level.gemCesit = 3;
        level.bombChance = 0.f;
        level.wordChance = 0.f;
        World world;
        world.levels.push_back(level);
        const GameSceneParts parts = BuildGameScene(scene, world);
        board = parts.board;
        player = parts.player;
        jokers = parts.jokers;
        hud = parts.ui;
        buttons = parts.hud.jokers;
        testsupport::UiFrame(scene);  // the board deals its gems; the test lays its own over them

        const GemTemplates& templates = *parts.templates;
        board->ClearGems();
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) board->CreateGem({x, y}, &templates.Of(kLayout[y][x]), {float(x), float(y)});
        testsupport::UiFrames(scene, 90);
        ASSERT_TRUE(ClickNamed(scene, "startButton"));
    }
    void TearDown() override { engine::Log::SetEcho(true); }

    GemType KindAt(Cell c) const {
        Gem* g = board->allGems.Get(c);
        return g ? g->type : static_cast<GemType>(-1);
    }
    // A press and release on the gem without moving: a tap.
    void Tap(Cell c) {
        Gem* g = board->allGems.Get(c);
        ASSERT_NE(g, nullptr);
        g->_firstTouchPosition = g->_finalTouchPosition = {float(c.x), float(c.y)};
        g->CalculateAngle();
        testsupport::UiFrame(scene);
    }
    std::string Label(const engine::UIText* label) const { return label->text; }
};

struct Placing {
    const char* button;
    GemType placed;
    const char* savedKey;
    engine::UIText* JokerButtonWidgets::*label;
    engine::UIButton* JokerButtonWidgets::*object;
};

TEST_F(JokerSpend, LabelsShowTheSavedCountsAtStart) {
    for (auto* label : {buttons.dinamitText, buttons.lollipopText, buttons.fireworkText, buttons.handText})
        EXPECT_EQ(label->text, "2");
}

TEST_F(JokerSpend, PlacedJokerBecomesItsGemAndIsSpentOnceEverywhere) {
    // clang-format off
    const Placing cases[] = {
        {"objDinamit", GemType::bomb, "Bomb", &JokerButtonWidgets::dinamitText, &JokerButtonWidgets::objDinamit},
        {"objLollipop", GemType::bombArt, "Lollipop", &JokerButtonWidgets::lollipopText,
         &JokerButtonWidgets::objLollipop},
        {"objFirework", GemType::bombFirework, "Firework", &JokerButtonWidgets::fireworkText,
         &JokerButtonWidgets::objFirework},
    };
    // clang-format on
    const Cell targets[] = {{0, 0}, {1, 1}, {0, 2}};
    for (size_t i = 0; i < 3; ++i) {
        const Placing& p = cases[i];
        SCOPED_TRACE(p.button);
        ASSERT_TRUE(ClickNamed(scene, p.button));
        ASSERT_NE(jokers->currentJokerType, JokerType::free);
        EXPECT_FLOAT_EQ((buttons.*p.object)->object().localScale.x, JokerManager::kSelectedScale);
        Tap(targets[i]);
        EXPECT_EQ(KindAt(targets[i]), p.placed);
        EXPECT_EQ(engine::Prefs::GetInt(p.savedKey), 1);
        EXPECT_EQ(Label(buttons.*p.label), "1");
        EXPECT_EQ(jokers->currentJokerType, JokerType::free);
        EXPECT_EQ(board->currentJokerState, JokerState::passive);
        EXPECT_FLOAT_EQ((buttons.*p.object)->object().localScale.x, 1.f);
    }
    EXPECT_EQ(player->bombCount, 1);
    EXPECT_EQ(player->bombLollipopCount, 1);
    EXPECT_EQ(player->fireworkCount, 1);
    EXPECT_EQ(engine::Prefs::GetInt("Hint"), 2);
}

// One pick is good for one use: the next tap is an ordinary tap again.
TEST_F(JokerSpend, ASecondPlacementNeedsASecondPress) {
    ASSERT_TRUE(ClickNamed(scene, "objDinamit"));
    Tap({0, 0});
    Tap({0, 1});
    EXPECT_EQ(KindAt({0, 1}), B);
    EXPECT_EQ(engine::Prefs::GetInt("Bomb"), 1);

    ASSERT_TRUE(ClickNamed(scene, "objDinamit"));
    Tap({0, 1});
    EXPECT_EQ(KindAt({0, 1}), GemType::bomb);
    EXPECT_EQ(engine::Prefs::GetInt("Bomb"), 0);
    EXPECT_EQ(Label(buttons.dinamitText), "0");

    // None left: the button picks nothing any more.
    ASSERT_TRUE(ClickNamed(scene, "objDinamit"));
    EXPECT_EQ(jokers->currentJokerType, JokerType::free);
}

TEST_F(JokerSpend, PlacingJokerSkipsSpecialAndWordGemsAndStaysPicked) {
    ASSERT_TRUE(ClickNamed(scene, "objFirework"));
    Tap({1, 2});  // the dynamite gem
    Tap({2, 1});  // the word gem
    EXPECT_EQ(KindAt({1, 2}), GemType::bomb);
    EXPECT_EQ(KindAt({2, 1}), GemType::word);
    EXPECT_EQ(jokers->currentJokerType, JokerType::firework);
    EXPECT_EQ(engine::Prefs::GetInt("Firework"), 2);
}

TEST_F(JokerSpend, HintTakesOnlyAWordGemAndIsSpentOnce) {
    ASSERT_TRUE(ClickNamed(scene, "objHand"));
    Tap({1, 0});  // an ordinary gem: nothing, the hint stays picked
    EXPECT_EQ(jokers->currentJokerType, JokerType::hint);
    EXPECT_EQ(KindAt({1, 0}), B);

    Tap({2, 1});
    EXPECT_EQ(jokers->currentJokerType, JokerType::free);
    EXPECT_NE(KindAt({2, 1}), GemType::word);  // removed (and the cell refills)
    EXPECT_EQ(engine::Prefs::GetInt("Hint"), 1);
    EXPECT_EQ(player->hintCount, 1);
    EXPECT_EQ(Label(buttons.handText), "1");
    EXPECT_EQ(engine::Prefs::GetInt("Bomb"), 2);
}

// A word gem that has opened its letter has given what it had: the hint on it opens no second
// letter and costs nothing, and stays picked for a word gem that still has one.
TEST_F(JokerSpend, HintOnAnOpenedWordGemIsRefusedWithoutSpending) {
    Gem* opened = board->allGems.Get({2, 0});
    ASSERT_TRUE(opened->isDown) << "opened in the first frame";
    int raised = 0;
    Board::DisHintCount.Subscribe(this, [&raised] { ++raised; });
    ASSERT_TRUE(ClickNamed(scene, "objHand"));
    Tap({2, 0});
    Board::DisHintCount.Unsubscribe(this);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(jokers->currentJokerType, JokerType::hint);
    EXPECT_EQ(engine::Prefs::GetInt("Hint"), 2);
    EXPECT_EQ(player->hintCount, 2);
    EXPECT_EQ(Label(buttons.handText), "2");
    EXPECT_EQ(board->allGems.Get({2, 0}), opened);
}

// A drag with a joker picked drops it and spends nothing.
TEST_F(JokerSpend, ADragDropsThePickedJoker) {
    ASSERT_TRUE(ClickNamed(scene, "objLollipop"));
    Gem* g = board->allGems.Get({0, 0});
    g->_firstTouchPosition = {0.f, 0.f};
    g->_finalTouchPosition = {1.f, 0.f};
    g->CalculateAngle();
    EXPECT_EQ(jokers->currentJokerType, JokerType::free);
    EXPECT_EQ(engine::Prefs::GetInt("Lollipop"), 2);
    EXPECT_FLOAT_EQ(buttons.objLollipop->object().localScale.x, 1.f);
}

}  // namespace
