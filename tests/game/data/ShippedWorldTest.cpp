#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/data/WorldLoad.h"

namespace {

class ShippedWorld : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(LEXIDROP_DEFAULT_ASSETS);
        world_ = LoadShippedWorld(LevelLimits{}, &problems_);
    }
    World world_;
    std::vector<std::string> problems_;
};

}  // namespace

TEST_F(ShippedWorld, LoadsWithoutASingleProblem) {
    for (const auto& p : problems_) ADD_FAILURE() << p;
    EXPECT_GE(world_.levels.size(), 12u);
}

TEST_F(ShippedWorld, EveryWordLengthHasAListInBothLanguages) {
    for (size_t i = 0; i < world_.levels.size(); ++i) {
        const int length = world_.levels[i].wordLength;
        for (const char* folder : {"Eng", "Tr"})
            EXPECT_TRUE(engine::Resources::LoadText("words/" + std::string(folder) + "/" + std::to_string(length)))
                << "level " << i << " needs words/" << folder << "/" << length;
    }
}

// A word gem opens its letter only in row 0, so a column whose bottom cell is a hole or a
// concrete block would hold its word gems for good.
TEST_F(ShippedWorld, EveryColumnReachesTheBottomRow) {
    for (size_t i = 0; i < world_.levels.size(); ++i)
        for (const auto& tile : world_.levels[i].tileLayout)
            EXPECT_FALSE(tile.y == 0 && (tile.tileKind == TileKind::Blank || tile.tileKind == TileKind::Concrete))
                << "level " << i << " column " << tile.x;
}

TEST_F(ShippedWorld, DifficultyOnlyRises) {
    const auto& levels = world_.levels;
    ASSERT_FALSE(levels.empty());
    EXPECT_EQ(levels.front().gemCesit, 3);
    EXPECT_EQ(levels.front().wordLength, 3);
    EXPECT_TRUE(levels.front().tileLayout.empty());
    for (size_t i = 0; i < levels.size(); ++i) {
        EXPECT_GE(levels[i].roundTime, 60.0f) << i;
        EXPECT_LE(levels[i].roundTime, 120.0f) << i;
        if (i == 0) continue;
        EXPECT_GE(levels[i].gemCesit, levels[i - 1].gemCesit) << i;
        EXPECT_GE(levels[i].wordLength, levels[i - 1].wordLength) << i;
    }
    EXPECT_EQ(levels.back().gemCesit, 7);
    EXPECT_EQ(levels.back().wordLength, 6);
}

// The starter-world table in game/data/README.md is what a level designer reads first: its
// board size, kinds, word length, time and gem source must be what the level files say.
TEST_F(ShippedWorld, TheReadmeTableSaysWhatTheLevelFilesHold) {
    std::ifstream readme(std::string(LEXIDROP_DEFAULT_ASSETS) + "/../game/data/README.md");
    ASSERT_TRUE(readme) << "game/data/README.md not found";
    std::vector<std::vector<std::string>> rows;
    bool inTable = false;
    for (std::string line; std::getline(readme, line);) {
        if (line.rfind("## The starter world", 0) == 0)
            inTable = true;
        else if (line.rfind("## ", 0) == 0)
            inTable = false;
        if (!inTable || line.rfind("| ", 0) != 0 || line.rfind("| Level", 0) == 0) continue;
        std::vector<std::string> cells;
        std::stringstream in(line.substr(1));
        for (std::string cell; std::getline(in, cell, '|');) {
            const size_t a = cell.find_first_not_of(' '), b = cell.find_last_not_of(' ');
            cells.push_back(a == std::string::npos ? "" : cell.substr(a, b - a + 1));
        }
        rows.push_back(cells);
    }
    ASSERT_EQ(rows.size(), world_.levels.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& r = rows[i];
        const Level& l = world_.levels[i];
        SCOPED_TRACE("level " + std::to_string(i + 1));
        ASSERT_GE(r.size(), 8u);
        EXPECT_EQ(r[0], std::to_string(i + 1));
        EXPECT_EQ(r[1], std::to_string(l.width) + "x" + std::to_string(l.height));
        EXPECT_EQ(r[3], std::to_string(l.gemCesit));
        EXPECT_EQ(r[4], std::to_string(l.wordLength));
        EXPECT_EQ(r[5], std::to_string(int(l.roundTime)));
        EXPECT_EQ(r[7], l.isAutoGem ? "themed pool" : "full list");
    }
}
