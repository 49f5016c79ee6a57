/*
 * Checks how the JSON text of a level becomes a Level: what fills missing fields, which values are
 * pulled into range, which tiles are dropped, and what is reported about it. Each test passes a
 * JSON string to Parse, which runs ParseLevel with a LoadReport that collects into a vector, and
 * then compares both the level and the problem lines. The fixture mutes the log and empties it
 * first, because one test compares the logged lines with the collected ones.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/data/LevelParse.h"

namespace {

struct Parsed {
    Level level;
    std::vector<std::string> problems;
};

Parsed Parse(const std::string& text, const LevelLimits& limits = {}) {
    Parsed out;
    // The report holds a pointer to out.problems, so out has to be declared first and outlive it.
    LoadReport report(&out.problems);
    // json::parse throws on malformed text, so the strings used here must be valid JSON even when
    // their values are bad. The name "test.json" is what the problem lines are later searched for.
    out.level = ParseLevel(nlohmann::json::parse(text), "test.json", limits, report);
    return out;
}

class LevelParse : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        // Drops lines left by earlier tests; ProblemsGoToTheLogAsWarnings counts on finding only
        // its own.
        engine::Log::TakeRecent();
    }
    // SetEcho is static, so the muting would outlast this test if it were not undone here.
    void TearDown() override { engine::Log::SetEcho(true); }
};

}  // namespace

// A missing field is no problem and leaves no line, unlike a field of the wrong type. The numbers
// are spelled out instead of compared with Level{}, so a changed default fails here; the tests
// that build on Level{} would simply follow the change.
TEST_F(LevelParse, MissingFieldsTakeTheNewAssetDefaults) {
    const auto parsed = Parse("{}");
    EXPECT_TRUE(parsed.problems.empty());
    const Level& l = parsed.level;
    EXPECT_EQ(l.width, 5);
    EXPECT_EQ(l.height, 5);
    EXPECT_TRUE(l.isAutoGem);
    EXPECT_EQ(l.gemCesit, 3);
    EXPECT_FLOAT_EQ(l.bombChance, 2.0f);
    EXPECT_FLOAT_EQ(l.wordChance, 3.0f);
    EXPECT_FLOAT_EQ(l.wordChanceRange, 50.0f);
    EXPECT_FLOAT_EQ(l.roundTime, 60.0f);
    EXPECT_EQ(l.wordLength, 3);
    EXPECT_TRUE(l.tileLayout.empty());
    EXPECT_FALSE(l.matchSpecials) << "only chance and jokers bring special gems unless a level asks";
}

TEST_F(LevelParse, EveryFieldIsReadByItsCodeName) {
    const auto parsed = Parse(R"({"width": 8, "height": 9, "isAutoGem": false, "gemCesit": 6, "bombChance": 4.5,
        "wordChance": 5, "wordChanceRange": 40, "roundTime": 95.5, "wordLength": 6,
        "tileLayout": [{"x": 7, "y": 8, "tileKind": "Concrete"}], "matchSpecials": true})");
    EXPECT_TRUE(parsed.problems.empty());
    // Each value differs from its default, so a field the parser failed to read would show up in
    // the comparison. The tile at (7, 8) is the last corner of the 8x9 board and would be dropped
    // if the size were still 5x5.
    Level expected;
    expected.width = 8;
    expected.height = 9;
    expected.isAutoGem = false;
    expected.gemCesit = 6;
    expected.bombChance = 4.5f;
    expected.wordChance = 5;
    expected.wordChanceRange = 40;
    expected.roundTime = 95.5f;
    expected.wordLength = 6;
    expected.tileLayout = {{7, 8, TileKind::Concrete}};
    expected.matchSpecials = true;
    EXPECT_EQ(parsed.level, expected);
}

TEST_F(LevelParse, TileKindIsReadByNumberOrByName) {
    // The position in this array is the number used in level files, so 2 must mean Lock.
    // Reordering the enum would change the meaning of every file that uses numbers.
    const char* names[] = {"Breakable", "Blank", "Lock", "Concrete", "Slime", "Normal"};
    for (int n = 0; n < 6; ++n) {
        SCOPED_TRACE(names[n]);
        const auto byNumber = Parse(R"({"tileLayout": [{"x": 1, "y": 2, "tileKind": )" + std::to_string(n) + "}]}");
        const auto byName =
            Parse(std::string(R"({"tileLayout": [{"x": 1, "y": 2, "tileKind": ")") + names[n] + "\"}]}");
        // Two empty layouts would also compare equal, and element 0 is read below, so the size is
        // settled first.
        ASSERT_EQ(byNumber.level.tileLayout.size(), 1u);
        EXPECT_EQ(byNumber.level.tileLayout, byName.level.tileLayout);
        EXPECT_EQ(byNumber.level.tileLayout[0], (TileType{1, 2, static_cast<TileKind>(n)}));
        EXPECT_TRUE(byNumber.problems.empty());
        EXPECT_TRUE(byName.problems.empty());
    }
}

// Each case: one bad field, the level the game then plays, and the field the one problem names.
TEST_F(LevelParse, BadValuesAreMendedAndReportedOnce) {
    // mend turns a default Level into the expected one; an empty mend means the bad value is
    // discarded and the default stays. Board sizes, kinds, word length and chances go to the
    // nearest bound (width 11 gives 10, bombChance 300 gives 250), while a roundTime or
    // wordChanceRange of 0 falls back to its default. 18446744073709551615 is the largest unsigned
    // 64-bit number: read as signed it would be -1 and give width 1 instead of 10.
    const struct {
        const char* json;
        std::function<void(Level&)> mend;
        const char* field;
        // clang-format off
    } cases[] = {
        {R"({"width": 0})", [](Level& l) { l.width = 1; }, "width"},
        {R"({"width": 11})", [](Level& l) { l.width = 10; }, "width"},
        {R"({"height": -4})", [](Level& l) { l.height = 1; }, "height"},
        {R"({"height": 13})", [](Level& l) { l.height = 12; }, "height"},
        {R"({"width": 1e30})", [](Level& l) { l.width = 10; }, "width"},
        {R"({"width": 18446744073709551615})", [](Level& l) { l.width = 10; }, "width"},
        {R"({"gemCesit": 0})", [](Level& l) { l.gemCesit = 1; }, "gemCesit"},
        {R"({"gemCesit": 15})", [](Level& l) { l.gemCesit = 14; }, "gemCesit"},
        {R"({"wordLength": 2})", [](Level& l) { l.wordLength = 3; }, "wordLength"},
        {R"({"wordLength": 7})", [](Level& l) { l.wordLength = 6; }, "wordLength"},
        {R"({"roundTime": 0})", [](Level&) {}, "roundTime"},
        {R"({"roundTime": -30})", [](Level&) {}, "roundTime"},
        {R"({"bombChance": -1})", [](Level& l) { l.bombChance = 0; }, "bombChance"},
        {R"({"bombChance": 300})", [](Level& l) { l.bombChance = 250; }, "bombChance"},
        {R"({"wordChance": -2})", [](Level& l) { l.wordChance = 0; }, "wordChance"},
        {R"({"wordChanceRange": 0})", [](Level&) {}, "wordChanceRange"},
        {R"({"roundTime": 1e300})", [](Level&) {}, "roundTime"},
        // Found by the level fuzzer: above 0 as a double, 0 once stored as a float.
        {R"({"roundTime": 1e-200})", [](Level&) {}, "roundTime"},
        {R"({"wordChanceRange": 1e-50})", [](Level&) {}, "wordChanceRange"},
        // Wrong types keep the new-asset value.
        {R"({"width": "6"})", [](Level&) {}, "width"},
        {R"({"width": 5.5})", [](Level&) {}, "width"},
        {R"({"isAutoGem": 0})", [](Level&) {}, "isAutoGem"},
        {R"({"matchSpecials": "yes"})", [](Level&) {}, "matchSpecials"},
        {R"({"matchSpecials": 1})", [](Level&) {}, "matchSpecials"},
        {R"({"roundTime": "90"})", [](Level&) {}, "roundTime"},
        {R"({"gemCesit": null})", [](Level&) {}, "gemCesit"},
        {R"({"tileLayout": {"x": 1}})", [](Level&) {}, "tileLayout"},
        // A misspelt field is ignored, and said so.
        {R"({"gemcesit": 4})", [](Level&) {}, "gemcesit"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto parsed = Parse(c.json);
        // Starting from the defaults also shows that one bad field leaves the others alone.
        Level expected;
        c.mend(expected);
        EXPECT_EQ(parsed.level, expected);
        // Exactly one line: none would hide the mending, and two would mean that two checks
        // complained about the same value. It is an ASSERT because problems[0] is read next.
        ASSERT_EQ(parsed.problems.size(), 1u);
        EXPECT_NE(parsed.problems[0].find("test.json"), std::string::npos) << parsed.problems[0];
        EXPECT_NE(parsed.problems[0].find(c.field), std::string::npos) << parsed.problems[0];
    }
}

// The JSON reader stores 6.0 as a floating-point number, so whole-number fields must accept that
// type when there is no fraction. A width of 5.5 is refused in the cases above.
TEST_F(LevelParse, WholeNumbersWrittenWithAPointAreFine) {
    const auto parsed = Parse(R"({"width": 6.0, "tileLayout": [{"x": 5.0, "y": 0, "tileKind": 2.0}]})");
    EXPECT_TRUE(parsed.problems.empty());
    EXPECT_EQ(parsed.level.width, 6);
    EXPECT_EQ(parsed.level.tileLayout, (std::vector<TileType>{{5, 0, TileKind::Lock}}));
}

// Cells run from 0 to width - 1 and from 0 to height - 1. On this 5x6 board x = 5 and y = 6 are
// one step too far and x = -1 one too low, while (4, 5) is the far corner and stays.
TEST_F(LevelParse, TilesOutsideTheBoardAreDropped) {
    const auto parsed = Parse(R"({"width": 5, "height": 6, "tileLayout": [
        {"x": 5, "y": 0, "tileKind": "Lock"}, {"x": 0, "y": 6, "tileKind": "Lock"},
        {"x": -1, "y": 2, "tileKind": "Lock"}, {"x": 4, "y": 5, "tileKind": "Lock"}]})");
    EXPECT_EQ(parsed.level.tileLayout, (std::vector<TileType>{{4, 5, TileKind::Lock}}));
    ASSERT_EQ(parsed.problems.size(), 3u);
    for (const auto& p : parsed.problems) EXPECT_NE(p.find("outside"), std::string::npos) << p;
}

// The width is cut from 30 to 10 before the tiles are looked at, so x = 12 is dropped and x = 9
// stays; measured against 30, both would pass. The two problems are the width and the lost tile.
TEST_F(LevelParse, TilesAreCheckedAgainstTheClampedBoard) {
    const auto parsed = Parse(R"({"width": 30, "tileLayout": [{"x": 12, "y": 0, "tileKind": "Blank"},
                                                            {"x": 9, "y": 0, "tileKind": "Blank"}]})");
    EXPECT_EQ(parsed.level.width, 10);
    EXPECT_EQ(parsed.level.tileLayout, (std::vector<TileType>{{9, 0, TileKind::Blank}}));
    EXPECT_EQ(parsed.problems.size(), 2u);
}

TEST_F(LevelParse, ARepeatedCellKeepsItsFirstTile) {
    const auto parsed = Parse(R"({"tileLayout": [
        {"x": 1, "y": 1, "tileKind": "Lock"}, {"x": 1, "y": 1, "tileKind": "Blank"},
        {"x": 1, "y": 1, "tileKind": "Lock"}, {"x": 2, "y": 2, "tileKind": "Slime"},
        {"x": 2, "y": 2, "tileKind": "Breakable"}, {"x": 2, "y": 2, "tileKind": "Normal"}]})");
    // Slime and Normal do nothing on the board, so they never clash with a real tile.
    const std::vector<TileType> expected = {
        {1, 1, TileKind::Lock}, {2, 2, TileKind::Slime}, {2, 2, TileKind::Breakable}, {2, 2, TileKind::Normal}};
    EXPECT_EQ(parsed.level.tileLayout, expected);
    ASSERT_EQ(parsed.problems.size(), 2u);
    // The index is the entry's place in the JSON list, not in the layout that survives. Entry 2 is
    // reported although it repeats the Lock that was kept: an identical duplicate is dropped like
    // a conflicting one.
    EXPECT_NE(parsed.problems[0].find("tileLayout[1]"), std::string::npos) << parsed.problems[0];
    EXPECT_NE(parsed.problems[1].find("tileLayout[2]"), std::string::npos) << parsed.problems[1];
}

// A bad entry costs only itself. No coordinate or kind is filled in or converted, kind 6 is one
// past the last (Normal is 5), and names are case-sensitive, so "blank" is refused where "Blank"
// is read.
TEST_F(LevelParse, MalformedTileEntriesAreDroppedOneByOne) {
    const auto parsed = Parse(R"({"tileLayout": [
        {"x": 0, "y": 0, "tileKind": "Blank"},
        7,
        {"y": 1, "tileKind": "Lock"},
        {"x": "1", "y": 1, "tileKind": "Lock"},
        {"x": 1, "y": 1},
        {"x": 1, "y": 1, "tileKind": 6},
        {"x": 1, "y": 1, "tileKind": "Rock"},
        {"x": 1, "y": 1, "tileKind": "blank"},
        {"x": 4, "y": 4, "tileKind": "Concrete"}]})");
    EXPECT_EQ(parsed.level.tileLayout, (std::vector<TileType>{{0, 0, TileKind::Blank}, {4, 4, TileKind::Concrete}}));
    ASSERT_EQ(parsed.problems.size(), 7u);
    // Entries 0 and 8 are good and 1 to 7 are bad, so problem i belongs to entry i + 1.
    for (size_t i = 0; i < parsed.problems.size(); ++i)
        EXPECT_NE(parsed.problems[i].find("tileLayout[" + std::to_string(i + 1) + "]"), std::string::npos)
            << parsed.problems[i];
}

// Valid JSON of the wrong shape gives a whole default level and a single line, not one line for
// each absent field.
TEST_F(LevelParse, ANonObjectLevelPlaysWithDefaults) {
    const auto parsed = Parse("[5, 5]");
    EXPECT_EQ(parsed.level, Level{});
    EXPECT_EQ(parsed.problems.size(), 1u);
}

TEST_F(LevelParse, ProblemsGoToTheLogAsWarnings) {
    const auto parsed = Parse(R"({"gemCesit": 99})");
    ASSERT_EQ(parsed.problems.size(), 1u);
    // SetUp emptied the log, so the one line expected here comes from this parse. It must match
    // the collected text exactly.
    const auto lines = engine::Log::TakeRecent();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(lines[0].text, parsed.problems[0]);
}

// With the default limits 17 would be cut to 14, as 15 is in the cases above. Here it passes
// unreported, so the bound has to come from the limits argument and not from a constant.
TEST_F(LevelParse, TheBoardCanWidenTheLimits) {
    LevelLimits limits;
    limits.maxGemCesit = 20;
    const auto parsed = Parse(R"({"gemCesit": 17})", limits);
    EXPECT_TRUE(parsed.problems.empty());
    EXPECT_EQ(parsed.level.gemCesit, 17);
}
