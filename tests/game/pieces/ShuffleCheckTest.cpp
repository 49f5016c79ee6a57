// The deadlock test: does any single step line up three gems of one kind?
#include <random>

#include "tests/game/pieces/BoardFixture.h"

class Deadlock : public BoardFixture {
protected:
    // The check gives its verdict through shuffleStart, which is set when no move was found, so
    // the answer is the flag turned round.
    bool HasMove() {
        board->ShuffleCheck();
        return !board->shuffleStart;
    }
};

// One row of the pattern table, relative to the examined gem at (x, y).
struct PatternCase {
    // All three are offsets from the examined gem. `free` is the cell that has to be filled to
    // make the line, and either of the other two may be the gem that steps into it. With partner
    // (1, 0) and third (3, 0) the third moves to (2, 0). With partner (1, 1) and third (2, 0) the
    // partner moves down to (1, 0).
    Cell partner, third, free;
    friend std::ostream& operator<<(std::ostream& os, const PatternCase& c) {
        return os << "partner " << c.partner << ", third " << c.third << ", free " << c.free;
    }
};

class DeadlockPattern : public Deadlock, public ::testing::WithParamInterface<PatternCase> {
protected:
    // Three 'a' gems on a 7 x 7 board of kinds that never pair, the examined one at (3, 3).
    std::vector<std::string> Picture(bool freeBlank) const {
        // Seven is the smallest size that fits: offsets go up to 3 either way, and from the centre
        // at 3 they reach 0 and 6.
        std::vector<std::string> rows(7, std::string(7, ' '));
        // Turns an offset into a place in the picture, whose rows count from the top. An offset of
        // (0, 1) gives row 6 - 4 = 2, just above the centre row.
        auto put = [&](Cell offset, char c) { rows[size_t(6 - (3 + offset.y))][size_t(3 + offset.x)] = c; };
        put({0, 0}, 'a');
        put(GetParam().partner, 'a');
        put(GetParam().third, 'a');
        if (freeBlank) put(GetParam().free, '#');
        return rows;
    }
};

// The three 'a' gems are the only ones that can pair, so the move found must be the one this
// pattern describes.
TEST_P(DeadlockPattern, FindsTheMove) {
    Lay(Picture(false));
    EXPECT_TRUE(HasMove());
}

// Only the free cell differs from the picture in FindsTheMove, so the changed answer is due to the
// blank alone.
TEST_P(DeadlockPattern, ABlankFreeCellLeavesNoMove) {
    Lay(Picture(true));
    EXPECT_FALSE(HasMove());
}

// Right, left, up, down, and the four diagonals, as the partner fields name them.
constexpr Cell kSag{1, 0}, kSol{-1, 0}, kUst{0, 1}, kAlt{0, -1};
constexpr Cell kSagUst{1, 1}, kSolUst{-1, 1}, kSagAlt{1, -1}, kSolAlt{-1, -1};

// The four straight partners have three patterns each and the four diagonal ones two each: 12 + 8
// = 20.
INSTANTIATE_TEST_SUITE_P(Twenty, DeadlockPattern,
                         ::testing::Values(PatternCase{kSag, {3, 0}, {2, 0}}, PatternCase{kSag, {2, 1}, {2, 0}},
                                           PatternCase{kSag, {2, -1}, {2, 0}}, PatternCase{kSagUst, {2, 0}, {1, 0}},
                                           PatternCase{kSagUst, {0, 2}, {0, 1}}, PatternCase{kSolUst, {-2, 0}, {-1, 0}},
                                           PatternCase{kSolUst, {0, 2}, {0, 1}}, PatternCase{kSagAlt, {2, 0}, {1, 0}},
                                           PatternCase{kSagAlt, {0, -2}, {0, -1}},
                                           PatternCase{kSolAlt, {-2, 0}, {-1, 0}},
                                           PatternCase{kSolAlt, {0, -2}, {0, -1}}, PatternCase{kSol, {-3, 0}, {-2, 0}},
                                           PatternCase{kSol, {-2, 1}, {-2, 0}}, PatternCase{kSol, {-2, -1}, {-2, 0}},
                                           PatternCase{kUst, {0, 3}, {0, 2}}, PatternCase{kUst, {-1, 2}, {0, 2}},
                                           PatternCase{kUst, {1, 2}, {0, 2}}, PatternCase{kAlt, {0, -3}, {0, -2}},
                                           PatternCase{kAlt, {-1, -2}, {0, -2}}, PatternCase{kAlt, {1, -2}, {0, -2}}));

TEST_F(Deadlock, AnLShapeIsAMove) {
    Lay({"   ", "  a", "aa "});
    EXPECT_TRUE(HasMove());
}

TEST_F(Deadlock, ADiagonalLineIsNoMove) {
    // Each pair of neighbours here has a diagonal partner, but the third gem is at (2, 2) from the
    // first, which no pattern asks for. Lining them up would take two steps.
    Lay({"  a", " a ", "a  "});
    EXPECT_FALSE(HasMove());
}

TEST_F(Deadlock, AnEmptyConcreteCellStillTakesTheStep) {
    // The gem at (3, 0) would step into (2, 0), which holds no gem but is still a cell of the
    // board, unlike a blank.
    Lay({"aa.a"});
    board->concreteTiles.Set(2, 0, StandingTile());
    EXPECT_TRUE(HasMove());
}

TEST_F(Deadlock, MovesTheSwapWouldRefuseStillCount) {
    // The check asks only for kinds at the pattern's cells. Neither the fixed stone in the free
    // cell (2, 0) nor, further down, the lock on the stepping gem at (3, 0) takes the move away.
    Lay({"aaXa"});  // the third gem would have to swap with a fixed stone
    EXPECT_TRUE(HasMove());
    board->lockTiles.Set(3, 0, StandingTile());
    EXPECT_TRUE(HasMove());
}

TEST_F(Deadlock, AnEmptyBoardHasNoMove) {
    Lay({});
    // Cleared beforehand, so that a set flag afterwards can only come from the check itself.
    board->shuffleStart = false;
    EXPECT_FALSE(HasMove());
}

class DeadlockKinds : public Deadlock, public ::testing::WithParamInterface<char> {};

TEST_P(DeadlockKinds, SpecialsStonesAndWordGemsNeverMakeAMove) {
    const char k = GetParam();
    // The braces list the characters one by one, giving "kk k" over "k k " for the kind k.
    // TheSameBoardWithOrdinaryGemsHasAMove lays the same picture with 'a' and shows that the kind,
    // not the layout, rules out the move.
    Lay({std::string{k, k, ' ', k}, std::string{k, ' ', k, ' '}});
    EXPECT_FALSE(HasMove());
}

INSTANTIATE_TEST_SUITE_P(Kinds, DeadlockKinds, ::testing::Values('D', 'L', 'F', 'S', 'X', 'W'));

TEST_F(Deadlock, TheSameBoardWithOrdinaryGemsHasAMove) {
    Lay({"aa a", "a a "});
    EXPECT_TRUE(HasMove());
}

// On a full board at rest the patterns must agree with trying every swap.
namespace {
// RestingBoard picks from this by index, so the order matters: 0 to 4 are ordinary and 5 to 10 are
// not.
const char kKinds[] = {'a', 'b', 'c', 'd', 'e', 'D', 'L', 'F', 'S', 'X', 'W'};

bool Ordinary(char c) { return c >= 'a' && c <= 'h'; }

// Column-major like the board's own fill, redrawing what would complete three with the
// two cells to the left or below, so the board holds no run.
std::vector<std::string> RestingBoard(std::mt19937& rng, int w, int h, int kinds) {
    std::vector<std::string> rows(size_t(h), std::string(size_t(w), ' '));
    auto at = [&](int x, int y) -> char& { return rows[size_t(h - 1 - y)][size_t(x)]; };
    // `kinds` may be at most 5, or the ordinary draw would run into the special letters. A roll of
    // 0 out of ten values makes about one draw in ten a special one.
    std::uniform_int_distribution<int> ordinary(0, kinds - 1), special(5, 10), roll(0, 9);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            char c;
            // The loop can end because at most two kinds are refused for a cell, one by the left
            // and one by below, and `kinds` is at least 3.
            do {
                c = kKinds[roll(rng) == 0 ? special(rng) : ordinary(rng)];
            } while ((x > 1 && at(x - 1, y) == c && at(x - 2, y) == c) ||
                     (y > 1 && at(x, y - 1) == c && at(x, y - 2) == c));
            at(x, y) = c;
        }
    return rows;
}

bool LineThrough(const std::vector<std::string>& rows, int x, int y) {
    const int h = int(rows.size()), w = int(rows[0].size());
    auto at = [&](int cx, int cy) { return rows[size_t(h - 1 - cy)][size_t(cx)]; };
    const char k = at(x, y);
    // Both counts start at 1 for the gem itself, then grow in both directions, so a gem landing in
    // the middle of a line is counted as well as one at its end.
    int across = 1, up = 1;
    for (int i = x - 1; i >= 0 && at(i, y) == k; --i) ++across;
    for (int i = x + 1; i < w && at(i, y) == k; ++i) ++across;
    for (int j = y - 1; j >= 0 && at(x, j) == k; --j) ++up;
    for (int j = y + 1; j < h && at(x, j) == k; ++j) ++up;
    return across >= 3 || up >= 3;
}

// Takes the picture by value because it swaps letters in place, undoing each swap before going on.
bool AnySwapLinesUpThree(std::vector<std::string> rows) {
    const int h = int(rows.size()), w = int(rows[0].size());
    auto at = [&](int x, int y) -> char& { return rows[size_t(h - 1 - y)][size_t(x)]; };
    const Cell steps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            // Only an ordinary gem can be the one that moves into line. Its swap partner needs no
            // look here, as it gets its own turn when the loop reaches it.
            if (!Ordinary(at(x, y))) continue;
            for (Cell s : steps) {
                const int tx = x + s.x, ty = y + s.y;
                // Swapping two gems of one kind changes nothing, so such steps are passed over
                // along with those off the board.
                if (tx < 0 || ty < 0 || tx >= w || ty >= h || at(tx, ty) == at(x, y)) continue;
                std::swap(at(x, y), at(tx, ty));
                // The board holds no run to begin with, so a line through the landing cell must
                // have been made by this swap.
                const bool line = LineThrough(rows, tx, ty);
                std::swap(at(x, y), at(tx, ty));
                if (line) return true;
            }
        }
    return false;
}
}  // namespace

class DeadlockAgreement : public Deadlock, public ::testing::WithParamInterface<int> {};

TEST_P(DeadlockAgreement, PatternsAgreeWithTryingEverySwap) {
    std::mt19937 rng{unsigned(GetParam())};
    // One number sets the whole board: width and height go from 3 to 8 and the kinds from 3 to 5.
    // Case 7 gives a board of 4 by 4 with 4 kinds. The sizes repeat after 36 cases, each time with
    // other gems, as the seed differs.
    const int w = 3 + GetParam() % 6, h = 3 + (GetParam() / 6) % 6, kinds = 3 + GetParam() % 3;
    const auto rows = RestingBoard(rng, w, h, kinds);
    Lay(rows);
    std::string picture;
    for (auto& r : rows) picture += "\n" + r;
    EXPECT_EQ(HasMove(), AnySwapLinesUpThree(rows)) << picture;
}

INSTANTIATE_TEST_SUITE_P(Boards, DeadlockAgreement, ::testing::Range(0, 200));
