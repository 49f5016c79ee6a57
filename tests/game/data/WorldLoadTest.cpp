/*
 * Checks how a world file and the level files it names become a World, and that broken input still
 * gives something to play. Tests put files in a temporary folder with Write, read them with Load,
 * and look at the levels and at the lines gathered in problems_. A broken entry turns into a
 * default level at the same index, whereas a world file that is unusable as a whole is replaced by
 * a built-in world of one default level.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/TextFile.h"
#include "game/data/WorldLoad.h"

namespace fs = std::filesystem;

namespace {

class WorldLoad : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Log::TakeRecent();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and test name keep runs side by side apart. The folder is still removed
        // first, in case an earlier run with the same id ended before its TearDown.
        dir_ = fs::temp_directory_path() / ("lexidrop-world-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        fs::remove_all(dir_);
        engine::Log::SetEcho(true);
    }

    // Creates the parent folders as needed and returns the full path, so a call can be passed
    // straight to Load. The temporary stream closes within its statement, so the file is complete
    // by then.
    std::string Write(const std::string& name, const std::string& text) {
        const fs::path path = dir_ / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    // Lines pile up in problems_ from one call to the next, so a test that counts them after
    // several loads must clear it first.
    World Load(const std::string& path) { return LoadWorld(path, LevelLimits{}, &problems_); }

    fs::path dir_;
    std::vector<std::string> problems_;
};

// Gives the expected level for an entry that sets only its size; the other fields keep their
// defaults.
Level Sized(int width, int height) {
    Level level;
    level.width = width;
    level.height = height;
    return level;
}

}  // namespace

TEST_F(WorldLoad, EntriesAreInlineLevelsOrFilesRelativeToTheWorld) {
    // The world lies in game/, so its entry "levels/02.json" must lead here. Resolved against the
    // temporary folder or the working directory, the file would not be found.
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
    // Entries 1 to 4 each fail in a different way, yet last.json must still land at index 5. If
    // failed entries were skipped, it would move up to index 1.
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
    // The entry 42 has no file to name, so its line has to point to its place in the list.
    EXPECT_NE(problems_[2].find("levels[3]"), std::string::npos) << problems_[2];
    EXPECT_NE(problems_[3].find("levels[4]"), std::string::npos) << problems_[3];
}

TEST_F(WorldLoad, AWorldThatCannotBePlayedBecomesTheBuiltInOne) {
    // None of these texts offers a usable list of levels. A bare array is not taken for that list,
    // and an empty list counts as broken too, since it would leave no level to start.
    const struct {
        const char* name;
        const char* text;
        // clang-format off
    } cases[] = {
        {"unparsable", R"({"levels": [)"},
        {"not an object", R"([{"width": 6}])"},
        {"no levels", R"({"level": [{"width": 6}]})"},
        {"levels not a list", R"({"levels": "levels/01.json"})"},
        {"empty levels", R"({"levels": []})"},
        {"empty file", ""},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Problems and log are both emptied for each case, so that lines from the case before
        // cannot satisfy the checks below.
        problems_.clear();
        engine::Log::TakeRecent();
        const auto world = Load(Write("world.json", c.text));
        ASSERT_EQ(world.levels.size(), 1u);
        EXPECT_EQ(world.levels[0], Level{});
        ASSERT_FALSE(problems_.empty());
        const auto lines = engine::Log::TakeRecent();
        // Losing the whole world must be logged as an error, above the warning a mended field
        // gets. One such line among others is enough.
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
    // A single line has to carry the file's path, the entry in the world's list and the field, so
    // that the author can find the value from either end.
    ASSERT_EQ(problems_.size(), 1u);
    EXPECT_NE(problems_[0].find((dir_ / "levels/03.json").string()), std::string::npos) << problems_[0];
    EXPECT_NE(problems_[0].find("levels[2]"), std::string::npos) << problems_[0];
    EXPECT_NE(problems_[0].find("gemCesit"), std::string::npos) << problems_[0];
}

// JSON itself has no comments, so the loader must explicitly allow both styles.
TEST_F(WorldLoad, CommentsAreAllowed) {
    const auto world = Load(Write("world.json", "{\n// the tutorial\n\"levels\": [ /* first */ {\"width\": 6}]}"));
    EXPECT_TRUE(problems_.empty());
    ASSERT_EQ(world.levels.size(), 1u);
    EXPECT_EQ(world.levels[0].width, 6);
}

// LevelAt gives null both below 0 and at the size of the list, here 2, so a caller can pass an
// index it has not checked and test the pointer instead.
TEST_F(WorldLoad, LevelAtGuardsTheIndex) {
    const auto world = Load(Write("world.json", R"({"levels": [{"width": 6}, {"width": 7}]})"));
    ASSERT_NE(world.LevelAt(1), nullptr);
    EXPECT_EQ(world.LevelAt(1)->width, 7);
    EXPECT_EQ(world.LevelAt(2), nullptr);
    EXPECT_EQ(world.LevelAt(-1), nullptr);
}

// A number past the range of a double used to end the game from inside the JSON reader.
// It must be one more bad value: one line naming the field, and that field's fallback.
TEST_F(WorldLoad, ANumberTooLargeForADoubleIsOneBadValue) {
    Write("levels/01.json", R"({"roundTime": 1e999, "width": 7})");
    const auto world = Load(Write("world.json", R"({"levels": ["levels/01.json",
        {"width": -1e309, "height": 1E400, "bombChance": -1e309, "wordChanceRange": 2e308,
         "tileLayout": [{"x": 1e999, "y": 0, "tileKind": "Lock"}, {"x": 0, "y": 0, "tileKind": -1e309}]},
        {"gemCesit": 0.5e-400, "wordChance": 1e-999}]})"));
    ASSERT_EQ(world.levels.size(), 3u);
    EXPECT_EQ(world.levels[0].roundTime, Level{}.roundTime);
    // The width next to the overflowing roundTime survives: only the one field falls back, not the
    // file.
    EXPECT_EQ(world.levels[0].width, 7);
    const Level& second = world.levels[1];
    // For whole numbers an overflow still has a direction, so -1e309 ends at the smallest width
    // and 1E400 at the greatest height. The float fields take their defaults instead: bombChance
    // is not set to 0 here, as it is for -1.
    EXPECT_EQ(second.width, 1);
    EXPECT_EQ(second.height, kMaxBoardHeight);
    EXPECT_EQ(second.bombChance, Level{}.bombChance);
    EXPECT_EQ(second.wordChanceRange, Level{}.wordChanceRange);
    EXPECT_TRUE(second.tileLayout.empty());
    // Too small a number is simply zero, as it always was.
    EXPECT_EQ(world.levels[2].wordChance, 0.f);
    // 0.5e-400 reads as 0, which is below the minimum of 1 and so is raised and reported. For
    // wordChance 0 is a legal value, which is why it is missing from the list below.
    EXPECT_EQ(world.levels[2].gemCesit, 1);

    // One name for each expected line, in the order the lines must come: entry 0, then entry 1
    // with its two tiles, then entry 2.
    const char* fields[] = {"roundTime",       "width",         "height",        "bombChance",
                            "wordChanceRange", "tileLayout[0]", "tileLayout[1]", "gemCesit"};
    ASSERT_EQ(problems_.size(), std::size(fields));
    for (size_t i = 0; i < std::size(fields); ++i)
        EXPECT_NE(problems_[i].find(fields[i]), std::string::npos) << problems_[i];
    // -1e309 does not fit in a double, so the line gives the end of the range, about 1.8e308, in
    // place of a value.
    EXPECT_NE(problems_[1].find("-1.8e308 or less"), std::string::npos) << problems_[1];
}

// Only regular files of a sane size are read: a world naming a device would otherwise be
// read until memory runs out, and a folder or a huge file says nothing useful either.
TEST_F(WorldLoad, OnlyRegularFilesUnderTheCapAreRead) {
    // Leading spaces are legal in JSON and the text ends in a proper object, so its size is the
    // only ground for refusing it.
    const std::string huge = Write("levels/huge.json", std::string(engine::kMaxTextFileBytes + 1, ' ') + "{}");
    fs::create_directories(dir_ / "levels/folder.json");
    const auto world = Load(Write("world.json", R"({"levels": ["/dev/zero", "levels/folder.json",
                                                   "levels/huge.json", {"width": 8}]})"));
    ASSERT_EQ(world.levels.size(), 4u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(world.levels[size_t(i)], Level{}) << i;
    EXPECT_EQ(world.levels[3].width, 8);
    ASSERT_EQ(problems_.size(), 3u);
    EXPECT_NE(problems_[0].find("not a regular file"), std::string::npos) << problems_[0];
    EXPECT_NE(problems_[1].find("not a regular file"), std::string::npos) << problems_[1];
    EXPECT_NE(problems_[2].find("larger than"), std::string::npos) << problems_[2];

    problems_.clear();
    // The same rules hold for the world file itself. Each refused path gives the built-in world
    // and one line, which makes two after the clear above.
    EXPECT_EQ(Load("/dev/zero").levels.size(), 1u);
    EXPECT_EQ(Load(huge).levels.size(), 1u);
    ASSERT_EQ(problems_.size(), 2u);
}

TEST_F(WorldLoad, DeepNestingIsRefusedNotRecursedInto) {
    // The brackets are balanced and sit under a field that levels do not have, so depth is the
    // only thing wrong. A reader that calls itself for each bracket could run out of stack on
    // 100000 of them.
    const std::string deep =
        "{\"levels\": [{\"width\": 6, \"x\": " + std::string(100000, '[') + std::string(100000, ']') + "}]}";
    const auto world = Load(Write("world.json", deep));
    ASSERT_EQ(world.levels.size(), 1u);
    // The width of 6 is lost as well, because the whole world file is refused and not just the
    // deep value.
    EXPECT_EQ(world.levels[0], Level{});
    ASSERT_EQ(problems_.size(), 1u);
    EXPECT_NE(problems_[0].find("nested deeper"), std::string::npos) << problems_[0];
}

// The menus count a world's levels from its world file alone: the count is always the length
// of the world LoadWorld gives, broken level files and broken worlds alike.
TEST_F(WorldLoad, WorldLengthIsTheLoadedWorldsLengthWithoutReadingItsLevels) {
    Write("levels/ok.json", R"({"width": 7})");
    Write("levels/broken.json", "{ not json");
    const struct {
        const char* name;
        const char* text;  // null: no such file
    } cases[] = {
        {"files.json", R"({"levels": ["levels/ok.json", "levels/broken.json", "levels/missing.json", {}, 3]})"},
        {"inline.json", R"({"levels": [{"width": 6}]})"},
        {"empty.json", R"({"levels": []})"},
        {"no-list.json", R"({"stages": [{}]})"},
        {"not-an-object.json", R"([{}, {}])"},
        {"broken.json", R"({"levels": [)"},
        {"absent.json", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = c.text ? Write(c.name, c.text) : (dir_ / c.name).string();
        // Kept apart from problems_, which Load also fills with complaints about level files; the
        // check below must see only what WorldLength reports.
        std::vector<std::string> counted;
        // files.json counts 5 although three of its entries are broken, because each keeps its
        // place. The unusable worlds and the absent one count 1, the length of the built-in world.
        EXPECT_EQ(WorldLength(path, &counted), int(Load(path).levels.size()));
        // Only the world file's own problems come up: the level files are not read.
        for (const auto& problem : counted) EXPECT_EQ(problem.find("levels/"), std::string::npos) << problem;
    }
}
