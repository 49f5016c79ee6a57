// Runs, finished word gems, and the areas of the special gems spreading through the list.
#include <algorithm>
#include <set>

#include "tests/game/pieces/BoardFixture.h"

namespace {
// Orders cells by column, then upwards by row. Marked and Listed both sort with it, so comparing
// their vectors compares the cells alone, whatever order the finder listed them in.
bool Before(Cell a, Cell b) { return a.x != b.x ? a.x < b.x : a.y < b.y; }

// The cells marked 'x' in a picture of the board, top row first.
std::vector<Cell> Marked(const std::vector<std::string>& mask) {
    std::vector<Cell> out;
    const int h = int(mask.size());
    // Pictures are written top row first while board rows count up from the bottom, hence h - 1 -
    // row: in a picture of seven rows, row 2 is board row 4.
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < int(mask[size_t(row)].size()); ++x)
            if (mask[size_t(row)][size_t(x)] == 'x') out.push_back({x, h - 1 - row});
    std::sort(out.begin(), out.end(), Before);
    return out;
}
}  // namespace

// Lay sets the board, Find runs the finder and returns the listed cells sorted. Tests that care
// about the order read finder->currentMatches themselves, since the sorting here loses it.
class Matches : public BoardFixture {
protected:
    // Where the listed gems stand, checking on the way that each is listed once and flagged.
    std::vector<Cell> Listed() const {
        // Holds gem pointers, not cells, so a repeat means the very same gem was put in the list
        // again.
        std::set<const Gem*> seen;
        std::vector<Cell> cells;
        for (const Gem* g : finder->currentMatches) {
            // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and so
            // can't be used in a function that returns a vector.
            EXPECT_TRUE(seen.insert(g).second) << "listed twice: " << g->posIndex;
            EXPECT_TRUE(g->isMatched) << "listed but not flagged: " << g->posIndex;
            cells.push_back(g->posIndex);
        }
        std::sort(cells.begin(), cells.end(), Before);
        return cells;
    }
    std::vector<Cell> Find() {
        finder->FindAllMatches();
        return Listed();
    }
};

struct RunCase {
    int length;
    bool vertical;
    friend std::ostream& operator<<(std::ostream& os, const RunCase& c) {
        return os << c.length << (c.vertical ? " up" : " across");
    }
};

class MatchRuns : public Matches, public ::testing::WithParamInterface<RunCase> {};

// A run longer than three holds overlapping triples: in a run of five the middle gem belongs to
// three of them. A finder that added each triple blindly would list it three times, which Listed
// reports.
TEST_P(MatchRuns, ARunOfAnyLengthListsEachOfItsGemsOnce) {
    const int n = GetParam().length;
    // The run starts at column 0 of an eight-wide board, so n must not go above 8: the padding is
    // 8 - n.
    std::vector<std::string> rows = {std::string(8, ' '), std::string(size_t(n), 'a') + std::string(size_t(8 - n), ' '),
                                     std::string(8, ' ')};
    std::vector<std::string> mask = {std::string(8, ' '), std::string(size_t(n), 'x'), std::string(8, ' ')};
    if (GetParam().vertical) {  // the same picture turned on its side, the run going up from row 0
        auto turn = [](const std::vector<std::string>& r) {
            std::vector<std::string> t(8, std::string(3, ' '));
            for (int x = 0; x < 8; ++x)
                for (int row = 0; row < 3; ++row) t[size_t(7 - x)][size_t(row)] = r[size_t(row)][size_t(x)];
            return t;
        };
        // A gem at column x of the flat picture goes to row 7 - x of the turned one, which is
        // board row x. A run over columns 0 to 2 becomes one over board rows 0 to 2, in column 1.
        rows = turn(rows);
        mask = turn(mask);
    }
    Lay(rows);
    EXPECT_EQ(Find(), Marked(mask));
}

INSTANTIATE_TEST_SUITE_P(Lengths, MatchRuns,
                         ::testing::Values(RunCase{3, false}, RunCase{4, false}, RunCase{5, false}, RunCase{6, false},
                                           RunCase{3, true}, RunCase{4, true}, RunCase{5, true}, RunCase{6, true}));

// The board's break sounds group a run by walking the list, so the order is part of the contract.
TEST_F(Matches, ATripleIsListedMiddleFirstThenItsEnds) {
    Lay({"   ", "aaa", "   "});
    finder->FindAllMatches();
    // ASSERT stops the test here on a wrong size, as the lines below would otherwise index past
    // the end of the list.
    ASSERT_EQ(finder->currentMatches.size(), 3u);
    EXPECT_EQ(finder->currentMatches[0], At(1, 1));
    EXPECT_EQ(finder->currentMatches[1], At(0, 1));
    EXPECT_EQ(finder->currentMatches[2], At(2, 1));
}

TEST_F(Matches, AColumnTripleIsListedMiddleThenAboveThenBelow) {
    Lay({" a ", " a ", " a "});
    finder->FindAllMatches();
    ASSERT_EQ(finder->currentMatches.size(), 3u);
    EXPECT_EQ(finder->currentMatches[0], At(1, 1));
    // The upper end comes before the lower one, so the order isn't simply by rising row.
    EXPECT_EQ(finder->currentMatches[1], At(1, 2));
    EXPECT_EQ(finder->currentMatches[2], At(1, 0));
}

struct ShapeCase {
    // Also becomes the test's name through the lambda given to the instantiation, so it must be
    // unique among the shapes and hold only letters and digits.
    const char* name;
    std::vector<std::string> rows;
    friend std::ostream& operator<<(std::ostream& os, const ShapeCase& c) { return os << c.name; }
};

class MatchShapes : public Matches, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(MatchShapes, CrossingRunsShareTheirCommonGem) {
    Lay(GetParam().rows);
    // The expected mask is the picture itself with every 'a' marked, so a shape may only hold 'a'
    // in cells that belong to a run.
    std::vector<std::string> mask = GetParam().rows;
    for (auto& r : mask) std::replace(r.begin(), r.end(), 'a', 'x');
    EXPECT_EQ(Find(), Marked(mask));
    // Two runs of three with one gem in common: 3 + 3 - 1 = 5.
    EXPECT_EQ(finder->currentMatches.size(), 5u);
}

INSTANTIATE_TEST_SUITE_P(Shapes, MatchShapes,
                         ::testing::Values(ShapeCase{"L", {"a   ", "a   ", "aaa ", "    "}},
                                           ShapeCase{"T", {"aaa ", " a  ", " a  ", "    "}},
                                           ShapeCase{"plus", {" a  ", "aaa ", " a  ", "    "}}),
                         [](const auto& p) { return std::string(p.param.name); });

struct KindCase {
    const char* name;
    std::string row;
    // Size of the whole list, so 0 also says that nothing among the filler gems was matched.
    size_t listed;
    friend std::ostream& operator<<(std::ostream& os, const KindCase& c) { return os << c.name; }
};

class MatchKinds : public Matches, public ::testing::WithParamInterface<KindCase> {};

TEST_P(MatchKinds, StonesAndWordGemsNeverRunButFixedStonesDo) {
    Lay({"   ", GetParam().row, "   "});
    EXPECT_EQ(Find().size(), GetParam().listed);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MatchKinds,
                         ::testing::Values(KindCase{"stone", "SSS", 0}, KindCase{"word", "WWW", 0},
                                           KindCase{"fixedStone", "XXX", 3}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Matches, NothingListedLeavesEverySpecialGemStanding) {
    // The two 'a' gems have a gap between them, so there is no run and no listed gem that could
    // set off the dynamite, the lollipop or the firework.
    Lay({"D L", " F ", "a a"});
    EXPECT_TRUE(Find().empty());
    EXPECT_EQ(CountNamed("lolBurst") + CountNamed("fireworkBurst") + CountNamed("trail"), 0);
    for (Cell c : {Cell{0, 2}, Cell{2, 2}, Cell{1, 1}}) EXPECT_FALSE(At(c.x, c.y)->isMatched);
}

// Both flags are needed. The top gem has only isMatched, the middle one only isDown, and the
// bottom one has both and is the only one listed. Three word gems in a column make no run either.
TEST_F(Matches, AWordGemIsListedOnlyOnceItHasOpenedItsLetter) {
    Lay({"W", "W", "W"});
    At(0, 2)->isMatched = true;  // marked by the hint, not opened in row 0
    At(0, 1)->isDown = true;
    At(0, 0)->isMatched = At(0, 0)->isDown = true;
    EXPECT_EQ(Find(), (std::vector<Cell>{{0, 0}}));
}

TEST_F(Matches, ADynamiteNextToARunTakesItsSquareButSparesFixedStonesAndWordGems) {
    // clang-format off
    Lay({"       ",
         "       ",
         "   W   ",
         "aaaD   ",
         "  X    ",
         "     S ",
         "       "});
    // The dynamite at (3, 3) reaches two cells each way, so columns 1 to 5 of rows 1 to 5. The gem
    // at (0, 3) is outside the square and is listed as part of the run. The holes are the word gem
    // at (3, 4) and the fixed stone at (2, 2).
    EXPECT_EQ(Find(), Marked({"       ",
                              " xxxxx ",
                              " xx xx ",
                              "xxxxxx ",
                              " x xxx ",
                              " xxxxx ",
                              "       "}));
    // clang-format on
    EXPECT_FALSE(At(3, 4)->isMatched);
    // Listed sees only gems in the list, so a spared gem that was flagged but not listed would go
    // unnoticed without reading its flag.
    EXPECT_FALSE(At(2, 2)->isMatched);
    EXPECT_TRUE(At(5, 1)->isMatched) << "a stone is taken by the blast";
}

TEST_F(Matches, ADynamiteInACornerTakesOnlyThePartOfItsSquareOnTheBoard) {
    Lay({"     ", "     ", "     ", "     ", "Daaa "});
    // From (0, 0) the square keeps columns 0 to 2 of rows 0 to 2. The fourth cell of the bottom
    // row is the end of the run.
    EXPECT_EQ(Find(), Marked({"     ", "     ", "xxx  ", "xxx  ", "xxxx "}));
}

TEST_F(Matches, ADynamiteInsideAnotherOnesSquareGoesOffInTurn) {
    // clang-format off
    Lay({"         ",
         " a       ",
         " aD D    ",
         " a       ",
         "         "});
    // The run in column 1 touches only the first dynamite, at (2, 2), whose square covers columns
    // 0 to 4. That takes in the second one at (4, 2), which adds columns 5 and 6. Columns 7 and 8
    // are out of reach of both.
    EXPECT_EQ(Find(), Marked({"xxxxxxx  ",
                              "xxxxxxx  ",
                              "xxxxxxx  ",
                              "xxxxxxx  ",
                              "xxxxxxx  "}));
    // clang-format on
}

TEST_F(Matches, ALollipopTakesItsCrossAndGoesOffAgainAtEveryListedNeighbour) {
    // clang-format off
    Lay({"       ",
         "   W   ",
         "       ",
         "aaaL X ",
         "       ",
         "       ",
         "       "});
    // The arms are two cells long. Upwards and to the right only the first cell is taken, as the
    // second holds the word gem at (3, 5) and the fixed stone at (5, 3). The cell at (0, 3) comes
    // from the run.
    EXPECT_EQ(Find(), Marked({"       ",
                              "       ",
                              "   x   ",
                              "xxxxx  ",
                              "   x   ",
                              "   x   ",
                              "       "}));
    // clang-format on
    EXPECT_EQ(CountNamed("lolBurst"), 4) << "its four neighbours are all in its own cross";
}

TEST_F(Matches, ALollipopInACornerIsCutAtTheEdges) {
    Lay({"     ", "     ", "     ", "     ", "Laaa "});
    EXPECT_EQ(Find(), Marked({"     ", "     ", "x    ", "x    ", "xxxx "}));
    // In the corner it has just two neighbours, (1, 0) from the run and (0, 1) from its own cross,
    // and it bursts once for each.
    EXPECT_EQ(CountNamed("lolBurst"), 2);
}

class Firework : public Matches {};

TEST_F(Firework, WithNothingToPickItTakesOnlyItselfAndFiresOnceInItsLife) {
    // The lollipop, the dynamite and the upper firework touch only word gems, fixed stones or each
    // other, so nothing listed reaches them. Only the firework at (1, 0) stands beside the opened
    // word gem.
    Lay({"LWD", "WXF", "WFX"});  // the word gem in the corner has opened its letter
    Gem* opened = At(0, 0);
    opened->isMatched = opened->isDown = true;
    Gem* firework = At(1, 0);
    EXPECT_EQ(Find(), (std::vector<Cell>{{0, 0}, {1, 0}}));
    EXPECT_TRUE(firework->isMarkedFireWorks);
    EXPECT_EQ(CountNamed("fireworkBurst"), 1);
    EXPECT_EQ(CountNamed("trail"), 0);
    for (Cell c : {Cell{0, 2}, Cell{2, 2}, Cell{2, 1}})
        EXPECT_FALSE(At(c.x, c.y)->isMatched) << "a special gem without a listed neighbour stays: " << c;

    // The list is built anew on each search. The word gem still has both flags and comes back,
    // while the firework, its isMarkedFireWorks already set, stays out.
    EXPECT_EQ(Find(), (std::vector<Cell>{{0, 0}})) << "a fired firework is not set off again";
    EXPECT_EQ(CountNamed("fireworkBurst"), 1);
}

TEST_F(Firework, ManyListedNeighboursStillFireItOnce) {
    // The firework at (2, 2) has a listed gem both above and below it, so two neighbours could set
    // it off in one search.
    Lay({"     ", " aaa ", "  F  ", " aaa ", "     "});
    finder->FindAllMatches();
    EXPECT_EQ(CountNamed("fireworkBurst"), 1);
    const auto& list = finder->currentMatches;
    EXPECT_EQ(std::count(list.begin(), list.end(), At(2, 2)), 1);
    const int picks = CountNamed("trail");
    EXPECT_LE(picks, 12);
    // Seven entries owe nothing to the picks: the six gems of the two runs and the firework
    // itself. A list of 15 therefore needs at least 8 trails. The bound is one-sided, leaving room
    // for a trail that adds no new entry.
    EXPECT_GE(picks, int(list.size()) - 7) << "every gem it added was picked with a trail";
}

class FireworkPicks : public Matches, public ::testing::WithParamInterface<int> {};

TEST_P(FireworkPicks, PicksStonesAndOrdinaryGemsButNeverSpecialsFixedStonesOrWordGems) {
    // The picks are random, so the seed is fixed before the search to make a failing case
    // repeatable.
    engine::Random::Seed(uint64_t(GetParam()));
    // clang-format off
    Lay({"XWXWX",
         "WXWXW",
         "XW WX",
         "WXSXW",
         "XWFWX"});
    // clang-format on
    Gem* opened = At(1, 0);
    opened->isMatched = opened->isDown = true;
    finder->FindAllMatches();
    // Besides the word gem that starts it and the firework, the board offers only two gems that
    // may be picked: the ordinary one at (2, 2) and the stone at (2, 1). All other cells hold
    // fixed stones or closed word gems.
    std::set<Gem*> allowed = {opened, At(2, 0), At(2, 2), At(2, 1)};
    for (Gem* g : finder->currentMatches) EXPECT_TRUE(allowed.count(g)) << "picked " << g->posIndex;
    // The 2 stands for the opened word gem and the firework, which are listed without being
    // picked.
    EXPECT_LE(int(finder->currentMatches.size()) - 2, CountNamed("trail"));
}

// Range leaves out its end, so the seeds are 1 to 10.
INSTANTIATE_TEST_SUITE_P(Seeds, FireworkPicks, ::testing::Range(1, 11));
