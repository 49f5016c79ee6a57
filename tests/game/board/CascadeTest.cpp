#include "tests/game/board/BoardTestSupport.h"

#include "game/pieces/PlayerManager.h"
#include "game/words/WordMove.h"

using namespace boardtest;

class CascadeTest : public BoardTest {};

// The waits of one step: gravity at once, refill 0.3 + 0.4 s later, match finding 0.4 s after
// that, and the board handed back 0.4 s after that when nothing lined up.
TEST_F(CascadeTest, OneStepRefillsAfterSevenTenthsAndHandsTheBoardBackAfterOneAndAHalfSeconds) {
    // The hole at the top of the second column keeps the refilled cells off one line; the e's
    // on the right leave the player a move, so no shuffle follows.
    // clang-format off
    BuildLaid({"b#ce ",
               " d  e",
               "aaa e"});
    // clang-format on
    RefillWith({GemType::lolOne});
    board->AddHold(InputHold::Cascade);  // as a swap that matched hands it over
    List({{1, 0}, {0, 0}, {2, 0}});
    Gem* falling = At(1, 1);
    board->DestroyMatches();
    EXPECT_EQ(At(1, 0), falling) << "gravity runs at once";
    EXPECT_EQ(falling->posIndex, (Cell{1, 0}));
    EXPECT_EQ(At(1, 1), nullptr);

    EXPECT_EQ(FramesUntil([&] { return At(1, 1) != nullptr; }), testsupport::FramesIn(0.7f));
    EXPECT_NE(At(0, 2), nullptr);
    EXPECT_NE(At(2, 2), nullptr);
    EXPECT_EQ(At(1, 2), nullptr) << "a blank cell never gets a gem";
    EXPECT_EQ(board->currentState(), Board::BoardState::wait);
    EXPECT_EQ(FramesUntil([&] { return board->currentState() == Board::BoardState::move; }),
              testsupport::FramesIn(0.8f));
    EXPECT_TRUE(OneToOne());
}

TEST_F(CascadeTest, ARefillThatLinesUpCascadesOnePointFiveSecondsPerFurtherStep) {
    // clang-format off
    BuildLaid({" b ",
               " c ",
               "aaa"});
    // clang-format on
    RefillWith({GemType::lolOne});       // the three refilled top cells always line up
    board->AddHold(InputHold::Cascade);  // as a swap that matched hands it over
    List({{1, 0}, {0, 0}, {2, 0}});
    board->DestroyMatches();
    EXPECT_EQ(FramesUntil([&] { return At(0, 2) != nullptr; }), testsupport::FramesIn(0.7f));
    Gem* refilled = At(0, 2);
    EXPECT_EQ(FramesUntil([&] { return refilled->isMatched; }), testsupport::FramesIn(0.4f)) << "match finding";
    EXPECT_EQ(FramesUntil([&] { return At(0, 2) == nullptr; }), testsupport::FramesIn(0.4f)) << "destruction";
    EXPECT_EQ(FramesUntil([&] { return At(0, 2) != nullptr; }), testsupport::FramesIn(0.7f)) << "next refill";
    EXPECT_EQ(board->currentState(), Board::BoardState::wait);
}

// Hiding the board stops its routines; a cascade cut short so picks up again at its refill
// when the board is shown, holding the board as before.
TEST_F(CascadeTest, ACascadeCutShortByHidingTheBoardGoesOnWhenItIsShown) {
    for (const float cutAfter : {0.1f, 0.5f, 0.9f, 1.3f}) {
        SCOPED_TRACE(cutAfter);
        NewScene();
        // clang-format off
        BuildLaid({"b#ce ",
                   " d  e",
                   "aaa e"});
        // clang-format on
        RefillWith({GemType::lolOne});
        List({{1, 0}, {0, 0}, {2, 0}});
        board->DestroyMatches();
        RunFor(cutAfter);
        board->object().SetActive(false);
        RunFor(3.f);
        EXPECT_EQ(board->currentState(), Board::BoardState::wait) << "a held cascade stays held while put away";
        board->object().SetActive(true);
        EXPECT_EQ(FramesUntil([&] { return board->currentState() == Board::BoardState::move; }),
                  testsupport::FramesIn(1.2f));
        for (Cell c : {Cell{0, 2}, Cell{2, 2}, Cell{1, 1}}) EXPECT_NE(At(c.x, c.y), nullptr);
        EXPECT_TRUE(OneToOne());
    }
}

TEST_F(CascadeTest, GemsFallPastBlankCellsAndNeverStopInOne) {
    // clang-format off
    BuildLaid({"e  ",
               "#  ",
               "aaa"});
    // clang-format on
    RefillWith({GemType::lolOne});
    Gem* top = At(0, 2);
    List({{1, 0}, {0, 0}, {2, 0}});
    board->DestroyMatches();
    EXPECT_EQ(At(0, 0), top);
    EXPECT_EQ(top->posIndex, (Cell{0, 0}));
    EXPECT_EQ(At(0, 1), nullptr);
    RunFor(0.7f);
    EXPECT_EQ(At(0, 1), nullptr);
    EXPECT_NE(At(0, 2), nullptr);
    RunFor(3.f);
    EXPECT_NEAR(top->object().position().y, 0.f, 0.01f);
    EXPECT_TRUE(OneToOne());
}

TEST_F(CascadeTest, AWordGemThatFallsIntoTheBottomRowMayOpenItsLetter) {
    // clang-format off
    BuildLaid({"W  ",
               "   ",
               "aaa"});
    // clang-format on
    Gem* word = At(0, 2);
    List({{1, 0}, {0, 0}, {2, 0}});
    board->DestroyMatches();
    EXPECT_FALSE(word->isWordGo) << "one row down is not the bottom";
    List({{1, 0}, {0, 0}, {2, 0}});
    board->DestroyMatches();
    EXPECT_EQ(word->posIndex, (Cell{0, 0}));
    EXPECT_TRUE(word->isWordGo);
}

// ---- tiles --------------------------------------------------------------------------------

TEST_F(CascadeTest, ConcreteLosesAHitPointPerDestroyedSideNeighbourOnly) {
    struct Case {
        const char* name;
        std::vector<Cell> destroyed;
        int lost;
    };
    // clang-format off
    const Case cases[] = {
        {"left", {{1, 2}}, 1},          {"right", {{3, 2}}, 1},         {"below", {{2, 1}}, 1},
        {"above", {{2, 3}}, 1},         {"diagonal", {{1, 1}, {3, 3}}, 0}, {"two away", {{0, 2}, {2, 4}}, 0},
        {"three sides in one pass", {{1, 2}, {3, 2}, {2, 3}}, 3},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewScene();
        // clang-format off
        BuildLaid({"     ",
                   "     ",
                   "  .  ",
                   "     ",
                   "     "},
                  {{2, 2, TileKind::Concrete}});
        // clang-format on
        RefillWith({GemType::lolOne});
        BackgroundTile* concrete = board->concreteTiles.Get(2, 2);
        ASSERT_NE(concrete, nullptr);
        concrete->hitPoints = 5;
        List(c.destroyed);
        board->DestroyMatches();
        EXPECT_EQ(concrete->hitPoints, 5 - c.lost);
    }
}

TEST_F(CascadeTest, BrokenConcreteLeavesTheGridAtOnceAndTheSceneNextFrame) {
    // clang-format off
    BuildLaid({"   ",
               " . ",
               "   "},
              {{1, 1, TileKind::Concrete}});
    // clang-format on
    RefillWith({GemType::lolOne});
    BackgroundTile* concrete = board->concreteTiles.Get(1, 1);
    ASSERT_EQ(concrete->hitPoints, 2);
    List({{0, 1}, {2, 1}});
    board->DestroyMatches();
    EXPECT_EQ(board->concreteTiles.Get(1, 1), nullptr);
    EXPECT_EQ(CountNamed("Concrete Tile"), 1);
    Frame();
    EXPECT_EQ(CountNamed("Concrete Tile"), 0);
    // The gem above falls into the freed cell like into any other.
    RunFor(0.7f);
    EXPECT_NE(At(1, 1), nullptr);
}

TEST_F(CascadeTest, BreakableAndLockTilesLoseAHitPointPerMatchedGemInTheirCell) {
    for (TileKind kind : {TileKind::Breakable, TileKind::Lock}) {
        SCOPED_TRACE(std::string(TileKindName(kind)));
        NewScene();
        // clang-format off
        BuildLaid({"   ",
                   "   ",
                   "   "},
                  {{0, 0, kind}, {2, 0, kind}});
        // clang-format on
        RefillWith({GemType::lolOne});
        auto& grid = kind == TileKind::Lock ? board->lockTiles : board->breakableTiles;
        const std::string name = kind == TileKind::Lock ? "Lock Tile" : "Breakable Tile";
        BackgroundTile* once = grid.Get(0, 0);
        BackgroundTile* twice = grid.Get(2, 0);
        ASSERT_EQ(once->hitPoints, 1);
        twice->hitPoints = 2;

        List({{0, 0}, {2, 0}});
        board->DestroyMatches();
        EXPECT_EQ(grid.Get(0, 0), nullptr) << "one hit point: gone from the grid at once";
        EXPECT_EQ(grid.Get(2, 0), twice);
        EXPECT_EQ(twice->hitPoints, 1);
        Frame();
        EXPECT_EQ(CountNamed(name), 1);

        // The gem that fell into the cell is destroyed by the next match there.
        List({{2, 0}});
        board->DestroyMatches();
        EXPECT_EQ(grid.Get(2, 0), nullptr);
        Frame();
        EXPECT_EQ(CountNamed(name), 0);
    }
}

TEST_F(CascadeTest, AListedGemWhoseCellHoldsNoMatchedGemDestroysNothing) {
    // clang-format off
    BuildLaid({"   ",
               "   "},
              {{1, 0, TileKind::Breakable}});
    // clang-format on
    List({{1, 0}});
    At(1, 0)->isMatched = false;
    const int before = LiveGems();
    board->DestroyMatches();
    Frame();
    EXPECT_EQ(LiveGems(), before);
    EXPECT_NE(board->breakableTiles.Get(1, 0), nullptr);
}

// ---- what destroyed gems earn -------------------------------------------------------------

TEST_F(CascadeTest, EveryDestroyedGemCreditsItsOwnDiamondsSpecialsAndStonesIncluded) {
    // clang-format off
    BuildLaid({"D S W",
               "aaa  "});
    // clang-format on
    List({{1, 0}, {0, 0}, {2, 0}, {0, 1}, {2, 1}, {4, 1}});
    const int expected = 3 * GemTemplates::kOrdinaryScore + GemTemplates::kSpecialScore + GemTemplates::kStoneScore +
                         GemTemplates::kWordScore;
    board->DestroyMatches();
    EXPECT_EQ(board->creditedDiamonds, expected);
    EXPECT_EQ(CountNamed("destroyEffect"), 6) << "each destroyed gem leaves its effect";
}

TEST_F(CascadeTest, TheDiamondsGoToTheRoundInventory) {
    PlayerManager* inventory = nullptr;
    Build(Plain(3, 2), [&](Board&) { inventory = scene->Create("PlayerManager")->AddComponent<PlayerManager>(); });
    ASSERT_EQ(board->playerManager, inventory);
    // clang-format off
    Lay({"S  ",
         "aaa"});
    // clang-format on
    List({{1, 0}, {0, 0}, {2, 0}, {0, 1}});
    board->DestroyMatches();
    EXPECT_EQ(inventory->firstDiamond, 3 * GemTemplates::kOrdinaryScore + GemTemplates::kStoneScore);
}

TEST_F(CascadeTest, AnOpenedWordGemSendsItsLetterFlyingToItsSlot) {
    // clang-format off
    BuildLaid({" W ",
               " W "});
    // clang-format on
    board->wordMoveObject = {"letter", [](engine::SceneObject& o) { o.AddComponent<WordMove>(); }};
    engine::SceneObject* slot = scene->Create("slot");
    slot->SetPosition({7.f, 9.f});
    At(1, 1)->openedSlot = slot;  // the lower one opened no letter: all slots were taken
    List({{1, 1}, {1, 0}});
    board->DestroyMatches();
    ASSERT_EQ(CountNamed("letter"), 1);
    engine::SceneObject* letter = scene->Find("letter");
    EXPECT_EQ(letter->position(), (engine::Vec2{1.f, 1.f}));
    EXPECT_TRUE(letter->GetComponent<WordMove>()->canMove);
    // Each word gem's own break, then the two of them as a group of two.
    EXPECT_EQ(engine::SoundLog::Take(),
              (std::vector<std::string>{"PlayWordBreak", "PlayWordBreak", "PlayGemBreakFour"}));
}

TEST_F(CascadeTest, EachKindOfGemSoundsItsOwnBreakAsItGoes) {
    struct Case {
        char kind;
        std::vector<std::string> sounds;
    };
    for (const Case& c :
         {Case{'D', {"PlayExplode"}}, Case{'L', {"PlayLollipopBreak"}}, Case{'F', {"PlayLollipopBreak"}},
          Case{'W', {"PlayWordBreak"}}, Case{'S', {}}, Case{'a', {}}}) {
        SCOPED_TRACE(std::string(1, c.kind));
        NewScene();
        BuildLaid({std::string(" ") + c.kind + " "});
        engine::SoundLog::Take();
        List({{1, 0}});
        board->DestroyMatches();
        EXPECT_EQ(engine::SoundLog::Take(), c.sounds);
    }
}

// ---- refill bookkeeping -------------------------------------------------------------------

// The board is the grid's one writer, so a refill only has holes to fill: the gems standing
// stay the same objects, and a gem nobody has set up is not the board's.
TEST_F(CascadeTest, RefillFillsOnlyTheHolesAndLeavesOtherGemsAlone) {
    // clang-format off
    BuildLaid({"ab",
               "cd"});
    // clang-format on
    RefillWith({GemType::lolOne});
    Gem* kept[2] = {At(0, 1), At(1, 0)};
    board->RemoveGem({0, 0});
    board->RemoveGem({1, 1});
    Gem* unplaced = scene->Instantiate(templates.Of(GemType::a3).tmpl, {9.f, 9.f})->GetComponent<Gem>();
    board->RefillBoard();
    Frame();
    EXPECT_EQ(At(0, 1), kept[0]);
    EXPECT_EQ(At(1, 0), kept[1]);
    EXPECT_EQ(At(0, 0)->type, GemType::lolOne);
    EXPECT_EQ(At(1, 1)->type, GemType::lolOne);
    EXPECT_EQ(LiveGems(), 4 + 1);
    EXPECT_FALSE(unplaced->object().IsDestroyed());
    EXPECT_TRUE(OneToOne());
}
