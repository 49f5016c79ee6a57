#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/data/BoardState.h"
#include "game/data/GemType.h"
#include "game/data/TileKind.h"

// Saved boards, scripts and the rules' value ranges (81-86, 84-86, 85-86) rely on these numbers.
TEST(GemType, FirstOfEachSetSitsAtItsNumber) {
    const struct {
        const char* name;
        int number;
    } anchors[] = {
        {"choOne", 0},     {"donutOne", 4},  {"x1", 8},        {"y1", 15},       {"z1", 22},
        {"a1", 29},        {"b1", 36},       {"c1", 43},       {"d1", 50},       {"d7", 56},
        {"gummyOne", 57},  {"gummyFour", 60}, {"gummyOne2", 61}, {"gummyOne9", 68}, {"hardOne", 69},
        {"iceOne", 73},    {"lolOne", 77},   {"lolFour", 80},  {"bomb", 81},     {"bombArt", 82},
        {"bombFirework", 83}, {"stone", 84}, {"stoneSabit", 85}, {"word", 86},
    };
    for (const auto& a : anchors) {
        SCOPED_TRACE(a.name);
        const auto type = GemTypeFromName(a.name);
        ASSERT_TRUE(type.has_value());
        EXPECT_EQ(static_cast<int>(*type), a.number);
        EXPECT_EQ(GemTypeName(*type), a.name);
    }
}

TEST(GemType, NamesAreUniqueAndRoundTripForEveryNumber) {
    std::set<std::string> names;
    for (int n = 0; n < kGemTypeCount; ++n) {
        const auto type = GemTypeFromNumber(n);
        ASSERT_TRUE(type.has_value()) << n;
        const std::string name(GemTypeName(*type));
        EXPECT_FALSE(name.empty()) << n;
        EXPECT_TRUE(names.insert(name).second) << "repeated name " << name;
        EXPECT_EQ(GemTypeFromName(name), type);
        EXPECT_EQ(IsOrdinary(*type), n <= 80) << n;
    }
    EXPECT_EQ(names.size(), 87u);
    EXPECT_FALSE(GemTypeFromNumber(-1));
    EXPECT_FALSE(GemTypeFromNumber(87));
    EXPECT_FALSE(GemTypeFromName("Bomb"));
    EXPECT_EQ(GemTypeName(static_cast<GemType>(87)), "");
}

TEST(TileKind, NumbersAndNamesAgree) {
    const char* names[] = {"Breakable", "Blank", "Lock", "Concrete", "Slime", "Normal"};
    for (int n = 0; n < kTileKindCount; ++n) {
        EXPECT_EQ(TileKindFromNumber(n), TileKindFromName(names[n])) << names[n];
        EXPECT_EQ(static_cast<int>(*TileKindFromNumber(n)), n);
        EXPECT_EQ(TileKindName(static_cast<TileKind>(n)), names[n]);
    }
    EXPECT_FALSE(TileKindFromNumber(6));
    EXPECT_FALSE(TileKindFromNumber(-1));
    EXPECT_FALSE(TileKindFromName("breakable"));
}

TEST(BoardEnums, ValuesAndNames) {
    EXPECT_EQ(static_cast<int>(BoardState::wait), 0);
    EXPECT_EQ(static_cast<int>(BoardState::move), 1);
    EXPECT_EQ(static_cast<int>(JokerState::active), 0);
    EXPECT_EQ(static_cast<int>(JokerState::passive), 1);
    EXPECT_EQ(BoardStateName(BoardState::move), "move");
    EXPECT_EQ(JokerStateName(JokerState::passive), "passive");
}
