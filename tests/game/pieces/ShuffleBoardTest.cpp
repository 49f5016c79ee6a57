// The shuffle: who is dealt again, where, and what follows.
#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "tests/game/pieces/BoardFixture.h"

class Shuffle : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        engine::Log::SetEcho(false);
        engine::Log::TakeRecent();
    }
    void TearDown() override { engine::Log::SetEcho(true); }

    int ShuffleLines() {
        int n = 0;
        for (const auto& line : engine::Log::TakeRecent()) {
            if (line.text == "shuffle start") {
                EXPECT_EQ(line.level, engine::LogLevel::Info);
                ++n;
            }
        }
        return n;
    }

    // Every gem on the board stands in the cell its own index names.
    void ExpectGridAgreesWithGems() const {
        for (int x = 0; x < board->width; ++x)
            for (int y = 0; y < board->height; ++y)
                if (Gem* g = At(x, y)) {
                    EXPECT_EQ(g->posIndex, (Cell{x, y}));
                }
    }
};

TEST_F(Shuffle, ABusyBoardOnlyWritesTheLogLine) {
    Lay({"ab", "cd"});
    board->AddHold(InputHold::Cascade);
    Gem* before[2][2] = {{At(0, 0), At(0, 1)}, {At(1, 0), At(1, 1)}};
    board->ShuffleBoard();
    EXPECT_EQ(ShuffleLines(), 1);
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 2; ++y) EXPECT_EQ(At(x, y), before[x][y]);
    EXPECT_EQ(board->RunningRoutineCount(), 0u);
}

class ShuffleSeeds : public Shuffle, public ::testing::WithParamInterface<int> {};

TEST_P(ShuffleSeeds, StonesWordGemsAndConcreteCellsKeepTheirGemsAndTheRestIsDealtAgain) {
    engine::Random::Seed(uint64_t(GetParam()));
    // clang-format off
    Lay({"S aD",
         " XbL",
         "cW F",
         " d e"});
    // clang-format on
    board->concreteTiles.Set(3, 0, StandingTile());  // under 'e'
    const Cell kept[] = {{0, 3}, {1, 2}, {1, 1}, {3, 0}};
    std::vector<Gem*> keptGems;
    for (Cell c : kept) keptGems.push_back(At(c.x, c.y));
    std::set<Gem*> dealt;
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
            if (std::find(keptGems.begin(), keptGems.end(), At(x, y)) == keptGems.end()) dealt.insert(At(x, y));

    board->ShuffleBoard();
    EXPECT_EQ(ShuffleLines(), 1);
    EXPECT_EQ(board->currentState(), Board::BoardState::wait);
    EXPECT_EQ(board->RunningRoutineCount(), 1u) << "the refill cycle follows";
    for (size_t i = 0; i < keptGems.size(); ++i) {
        EXPECT_EQ(At(kept[i].x, kept[i].y), keptGems[i]);
        EXPECT_EQ(keptGems[i]->posIndex, kept[i]);
    }
    std::set<Gem*> after;
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
            if (std::find(keptGems.begin(), keptGems.end(), At(x, y)) == keptGems.end()) after.insert(At(x, y));
    EXPECT_EQ(after, dealt) << "the same gems, every other cell filled";
    ExpectGridAgreesWithGems();
}

INSTANTIATE_TEST_SUITE_P(Seeds, ShuffleSeeds, ::testing::Range(1, 6));

TEST_F(Shuffle, SpecialGemsAreDealtLikeOrdinaryOnes) {
    Lay({"D  ", "   ", "   "});
    Gem* dynamite = At(0, 2);
    std::set<std::pair<int, int>> cells;
    for (int i = 0; i < 10; ++i) {
        board->RemoveHold(InputHold::Cascade);  // the refill of the last shuffle is not waited for
        board->ShuffleBoard();
        cells.insert({dynamite->posIndex.x, dynamite->posIndex.y});
    }
    EXPECT_GT(cells.size(), 3u);
}

// A shuffle asked for while the hint's cascade has left holes: the gems there are dealt in
// board order and the cells left over wait for the refill.
TEST_F(Shuffle, MoreEmptyCellsThanGemsDealsWhatThereIsAndLeavesTheRest) {
    // clang-format off
    Lay({"a.b",
         "#c.",
         "dS."});
    // clang-format on
    board->concreteTiles.Set(2, 0, StandingTile());
    const std::set<Gem*> gems = {At(0, 2), At(2, 2), At(1, 1), At(0, 0)};
    Gem* stone = At(1, 0);

    board->ShuffleBoard();
    std::set<Gem*> dealt;
    for (Cell c : {Cell{0, 0}, Cell{0, 2}, Cell{1, 1}, Cell{1, 2}}) {
        ASSERT_NE(At(c.x, c.y), nullptr) << c;
        dealt.insert(At(c.x, c.y));
    }
    EXPECT_EQ(dealt, gems);
    EXPECT_EQ(At(0, 1), nullptr) << "blank";
    EXPECT_EQ(At(1, 0), stone);
    EXPECT_EQ(At(2, 0), nullptr) << "concrete, left for the refill";
    EXPECT_EQ(At(2, 1), nullptr);
    EXPECT_EQ(At(2, 2), nullptr);
    ExpectGridAgreesWithGems();
    testsupport::RunFor(scene, 2.5f);  // the refill cycles that follow run on the half-dealt board
}

struct AvoidCase {
    const char* name;
    std::vector<std::string> rows;
    std::vector<Cell> concrete;
    Cell first;  // the first cell dealt, next to the two gems that stay
    friend std::ostream& operator<<(std::ostream& os, const AvoidCase& c) { return os << c.name; }
};

class ShuffleAvoids : public Shuffle, public ::testing::WithParamInterface<std::tuple<AvoidCase, int>> {};

TEST_P(ShuffleAvoids, TheDealRedrawsAGemThatWouldCompleteALineBelowOrToTheLeft) {
    const auto& [c, seed] = GetParam();
    engine::Random::Seed(uint64_t(seed));
    Lay(c.rows);
    for (Cell cc : c.concrete) board->concreteTiles.Set(cc, StandingTile());
    board->ShuffleBoard();
    ASSERT_NE(At(c.first.x, c.first.y), nullptr);
    EXPECT_EQ(At(c.first.x, c.first.y)->type, GemType::choTwo);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, ShuffleAvoids,
    ::testing::Combine(::testing::Values(AvoidCase{"left", {"aaab"}, {{0, 0}, {1, 0}}, {2, 0}},
                                         AvoidCase{"below", {"b", "a", "a", "a"}, {{0, 0}, {0, 1}}, {0, 2}}),
                       ::testing::Range(1, 11)),
    [](const auto& p) { return std::string(std::get<0>(p.param).name) + std::to_string(std::get<1>(p.param)); });

TEST_F(Shuffle, AMoveThatSurvivesTheDealEndsTheCycleWithTheBoardOpen) {
    Lay({"    ", "    ", "aa a"});
    for (int x : {0, 1, 3}) board->concreteTiles.Set(x, 0, StandingTile());
    board->ShuffleBoard();
    testsupport::RunFor(scene, 1.2f);
    EXPECT_EQ(board->currentState(), Board::BoardState::move);
    EXPECT_FALSE(board->shuffleStart);
    EXPECT_EQ(ShuffleLines(), 1);
}

TEST_F(Shuffle, ABoardThatCanNeverHaveAMoveIsShuffledAgainEveryRefillCycle) {
    Lay({"S S", " S ", "S S"});
    board->ShuffleBoard();
    EXPECT_EQ(ShuffleLines(), 1);
    testsupport::RunFor(scene, 1.2f);
    EXPECT_EQ(ShuffleLines(), 1);
    EXPECT_EQ(board->currentState(), Board::BoardState::wait);
    testsupport::RunFor(scene, 1.2f);
    EXPECT_EQ(ShuffleLines(), 1);
}

namespace {
// A swap the player could really make that lines up three: both cells free of locks, neither
// gem a fixed stone, and a run through one of the two cells afterwards.
bool HasRealMove(const Board& b) {
    auto kindAt = [&b](Cell c, Cell s1, Cell s2) -> int {
        const Cell from = c == s1 ? s2 : c == s2 ? s1 : c;
        const Gem* g = b.allGems.Get(from);
        if (!g || g->type == GemType::stone || g->type == GemType::word) return -1 - (c.x * 100 + c.y);
        return int(g->type);
    };
    auto runThrough = [&](Cell c, Cell s1, Cell s2) {
        for (Cell d : {Cell{1, 0}, Cell{0, 1}}) {
            int n = 1;
            for (Cell p{c.x + d.x, c.y + d.y}; kindAt(p, s1, s2) == kindAt(c, s1, s2); p = {p.x + d.x, p.y + d.y}) ++n;
            for (Cell p{c.x - d.x, c.y - d.y}; kindAt(p, s1, s2) == kindAt(c, s1, s2); p = {p.x - d.x, p.y - d.y}) ++n;
            if (n >= 3) return true;
        }
        return false;
    };
    for (int x = 0; x < b.width; ++x)
        for (int y = 0; y < b.height; ++y)
            for (Cell n : {Cell{x + 1, y}, Cell{x, y + 1}}) {
                const Cell c{x, y};
                const Gem* g = b.allGems.Get(c);
                const Gem* o = b.allGems.Get(n);
                if (!g || !o || !g->Swappable() || !o->Swappable()) continue;
                if (b.lockTiles.Get(c) || b.lockTiles.Get(n)) continue;
                if (runThrough(c, c, n) || runThrough(n, c, n)) return true;
            }
    return false;
}
}  // namespace

// Stones keep their cells through a shuffle, so a board of stones has no arrangement with a
// move in it. After a few shuffles the board redraws some gems to lay a move and hands the
// board back instead of shuffling for ever.
class StoneBoard : public Shuffle, public ::testing::WithParamInterface<int> {};

TEST_P(StoneBoard, GetsAMoveAfterAFewShufflesAndIsHandedBack) {
    {
        engine::Random::Seed(uint64_t(GetParam()));
        // clang-format off
        Lay({"SSSS",
             "S SS",
             "SSXS",
             "SS S"});
        // clang-format on
        board->ShuffleBoard();
        int frames = 0;
        while (board->currentState() != Board::BoardState::move && frames < 60 * 30) {
            Frame();
            ++frames;
        }
        ASSERT_EQ(board->currentState(), Board::BoardState::move) << "never handed back";
        EXPECT_EQ(ShuffleLines(), 1 + Board::kShufflesBeforeRedraw);
        EXPECT_FALSE(board->shuffleStart);
        EXPECT_TRUE(HasRealMove(*board));
        finder->FindAllMatches();
        EXPECT_TRUE(finder->currentMatches.empty()) << "the redraw lined up a run of its own";
        ExpectGridAgreesWithGems();
        RunFor(5.f);
        EXPECT_EQ(ShuffleLines(), 0);
        EXPECT_EQ(board->currentState(), Board::BoardState::move);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, StoneBoard, ::testing::Range(1, 9));

// With no room for any move at all, the board is handed back as it stands, once.
TEST_F(Shuffle, ABoardWithNoRoomForAMoveIsHandedBackAfterAFewShuffles) {
    // clang-format off
    Lay({"SS",
         "Sa"});
    // clang-format on
    board->ShuffleBoard();
    RunFor(1.2f * float(Board::kShufflesBeforeRedraw + 1) + 0.1f);
    EXPECT_EQ(board->currentState(), Board::BoardState::move);
    EXPECT_TRUE(board->shuffleStart);
    EXPECT_EQ(ShuffleLines(), 1 + Board::kShufflesBeforeRedraw);
    RunFor(5.f);
    EXPECT_EQ(ShuffleLines(), 0);
}
