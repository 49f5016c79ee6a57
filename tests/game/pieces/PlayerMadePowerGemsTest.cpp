// Special gems a player makes, on levels that ask for them (`matchSpecials`), and the first
// rule everywhere else: only chance and jokers bring them.
#include <optional>
#include <tuple>

#include "tests/game/pieces/BoardFixture.h"

using engine::Vec2;

namespace {
const int kHalfSecond = testsupport::FramesIn(0.5f);

struct Shape {
    const char* name;
    std::vector<std::string> rows;
    // The gem at this cell is dragged one step along `by`, where a negative y is down. Both stay
    // empty in the cascade shapes, which have no drag.
    Cell dragged;
    Vec2 by;
    std::optional<GemType> made;  // with matchSpecials on
    Cell at;                      // where it stands: the cell the swap filled
    friend std::ostream& operator<<(std::ostream& os, const Shape& s) { return os << s.name; }
};

// In RunOf4 the gem at (1, 1) drops into the gap at (1, 0) and completes columns 0 to 3. In L the
// gem at (2, 0) goes up to (2, 1), ending a row of three and a column of three at once. The last
// shape meets two patterns, and the run of five wins over the crossing.
const Shape kSwapShapes[] = {
    {"RunOf3", {"  a  ", "aa   "}, {2, 1}, {0.f, -1.f}, std::nullopt, {}},
    {"RunOf4", {" a   ", "a aa "}, {1, 1}, {0.f, -1.f}, GemType::bombFirework, {1, 0}},
    {"L", {"  a  ", "  a  ", "aa   ", "  a  "}, {2, 0}, {0.f, 1.f}, GemType::bomb, {2, 1}},
    {"T", {"  a  ", "  a  ", " a a ", "  a  "}, {2, 0}, {0.f, 1.f}, GemType::bomb, {2, 1}},
    {"RunOf5", {"  a  ", "aa aa"}, {2, 1}, {0.f, -1.f}, GemType::bombArt, {2, 0}},
    {"RunOf5CrossedBy3", {"  a  ", "  a  ", "aa aa", "  a  "}, {2, 0}, {0.f, 1.f}, GemType::bombArt, {2, 1}},
};

// A cascade's run has no swapped gem: its gem goes to the run's middle, an L's to its corner.
const Shape kCascadeShapes[] = {
    {"RunOf4", {"     ", "aaaa "}, {}, {}, GemType::bombFirework, {1, 0}},
    {"RunOf5", {"aaaaa", "     "}, {}, {}, GemType::bombArt, {2, 1}},
    {"L", {"a    ", "a    ", "aaa  "}, {}, {}, GemType::bomb, {0, 0}},
    {"TwoShapesAtOnce", {"bbbb ", "     ", "aaaa "}, {}, {}, GemType::bombFirework, {1, 0}},
};

bool IsSpecialKind(GemType t) { return t == GemType::bomb || t == GemType::bombArt || t == GemType::bombFirework; }

// Yields names such as RunOf4On and RunOf4Off. The suffix keeps the two runs of a shape apart, as
// gtest wants unique names.
std::string Name(const ::testing::TestParamInfo<std::tuple<Shape, bool>>& info) {
    return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "On" : "Off");
}
}  // namespace

class MatchSpecials : public BoardFixture, public ::testing::WithParamInterface<std::tuple<Shape, bool>> {
protected:
    const Shape& shape() const { return std::get<0>(GetParam()); }
    bool on() const { return std::get<1>(GetParam()); }

    // Scans column by column and upwards within each, so the order of the result is fixed.
    // TwoShapesAtOnce relies on it: (1, 0) comes before (1, 2).
    std::vector<std::pair<GemType, Cell>> Specials() const {
        std::vector<std::pair<GemType, Cell>> out;
        for (int x = 0; x < board->width; ++x)
            for (int y = 0; y < board->height; ++y)
                if (const Gem* g = At(x, y); g && IsSpecialKind(g->type)) out.push_back({g->type, {x, y}});
        return out;
    }
};

// Two empty classes, because each suite is instantiated with its own table of shapes.
class SwapMakesSpecial : public MatchSpecials {};
class CascadeMakesSpecial : public MatchSpecials {};

TEST_P(SwapMakesSpecial, WhereTheSwapLandedOnlyWhenTheLevelAsks) {
    Lay(shape().rows);
    board->matchSpecials = on();
    Drag(At(shape().dragged.x, shape().dragged.y), shape().by);
    testsupport::Frames(scene, kHalfSecond);
    // Without this check, the cases that expect no special gem would also pass if the drag had
    // done nothing.
    ASSERT_GT(destroyedGems, 0) << "the swap should have matched";
    const auto specials = Specials();
    if (!on() || !shape().made) {
        EXPECT_TRUE(specials.empty()) << "a special gem appeared";
        return;
    }
    ASSERT_EQ(specials.size(), 1u);
    EXPECT_EQ(specials[0].first, *shape().made);
    EXPECT_EQ(specials[0].second, shape().at);
    // It waits in its cell like any special gem: the next run beside it sets it off.
    testsupport::Frames(scene, 3);
    EXPECT_EQ(At(shape().at.x, shape().at.y)->type, *shape().made);
}

TEST_P(CascadeMakesSpecial, InTheRunsMiddle) {
    Lay(shape().rows);
    board->matchSpecials = on();
    // The search and the destruction are called by hand, with no drag before them and no frame run
    // in between, so there is no swapped gem to place the special one on.
    finder->FindAllMatches();
    board->DestroyMatches();
    const auto specials = Specials();
    if (!on()) {
        EXPECT_TRUE(specials.empty());
        return;
    }
    ASSERT_FALSE(specials.empty());
    // Every cascade shape names a gem, so `made` can be read without a test, unlike in the swap
    // shapes.
    EXPECT_EQ(specials[0].first, *shape().made);
    EXPECT_EQ(specials[0].second, shape().at);
    // The name is a plain character pointer, and == on two of those would compare addresses, hence
    // the std::string.
    if (std::string(shape().name) == "TwoShapesAtOnce") {
        ASSERT_EQ(specials.size(), 2u) << "each shape makes its own";
        EXPECT_EQ(specials[1], (std::pair{GemType::bombFirework, Cell{1, 2}}));
    }
}

// Combine pairs each shape with false and true, so the six swap shapes give twelve tests.
INSTANTIATE_TEST_SUITE_P(Shapes, SwapMakesSpecial,
                         ::testing::Combine(::testing::ValuesIn(kSwapShapes), ::testing::Bool()), Name);
INSTANTIATE_TEST_SUITE_P(Shapes, CascadeMakesSpecial,
                         ::testing::Combine(::testing::ValuesIn(kCascadeShapes), ::testing::Bool()), Name);
