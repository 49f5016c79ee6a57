#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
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
    EXPECT_EQ(world_.levels.size(), 60u);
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

// Difficulty rises in waves of ten levels: each wave opens easier than the last one ended
// and climbs at least as high as the one before it.
TEST_F(ShippedWorld, DifficultyRisesInWaves) {
    const auto& levels = world_.levels;
    ASSERT_GE(levels.size(), 60u);
    const Level& first = levels.front();
    EXPECT_EQ(first.gemCesit, 3);
    EXPECT_EQ(first.wordLength, 3);
    EXPECT_TRUE(first.isAutoGem);
    EXPECT_TRUE(first.tileLayout.empty());
    for (size_t i = 0; i < levels.size(); ++i) {
        EXPECT_GE(levels[i].gemCesit, 3) << "level " << i + 1;
        EXPECT_LE(levels[i].gemCesit, 7) << "level " << i + 1;
        EXPECT_GE(levels[i].roundTime, 30.0f) << "level " << i + 1;
        EXPECT_LE(levels[i].roundTime, 180.0f) << "level " << i + 1;
    }
    constexpr size_t kWave = 10;
    int previousTop = 0;
    for (size_t start = 0; start + kWave <= levels.size(); start += kWave) {
        int top = 0;
        for (size_t i = start; i < start + kWave; ++i) top = std::max(top, levels[i].gemCesit);
        EXPECT_GE(top, previousTop) << "the wave from level " << start + 1;
        previousTop = top;
        if (start == 0) continue;
        EXPECT_LE(levels[start].gemCesit, levels[start - 1].gemCesit) << "level " << start + 1 << " opens a wave";
        EXPECT_LE(levels[start].roundTime, levels[start - 1].roundTime + 30.f) << "level " << start + 1;
    }
}

// A level brings at most one thing its player has not met before (a kind of obstacle, stones,
// special gems by chance, a larger board, a longer word), and a level that brings a new kind
// of obstacle or stones has no other obstacle beside it.
TEST_F(ShippedWorld, EachNewMechanicArrivesAlone) {
    const auto& levels = world_.levels;
    ASSERT_FALSE(levels.empty());
    enum Obstacle { breakable, lock, concrete, stones, kObstacles };
    const char* names[kObstacles] = {"breakable tiles", "locks", "concrete", "stones"};
    auto obstaclesOf = [](const Level& l) {
        std::array<bool, kObstacles> has{};
        for (const TileType& t : l.tileLayout) {
            if (t.tileKind == TileKind::Breakable) has[breakable] = true;
            if (t.tileKind == TileKind::Lock) has[lock] = true;
            if (t.tileKind == TileKind::Concrete) has[concrete] = true;
        }
        has[stones] = !l.isAutoGem;
        return has;
    };
    std::array<bool, kObstacles> met = obstaclesOf(levels.front());
    for (bool m : met) EXPECT_FALSE(m) << "the first level has obstacles";
    int largestBoard = levels.front().width * levels.front().height;
    int longestWord = levels.front().wordLength;
    bool metSpecials = levels.front().bombChance > 0.f;
    bool metMadeSpecials = levels.front().matchSpecials;
    for (size_t i = 1; i < levels.size(); ++i) {
        const Level& l = levels[i];
        const auto has = obstaclesOf(l);
        std::vector<std::string> fresh;
        int freshObstacle = -1;
        for (int o = 0; o < kObstacles; ++o)
            if (has[size_t(o)] && !met[size_t(o)]) fresh.push_back(names[o]), freshObstacle = o;
        if (l.width * l.height > largestBoard) fresh.push_back("a larger board");
        if (l.wordLength > longestWord) fresh.push_back("a longer word");
        if (l.bombChance > 0.f && !metSpecials) fresh.push_back("special gems by chance");
        if (l.matchSpecials && !metMadeSpecials) fresh.push_back("special gems from runs");
        std::string all;
        for (const auto& f : fresh) all += " [" + f + "]";
        EXPECT_LE(fresh.size(), 1u) << "level " << i + 1 << " brings" << all;
        if (freshObstacle >= 0) {
            for (int o = 0; o < kObstacles; ++o) {
                EXPECT_TRUE(o == freshObstacle || !has[size_t(o)])
                    << "level " << i + 1 << " brings " << names[freshObstacle] << " beside " << names[o];
            }
        }
        for (int o = 0; o < kObstacles; ++o) met[size_t(o)] = met[size_t(o)] || has[size_t(o)];
        largestBoard = std::max(largestBoard, l.width * l.height);
        longestWord = std::max(longestWord, l.wordLength);
        metSpecials = metSpecials || l.bombChance > 0.f;
        metMadeSpecials = metMadeSpecials || l.matchSpecials;
    }
}

// Runs make special gems (`matchSpecials`) once the player has met all three by chance and
// from the jokers (level 12), and only where five kinds or more keep them a reward: the first
// such board is level 13, and from there every board of 5+ kinds has them. Fewer kinds line up
// so many shapes that the board would play itself.
TEST_F(ShippedWorld, RunsMakeSpecialGemsFromLevel13OnBoardsOfFiveKindsOrMore) {
    const auto& levels = world_.levels;
    ASSERT_GE(levels.size(), 13u);
    size_t firstChance = levels.size();
    for (size_t i = 0; i < levels.size() && firstChance == levels.size(); ++i)
        if (levels[i].bombChance > 0.f) firstChance = i;
    EXPECT_EQ(firstChance + 1, 12u) << "special gems by chance come first on level 12";
    size_t firstOn = levels.size();
    for (size_t i = 0; i < levels.size() && firstOn == levels.size(); ++i)
        if (levels[i].matchSpecials) firstOn = i;
    EXPECT_EQ(firstOn + 1, 13u) << "runs first make special gems on level 13";
    ASSERT_LT(firstChance, firstOn);
    for (size_t i = 0; i < levels.size(); ++i) {
        const Level& l = levels[i];
        if (l.gemCesit <= 3) EXPECT_FALSE(l.matchSpecials) << "level " << i + 1 << " has 3 kinds";
        EXPECT_EQ(l.matchSpecials, i >= firstOn && l.gemCesit >= 5)
            << "level " << i + 1 << ", " << l.gemCesit << " kinds";
    }
}

// The table of the shipped world in game/data/README.md is what a level designer reads first:
// its board size, kinds, word length, time, stones, specials and whether runs make them must be
// what the files say.
TEST_F(ShippedWorld, TheReadmeTableSaysWhatTheLevelFilesHold) {
    std::ifstream readme(std::string(LEXIDROP_DEFAULT_ASSETS) + "/../game/data/README.md");
    ASSERT_TRUE(readme) << "game/data/README.md not found";
    std::vector<std::vector<std::string>> rows;
    bool inTable = false;
    for (std::string line; std::getline(readme, line);) {
        if (line.rfind("## The shipped world", 0) == 0)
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
        ASSERT_GE(r.size(), 11u);
        EXPECT_EQ(r[0], std::to_string(i + 1));
        EXPECT_EQ(r[3], std::to_string(l.width) + "x" + std::to_string(l.height));
        EXPECT_EQ(r[5], std::to_string(l.gemCesit));
        EXPECT_EQ(r[6], std::to_string(l.wordLength));
        EXPECT_EQ(r[7], std::to_string(int(l.roundTime)));
        EXPECT_EQ(r[8].find("stones may come") != std::string::npos, !l.isAutoGem);
        char specials[16];
        std::snprintf(specials, sizeof specials, "%.1f %%", double(l.bombChance) / 250.0 * 100.0);
        EXPECT_EQ(r[9], specials);
        EXPECT_EQ(r[10], l.matchSpecials ? "yes" : "-");
    }
}
