#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Log.h"
#include "game/data/WorldLoad.h"

namespace fs = std::filesystem;

namespace {

class WorldLoad : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Log::TakeRecent();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / ("lexidrop-world-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        fs::remove_all(dir_);
        engine::Log::SetEcho(true);
    }

    std::string Write(const std::string& name, const std::string& text) {
        const fs::path path = dir_ / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    World Load(const std::string& path) { return LoadWorld(path, LevelLimits{}, &problems_); }

    fs::path dir_;
    std::vector<std::string> problems_;
};

Level Sized(int width, int height) {
    Level level;
    level.width = width;
    level.height = height;
    return level;
}

} // namespace

TEST_F(WorldLoad, EntriesAreInlineLevelsOrFilesRelativeToTheWorld) {
    Write("game/levels/02.json", R"({"width": 7, "height": 8, "matchSpecials": true})");
    const auto world = Load(Write("game/world.json", R"({"levels": [{"width": 6}, "levels/02.json", {},
                                                        {"matchSpecials": true}]})"));
    EXPECT_TRUE(problems_.empty());
    ASSERT_EQ(world.levels.size(), 4u);
    EXPECT_EQ(world.levels[0], Sized(6, 5));
    Level fromFile = Sized(7, 8);
    fromFile.matchSpecials = true;
    EXPECT_EQ(world.levels[1], fromFile);
    EXPECT_EQ(world.levels[2], Level{});
    EXPECT_TRUE(world.levels[3].matchSpecials) << "an inline level reads the field too";
}

// Saved progress is keyed by level index, so a broken entry must keep its place.
TEST_F(WorldLoad, ABrokenLevelKeepsItsPlaceWithDefaults) {
    Write("levels/bad.json", R"({"width": 6,,})");
    Write("levels/last.json", R"({"width": 9})");
    const auto world = Load(Write("world.json", R"({"levels": [{"width": 7}, "levels/missing.json",
                                                   "levels/bad.json", 42, "", "levels/last.json"]})"));
    ASSERT_EQ(world.levels.size(), 6u);
    EXPECT_EQ(world.levels[0], Sized(7, 5));
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(world.levels[static_cast<size_t>(i)], Level{}) << i;
    EXPECT_EQ(world.levels[5], Sized(9, 5));
    ASSERT_EQ(problems_.size(), 4u);
    EXPECT_NE(problems_[0].find("missing.json"), std::string::npos) << problems_[0];
    EXPECT_NE(problems_[1].find("bad.json"), std::string::npos) << problems_[1];
    EXPECT_NE(problems_[1].find("not valid JSON"), std::string::npos) << problems_[1];
    EXPECT_NE(problems_[2].find("levels[3]"), std::string::npos) << problems_[2];
    EXPECT_NE(problems_[3].find("levels[4]"), std::string::npos) << problems_[3];
}

TEST_F(WorldLoad, AWorldThatCannotBePlayedBecomesTheBuiltInOne) {
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"unparsable", R"({"levels": [)"},
        {"not an object", R"([{"width": 6}])"},
        {"no levels", R"({"level": [{"width": 6}]})"},
        {"levels not a list", R"({"levels": "levels/01.json"})"},
        {"empty levels", R"({"levels": []})"},
        {"empty file", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        problems_.clear();
        engine::Log::TakeRecent();
        const auto world = Load(Write("world.json", c.text));
        ASSERT_EQ(world.levels.size(), 1u);
        EXPECT_EQ(world.levels[0], Level{});
        ASSERT_FALSE(problems_.empty());
        const auto lines = engine::Log::TakeRecent();
        bool error = false;
        for (const auto& line : lines) error |= line.level == engine::LogLevel::Error;
        EXPECT_TRUE(error);
    }
}

TEST_F(WorldLoad, AMissingWorldFileBecomesTheBuiltInOne) {
    const auto world = Load((dir_ / "nowhere.json").string());
    EXPECT_EQ(world.levels.size(), 1u);
    ASSERT_EQ(problems_.size(), 1u);
    EXPECT_NE(problems_[0].find("nowhere.json"), std::string::npos);
}

TEST_F(WorldLoad, ProblemsNameTheLevelFileAndItsEntry) {
    Write("levels/03.json", R"({"gemCesit": 20})");
    Load(Write("world.json", R"({"levels": [{}, {}, "levels/03.json"]})"));
    ASSERT_EQ(problems_.size(), 1u);
    EXPECT_NE(problems_[0].find((dir_ / "levels/03.json").string()), std::string::npos) << problems_[0];
    EXPECT_NE(problems_[0].find("levels[2]"), std::string::npos) << problems_[0];
    EXPECT_NE(problems_[0].find("gemCesit"), std::string::npos) << problems_[0];
}

TEST_F(WorldLoad, CommentsAreAllowed) {
    const auto world = Load(Write("world.json", "{\n// the tutorial\n\"levels\": [ /* first */ {\"width\": 6}]}"));
    EXPECT_TRUE(problems_.empty());
    ASSERT_EQ(world.levels.size(), 1u);
    EXPECT_EQ(world.levels[0].width, 6);
}

TEST_F(WorldLoad, LevelAtGuardsTheIndex) {
    const auto world = Load(Write("world.json", R"({"levels": [{"width": 6}, {"width": 7}]})"));
    ASSERT_NE(world.LevelAt(1), nullptr);
    EXPECT_EQ(world.LevelAt(1)->width, 7);
    EXPECT_EQ(world.LevelAt(2), nullptr);
    EXPECT_EQ(world.LevelAt(-1), nullptr);
}
