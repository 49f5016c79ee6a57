/*
 * Checks what a board holds right after it is built from a level or a world: gems without
 * ready-made runs, special tiles, the kinds in play, and the fallbacks for bad level data. Tests
 * take a plain level, adjust it, pass it to the builder with an optional callback that alters the
 * board's own fields, then read the grids, count objects by name and search the log. Where the
 * draw matters the random seed is set before the build. Loops that build repeatedly ask for a new
 * scene each time, so counts by name don't add up across rounds.
 */
#include <map>

#include "tests/game/board/BoardTestSupport.h"

using namespace boardtest;

namespace {
// A run of three among the ordinary kinds, anywhere on the board.
bool HasRun(const Board& b) {
    // Gives -1 where there is no gem. The scan looks up to two cells past the right and top edges,
    // so it relies on Get giving null there.
    auto kind = [&](int x, int y) -> int {
        const Gem* g = b.allGems.Get(x, y);
        return g ? int(g->type) : -1;
    };
    for (int x = 0; x < b.width; ++x)
        for (int y = 0; y < b.height; ++y) {
            const int k = kind(x, y);
            // Without this, three empty cells in a row would compare equal at -1 and count as a
            // run.
            if (k < 0) continue;
            // Looking only right and up is enough: a run of any length is found from its leftmost
            // or lowest cell.
            if (kind(x + 1, y) == k && kind(x + 2, y) == k) return true;
            if (kind(x, y + 1) == k && kind(x, y + 2) == k) return true;
        }
    return false;
}
}  // namespace

class ConstructionTest : public BoardTest {};

TEST_F(ConstructionTest, FillsEveryCellWithoutReadyMadeRuns) {
    for (uint64_t seed : {1u, 2u, 3u, 17u, 99u, 12345u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        engine::Random::Seed(seed);
        NewScene();
        // Three is the smallest number of kinds that can always avoid a line: the pair to the left
        // rules out at most one kind and the pair below at most one more, which leaves a third.
        Build(Plain(8, 9, 3));
        EXPECT_FALSE(HasRun(*board));
        EXPECT_EQ(LiveGems(), 8 * 9);
        // (7, 8) is the last column and last row of an 8 by 9 board, so one object of each name
        // shows that the fill reaches the far corner and visits it once.
        EXPECT_EQ(CountNamed("BG Tile - 7, 8"), 1);
        EXPECT_EQ(CountNamed("Gem - 7, 8"), 1);
        EXPECT_EQ(board->currentState(), Board::BoardState::wait);
    }
}

// With one or two kinds some cells can't avoid a line; the redraws give up after a hundred
// and the last draw stands. Every line that does appear must have been forced: at its cell
// every kind in play would have completed one.
TEST_F(ConstructionTest, GivesUpAfterTheRedrawLimitOnlyWhereEveryKindCompletesALine) {
    // With one kind the cell (2, 0) is already forced by (0, 0) and (1, 0). With two, a cell is
    // forced when one kind stands twice to its left and the other twice below it.
    for (int kinds : {1, 2}) {
        for (uint64_t seed : {4u, 5u, 6u}) {
            SCOPED_TRACE("kinds " + std::to_string(kinds) + " seed " + std::to_string(seed));
            engine::Random::Seed(seed);
            NewScene();
            Build(Plain(6, 6, kinds));
            ASSERT_EQ(LiveGems(), 36);
            // Only a single kind makes a run certain. Two kinds can be laid without one, so there
            // the test checks just the lines that did appear.
            if (kinds == 1) {
                EXPECT_TRUE(HasRun(*board));
            }
            for (int x = 0; x < 6; ++x)
                for (int y = 0; y < 6; ++y) {
                    const GemType mine = At(x, y)->type;
                    // MatchesAt only looks left and below, which were filled before this cell.
                    if (!board->MatchesAt({x, y}, mine)) continue;
                    for (const GemTemplate* t : board->gems)
                        EXPECT_TRUE(board->MatchesAt({x, y}, t->type)) << "avoidable line at " << x << ", " << y;
                }
        }
    }
}

TEST_F(ConstructionTest, BlankCellsGetNothingAndConcreteCellsGetATileButNoGem) {
    Level l = Plain(5, 5);
    // Each entry is x, y and kind, one for each of six different cells, so no effect hides
    // another.
    l.tileLayout = {{1, 1, TileKind::Blank}, {3, 3, TileKind::Concrete}, {0, 4, TileKind::Breakable},
                    {4, 0, TileKind::Lock},  {2, 2, TileKind::Slime},    {2, 3, TileKind::Normal}};
    Build(l);
    EXPECT_EQ(At(1, 1), nullptr);
    EXPECT_EQ(CountNamed("BG Tile - 1, 1"), 0);
    EXPECT_TRUE(board->blankSpaces.Get(1, 1));

    EXPECT_EQ(At(3, 3), nullptr);
    EXPECT_EQ(CountNamed("BG Tile - 3, 3"), 1);
    ASSERT_NE(board->concreteTiles.Get(3, 3), nullptr);
    EXPECT_EQ(board->concreteTiles.Get(3, 3)->hitPoints, GemTemplates::kConcreteHitPoints);

    // Breakable and lock cells get their tile and a gem as usual; slime and normal change nothing.
    EXPECT_NE(board->breakableTiles.Get(0, 4), nullptr);
    EXPECT_NE(At(0, 4), nullptr);
    EXPECT_NE(board->lockTiles.Get(4, 0), nullptr);
    EXPECT_NE(At(4, 0), nullptr);
    EXPECT_NE(At(2, 2), nullptr);
    EXPECT_NE(At(2, 3), nullptr);
    // The blank at (1, 1) and the concrete at (3, 3) are the two cells without a gem.
    EXPECT_EQ(LiveGems(), 25 - 2);
    // One object each for the breakable, lock and concrete entries; the blank, slime and normal
    // ones add none to these names.
    EXPECT_EQ(CountNamed("Breakable Tile") + CountNamed("Lock Tile") + CountNamed("Concrete Tile"), 3);
}

TEST_F(ConstructionTest, TilePassesLayInArrayOrderAndLogEachLockAndConcreteTile) {
    Level l = Plain(5, 5);
    l.tileLayout = {{0, 0, TileKind::Concrete}, {1, 0, TileKind::Lock},      {2, 0, TileKind::Lock},
                    {3, 0, TileKind::Concrete}, {4, 0, TileKind::Breakable}, {2, 2, TileKind::Blank},
                    {2, 2, TileKind::Breakable}};  // a tile on a hole still lies
    Build(l);
    const auto lines = engine::Log::TakeRecent();
    // Two lock and two concrete entries stand apart in the array, so each must be logged for
    // itself.
    EXPECT_EQ(Count(lines, "lock"), 2);
    EXPECT_EQ(Count(lines, "concret"), 2);
    EXPECT_NE(board->breakableTiles.Get(2, 2), nullptr);
    // The blank entry still keeps the gem out, even though a breakable tile was laid on the same
    // cell.
    EXPECT_EQ(At(2, 2), nullptr);
    // Tiles are children of the board, laid at their cells.
    BackgroundTile* lock = board->lockTiles.Get(2, 0);
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->object().parent(), &board->object());
    EXPECT_EQ(lock->object().position(), (engine::Vec2{2.f, 0.f}));
}

TEST_F(ConstructionTest, NewGemsStartTwoRowsAboveTheTopRowAndGlideIn) {
    Build(Plain(4, 6));
    Gem* g = At(2, 1);
    ASSERT_NE(g, nullptr);
    // The gem belongs to its target cell at once, while its object is still on the way; grid and
    // picture agree only after the glide.
    EXPECT_EQ(g->posIndex, (Cell{2, 1}));
    EXPECT_EQ(g->board, board);
    EXPECT_EQ(g->object().parent(), &board->object());
    // With six rows the top one lies at y = 5, so the gem starts off the board although its cell
    // is in row 1.
    EXPECT_GT(g->object().position().y, 5.f);
    RunFor(3.f);
    EXPECT_NEAR(g->object().position().y, 1.f, 0.01f);
    EXPECT_NEAR(g->object().position().x, 2.f, 0.01f);
}

// ---- choosing the kinds -------------------------------------------------------------------

TEST_F(ConstructionTest, AutoLevelsDrawAllTheirKindsFromOneThemedPoolEachAThirdOfTheTime) {
    // Compares template addresses, not kinds, so the board must hold pointers to the fixture's own
    // templates for a pool to be found.
    auto poolOf = [this](const GemTemplate* t) -> std::string {
        const std::pair<const char*, const std::vector<const GemTemplate*>*> pools[] = {
            {"Y", &templates.gemsAllY}, {"Z", &templates.gemsAllZ}, {"C", &templates.gemsAllC}};
        for (const auto& [name, pool] : pools)
            for (const GemTemplate* p : *pool)
                if (p == t) return name;
        return "?";
    };
    std::map<std::string, int> chosen;
    // Each pool is expected about 100 times in 300 levels. The bounds below accept 61 to 139,
    // nearly five standard deviations either way, and the fixed seeds make the result repeatable.
    constexpr int kLevels = 300;
    for (int seed = 0; seed < kLevels; ++seed) {
        engine::Random::Seed(uint64_t(seed));
        NewScene();
        Level l = Plain(3, 3, 4);
        l.isAutoGem = true;
        Build(l);
        // Stops here on a wrong count, since gems[0] is read next.
        ASSERT_EQ(board->gems.size(), 4u);
        const std::string first = poolOf(board->gems[0]);
        std::set<GemType> kinds;
        for (const GemTemplate* t : board->gems) {
            EXPECT_EQ(poolOf(t), first);
            kinds.insert(t->type);
        }
        EXPECT_EQ(kinds.size(), 4u) << "kinds are picked without repetition";
        // Four picked and three left make up a themed pool of seven.
        EXPECT_EQ(board->gemsAllList.size(), 3u) << "the unpicked templates stay in the working list";
        ++chosen[first];
    }
    for (const char* pool : {"Y", "Z", "C"}) {
        EXPECT_GT(chosen[pool], kLevels / 3 - 40) << pool;
        EXPECT_LT(chosen[pool], kLevels / 3 + 40) << pool;
    }
}

TEST_F(ConstructionTest, EightKindsOrMoreDrawFromTheYAndCPoolsTogether) {
    for (int seed = 0; seed < 20; ++seed) {
        engine::Random::Seed(uint64_t(seed));
        NewScene();
        // Nine kinds are more than one themed pool of seven can give, so the draw has to span two
        // of them.
        Level l = Plain(6, 6, 9);
        l.isAutoGem = true;
        Build(l);
        ASSERT_EQ(board->gems.size(), 9u);
        for (const GemTemplate* t : board->gems) {
            const int k = int(t->type);
            // The range test needs y1 to y7, and likewise c1 to c7, to be consecutive in GemType.
            const bool y = k >= int(GemType::y1) && k <= int(GemType::y7);
            const bool c = k >= int(GemType::c1) && k <= int(GemType::c7);
            EXPECT_TRUE(y || c) << GemTypeName(t->type);
        }
    }
}

TEST_F(ConstructionTest, LevelsWithoutAutoGemDrawDistinctKindsFromTheFullList) {
    Build(Plain(5, 5, 6));
    std::set<GemType> kinds;
    for (const GemTemplate* t : board->gems) {
        kinds.insert(t->type);
        EXPECT_NE(std::find(templates.gemsAll.begin(), templates.gemsAll.end(), t), templates.gemsAll.end());
    }
    EXPECT_EQ(kinds.size(), 6u);
    // Six picks are taken out of the working list, which is what keeps a kind from being drawn
    // twice.
    EXPECT_EQ(board->gemsAllList.size(), templates.gemsAll.size() - 6);
}

// ---- bad level data -----------------------------------------------------------------------

TEST_F(ConstructionTest, ASavedLevelOutsideTheWorldPlaysTheNearestLevelAndSaysSo) {
    World w;
    // The widths 4, 5 and 6 tell the levels apart, so the board's width shows which one was really
    // played.
    for (int i = 0; i < 3; ++i) w.levels.push_back(Plain(4 + i, 5));
    struct Case {
        int saved, played;
        bool warned;
    };
    // Indexes 0 to 2 exist. The first one past the end, 3, and the distant 57 both play level 2;
    // -4 plays level 0.
    for (Case c : {Case{0, 0, false}, Case{2, 2, false}, Case{3, 2, true}, Case{57, 2, true}, Case{-4, 0, true}}) {
        SCOPED_TRACE("saved " + std::to_string(c.saved));
        NewScene();
        // Drops earlier lines so that the check below sees only this build's messages.
        engine::Log::TakeRecent();
        BuildWorld(w, c.saved);
        EXPECT_EQ(board->level, c.played);
        EXPECT_EQ(board->width, 4 + c.played);
        EXPECT_EQ(board->totalLevel, 3);
        // Compares both ways: a valid index must also stay silent.
        EXPECT_EQ(Has(engine::Log::TakeRecent(), "saved level " + std::to_string(c.saved)), c.warned);
    }
}

TEST_F(ConstructionTest, AnEmptyWorldLeavesTheBoardWithTheScenesOwnValues) {
    // There is no level to copy from, so the size set in the callback has to survive: 4 by 3 gives
    // 12 gems.
    BuildWorld(World{}, 7, [](Board& b) {
        b.width = 4;
        b.height = 3;
        b.bombChance = 0.f;
    });
    EXPECT_EQ(board->width, 4);
    EXPECT_EQ(board->height, 3);
    EXPECT_EQ(LiveGems(), 12);
    EXPECT_TRUE(Has(engine::Log::TakeRecent(), "no levels"));
}

TEST_F(ConstructionTest, APoolShortOfKindsIsToppedUpFromTheOtherPools) {
    // The level asks for five kinds and its own pool has two, so three must come from elsewhere.
    Build(Plain(5, 5, 5), [this](Board& b) { b.gemsAll = {&templates.Of(GemType::a1), &templates.Of(GemType::a2)}; });
    std::set<GemType> kinds;
    for (const GemTemplate* t : board->gems) kinds.insert(t->type);
    EXPECT_EQ(kinds.size(), 5u);
    EXPECT_TRUE(kinds.count(GemType::a1) && kinds.count(GemType::a2)) << "the level's own pool comes first";
    EXPECT_TRUE(Has(engine::Log::TakeRecent(), "other pools make up the difference"));
    EXPECT_EQ(LiveGems(), 25);
}

TEST_F(ConstructionTest, WhenEveryPoolTogetherIsShortTheLevelPlaysTheKindsThereAre) {
    Build(Plain(4, 4, 6), [this](Board& b) {
        // Null entries are skipped and the repeated a1 adds nothing, which leaves two usable kinds
        // for the six asked for.
        b.gemsAll = {&templates.Of(GemType::a1), nullptr, &templates.Of(GemType::a2)};
        b.gemsAllY = {&templates.Of(GemType::a1)};  // the same kind twice counts once
        b.gemsAllZ.clear();
        b.gemsAllC.clear();
    });
    // The board's kind count is lowered to match the list, and the cells are still all filled.
    EXPECT_EQ(board->gemCesit, 2);
    EXPECT_EQ(board->gems.size(), 2u);
    EXPECT_EQ(LiveGems(), 16);
    EXPECT_TRUE(Has(engine::Log::TakeRecent(), "instead of 6"));
}

TEST_F(ConstructionTest, NoTemplatesAtAllLeaveAnEmptyBoardAndAnError) {
    Build(Plain(4, 4, 3), [](Board& b) {
        b.gemsAll.clear();
        b.gemsAllY.clear();
        b.gemsAllZ.clear();
        b.gemsAllC.clear();
    });
    EXPECT_EQ(LiveGems(), 0);
    // Background tiles don't depend on gem templates, so the far corner still gets its own.
    EXPECT_EQ(CountNamed("BG Tile - 3, 3"), 1);
    EXPECT_TRUE(Has(engine::Log::TakeRecent(), "no gem kinds"));
    // A few frames show that a board without gems can be updated.
    RunFor(0.1f);
}

TEST_F(ConstructionTest, TileEntriesOutsideTheBoardAreDroppedAndLogged) {
    Level l = Plain(5, 5);
    // One entry lies beyond each side: left, right (5 is the first column outside), top and
    // bottom. The last two share a cell, and only one of them may lie.
    l.tileLayout = {{-1, 0, TileKind::Breakable}, {5, 2, TileKind::Lock},      {2, 99, TileKind::Concrete},
                    {0, -7, TileKind::Blank},     {1, 1, TileKind::Breakable}, {1, 1, TileKind::Breakable}};
    Build(l);
    const auto lines = engine::Log::TakeRecent();
    for (const char* where : {"-1, 0", "5, 2", "2, 99", "0, -7"}) EXPECT_TRUE(Has(lines, where)) << where;
    EXPECT_TRUE(Has(lines, "second Breakable tile at 1, 1"));
    // Dropped entries must not be logged as laid ones.
    EXPECT_EQ(Count(lines, "lock"), 0);
    EXPECT_EQ(Count(lines, "concret"), 0);
    EXPECT_EQ(CountNamed("Breakable Tile"), 1);
    EXPECT_EQ(CountNamed("Lock Tile") + CountNamed("Concrete Tile"), 0);
    // The dropped blank costs no gem, and a breakable tile keeps its gem.
    EXPECT_EQ(LiveGems(), 25);
}
