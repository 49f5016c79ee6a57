#include <gtest/gtest.h>

#include <map>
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
        // clang-format off
    } anchors[] = {
        {"choOne", 0},        {"donutOne", 4},   {"x1", 8},          {"y1", 15},        {"z1", 22},
        {"a1", 29},           {"b1", 36},        {"c1", 43},         {"d1", 50},        {"d7", 56},
        {"gummyOne", 57},     {"gummyFour", 60}, {"gummyOne2", 61},  {"gummyOne9", 68}, {"hardOne", 69},
        {"iceOne", 73},       {"lolOne", 77},    {"lolFour", 80},    {"bomb", 81},      {"bombArt", 82},
        {"bombFirework", 83}, {"stone", 84},     {"stoneSabit", 85}, {"word", 86},
    };
    // clang-format on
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

// The one kind table: every themed set lies side by side, its members numbered from 0, each
// named after its set, and together the sets are exactly the ordinary kinds 0-80 (four
// chocolate, four donut, seven each of x, y, z, a, b, c and d, twelve gummy, four hard
// candy, four ice, four lollipop candy). The art draws by set and member, the board's
// pools are sets, so one disagreement here shows up everywhere.
TEST(GemKinds, SetsAreWholeNamedAfterThemselvesAndCoverTheOrdinaryKinds) {
    const std::map<std::string, int> sizes{{"cho", 4},  {"donut", 4}, {"x", 7},  {"y", 7}, {"z", 7},
                                           {"a", 7},    {"b", 7},     {"c", 7},  {"d", 7}, {"gummy", 12},
                                           {"hard", 4}, {"ice", 4},   {"lol", 4}};
    int next = 0;
    for (const GemSetRange& r : kGemSets) {
        SCOPED_TRACE(std::string(r.name));
        EXPECT_EQ(r.first, next) << "sets follow one another in kind order";
        EXPECT_EQ(r.count, sizes.at(std::string(r.name)));
        for (int m = 0; m < r.count; ++m) {
            const GemKind& k = kGemKinds[size_t(r.first + m)];
            EXPECT_EQ(k.set, r.set);
            EXPECT_EQ(k.member, m);
            EXPECT_EQ(k.role, GemRole::ordinary);
            EXPECT_TRUE(k.name.starts_with(r.name)) << k.name;
        }
        next = r.first + r.count;
    }
    EXPECT_EQ(next, kOrdinaryGemCount);
    EXPECT_EQ(KindOf(GemType::gummyOne2).member, 4) << "the gummy set runs on past gummyFour";
    EXPECT_EQ(KindOf(GemType::gummyOne9).member, 11);

    const std::pair<GemType, GemRole> rest[] = {
        {GemType::bomb, GemRole::special},          {GemType::bombArt, GemRole::special},
        {GemType::bombFirework, GemRole::special},  {GemType::stone, GemRole::stone},
        {GemType::stoneSabit, GemRole::fixedStone}, {GemType::word, GemRole::word}};
    for (const auto& [type, role] : rest) {
        SCOPED_TRACE(std::string(GemTypeName(type)));
        EXPECT_EQ(KindOf(type).set, GemSet::none);
        EXPECT_EQ(KindOf(type).role, role);
    }
    for (int n = 0; n < kGemTypeCount; ++n) EXPECT_EQ(int(kGemKinds[size_t(n)].type), n);
}

// The value ranges the rules are written in (81-86, 84-86, 85-86) agree with the roles.
TEST(GemKinds, RoleQuestionsMatchTheRulesRanges) {
    for (int n = 0; n < kGemTypeCount; ++n) {
        SCOPED_TRACE(n);
        const GemType t = GemType(n);
        EXPECT_EQ(IsOrdinary(t), n <= 80);
        EXPECT_EQ(IsSpecial(t), n >= 81 && n <= 83);
        EXPECT_EQ(StaysInPlace(t), n >= 84);
        EXPECT_EQ(SparedByAreas(t), n >= 85);
        EXPECT_EQ(FormsRuns(t), n != 84 && n != 86);
    }
    EXPECT_FALSE(IsOrdinary(GemType(87)));
    EXPECT_FALSE(IsOrdinary(GemType(-1)));
}

TEST(BoardEnums, ValuesAndNames) {
    EXPECT_EQ(static_cast<int>(BoardState::wait), 0);
    EXPECT_EQ(static_cast<int>(BoardState::move), 1);
    EXPECT_EQ(static_cast<int>(JokerState::active), 0);
    EXPECT_EQ(static_cast<int>(JokerState::passive), 1);
    EXPECT_EQ(BoardStateName(BoardState::move), "move");
    EXPECT_EQ(JokerStateName(JokerState::passive), "passive");
}
