// The swap the first-level guide points at is one the board would take and that lines up three.
#include <optional>
#include <string>
#include <vector>

#include "game/scenes/FirstLevelGuide.h"
#include "tests/game/board/BoardTestSupport.h"

using namespace boardtest;

namespace {

using GuideSwap = BoardTest;

TEST_F(GuideSwap, PointsAtARealMoveOrAtNone) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;  // top row first
        std::vector<TileType> tiles;
        std::optional<std::pair<Cell, Cell>> swap;
    };
    const Case cases[] = {
        {"no move at all", {"abc", "bca", "cab"}, {}, std::nullopt},
        // c's stand at (0,1) and (0,2): a into place from the right lines up the column.
        {"the first move, bottom left first", {"cab", "cba", "acb"}, {}, std::pair{Cell{0, 0}, Cell{1, 0}}},
        {"a locked gem does not move",
         {"cab", "cba", "acb"},
         {{0, 0, TileKind::Lock}},
         std::pair{Cell{1, 1}, Cell{2, 1}}},
        // The a's either side of the word gem are no run: the word gem matches nothing.
        {"a word gem lines up nothing", {"aWa", "bab", "cbc"}, {}, std::pair{Cell{1, 0}, Cell{1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildLaid(c.rows, c.tiles);
        const auto swap = FirstLevelGuide::FindSwap(*board);
        ASSERT_EQ(swap.has_value(), c.swap.has_value());
        if (!swap) continue;
        EXPECT_EQ(swap->from, c.swap->first);
        EXPECT_EQ(swap->to, c.swap->second);
    }
}

}  // namespace
