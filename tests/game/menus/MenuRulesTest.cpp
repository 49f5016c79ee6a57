// The level map's and the rewards' rules that are plain arithmetic on saved keys; the screens
// themselves are checked by the scenario scripts.
#include <gtest/gtest.h>

#include <climits>

#include "engine/store/KeyValueStore.h"
#include "game/data/Rewards.h"
#include "game/menus/LevelSelectMenu.h"
#include "game/menus/LoadingScreen.h"
#include "game/menus/MapView.h"
#include "game/menus/RewardsMenu.h"

// The expected heights fit a base of 7500 plus 400 for each full group of three levels: 40 levels
// hold 13 full groups, so 7500 + 5200 = 12700. The start position steps down by 450 / size, first
// at level 2 and then every three levels, so level 5 gives 1 - 900 / 9100, about 0.901.
TEST(LevelListRules, ContentSizeAndStartPositionFollowTheListsRule) {
    EXPECT_FLOAT_EQ(LevelSelectMenu::ContentSizeFor(40), 12700.f);
    EXPECT_FLOAT_EQ(LevelSelectMenu::ContentSizeFor(12), 9100.f);
    EXPECT_FLOAT_EQ(LevelSelectMenu::ContentSizeFor(0), 7500.f);
    const float size = 9100.f;
    const struct {
        long long lastLevel;
        float value;
    } cases[] = {{0, 1.f}, {1, 1.f}, {2, 1.f - 450.f / size}, {4, 1.f - 450.f / size}, {5, 1.f - 900.f / size}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(LevelSelectMenu::StartScrollFor(c.lastLevel, size), c.value) << c.lastLevel;
}

// Progress is scaled so that 0.9 already fills the bar, as 0.45 / 0.9 = 0.5 shows, and the result
// is capped, since 1.0 would otherwise give about 1.11.
TEST(LoadingBar, FillsWithTheLoadAndIsFullOnceOnlyTheSwitchRemains) {
    EXPECT_FLOAT_EQ(LoadingScreen::BarFill(0.f), 0.f);
    EXPECT_FLOAT_EQ(LoadingScreen::BarFill(0.45f), 0.5f);
    EXPECT_FLOAT_EQ(LoadingScreen::BarFill(0.9f), 1.f);
    EXPECT_FLOAT_EQ(LoadingScreen::BarFill(1.f), 1.f);
}

// Prefs is reached through static calls, so each test gets a new in-memory store; without it, keys
// saved by one test would still be there in the next.
class SavedKeys : public ::testing::Test {
protected:
    void SetUp() override { engine::Prefs::Use(engine::CreateMemoryStore()); }
};

// Keys count levels from 0 while StateOf counts from 1, so level 1 reads the "0_" keys. In these
// cases the active button is the one just after the second argument, and a level is passed when it
// is not above the third.
TEST_F(SavedKeys, AMapButtonShowsItsBestStarsOnlyOnceItsLevelIsDone) {
    engine::Prefs::SetInt("0_Star1", 1);
    engine::Prefs::SetInt("0_Star3", 1);
    engine::Prefs::SetInt("0_Score", 0);
    engine::Prefs::SetInt("1_Star2", 1);
    MapButtonState done = MapView::StateOf(1, 1, 1);
    EXPECT_TRUE(done.passed);
    EXPECT_FALSE(done.active);
    EXPECT_EQ(done.stars, 3) << "the best star key present wins";
    EXPECT_TRUE(done.hasScore) << "a saved 0 is a score";
    MapButtonState next = MapView::StateOf(2, 1, 1);
    EXPECT_TRUE(next.active);
    EXPECT_FALSE(next.passed);
    EXPECT_EQ(next.stars, 0) << "stars of a level not done (keys from an older save) stay hidden";
    EXPECT_TRUE(next.interactable);
    MapButtonState later = MapView::StateOf(3, 1, 1);
    EXPECT_FALSE(later.interactable);
    // Every level done: the last one is the active one and shows its stars too.
    MapButtonState last = MapView::StateOf(12, 11, 50);
    EXPECT_TRUE(last.active);
    EXPECT_TRUE(last.passed);
}

TEST_F(SavedKeys, AClaimRecordsItsStationAndPaysEveryKindOnceWithoutWrappingRound) {
    // Adding 100 to INT_MAX - 5 would overflow an int, so the sum has to stop at INT_MAX.
    engine::Prefs::SetInt("Diamond", INT_MAX - 5);
    engine::Prefs::SetInt("Hint", 2);
    Station s;
    s.rewardDiamond = 100;
    s.rewardHint = 3;
    s.rewardBomb = 0;
    RewardsMenu::ClaimStation(4, s);
    EXPECT_EQ(engine::Prefs::GetInt("Station4"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("Diamond"), INT_MAX);
    EXPECT_EQ(engine::Prefs::GetInt("Hint"), 5);
    EXPECT_FALSE(engine::Prefs::HasKey("Bomb")) << "an amount of 0 writes nothing";
}

TEST(RewardsFile, ReadsStationsByTheirFieldsAndKeepsEveryStationInItsPlace) {
    std::vector<std::string> problems;
    Rewards r = LoadRewardsText(R"({"stations": [
        {"neededLevel": 3, "rewardDiamond": 500, "rewardHint": 1, "rewardBomb": 2, "rewardLollipop": 3, "rewardFirework": 4},
        {"neededLevel": -2},
        "not a station",
        {"rewardDiamond": -5, "rewardBomb": 1.5, "rewardHint": 99999999999, "extra": true}
    ]})",
                                "test", &problems);
    // An assertion rather than an expectation, because the lines below index up to stations[3] and
    // a shorter list would be read out of bounds.
    ASSERT_EQ(r.stations.size(), 4u);
    EXPECT_EQ(r.stations[0].neededLevel, 3);
    EXPECT_EQ(r.stations[0].rewardDiamond, 500);
    EXPECT_EQ(r.stations[0].rewardHint, 1);
    EXPECT_EQ(r.stations[0].rewardBomb, 2);
    EXPECT_EQ(r.stations[0].rewardLollipop, 3);
    EXPECT_EQ(r.stations[0].rewardFirework, 4);
    EXPECT_EQ(r.stations[1].neededLevel, -2) << "below 1: open from the start";
    EXPECT_EQ(r.stations[2].rewardDiamond, 0) << "kept in its place, empty";
    EXPECT_EQ(r.stations[3].rewardDiamond, 0);
    EXPECT_EQ(r.stations[3].rewardBomb, 0);
    EXPECT_EQ(r.stations[3].rewardHint, 0);
    // Neither the negative neededLevel nor the unknown "extra" field adds a line here.
    EXPECT_EQ(problems.size(), 4u) << "one line per problem: the string, below 0, not whole, out of range";
}

// The four texts fail at different depths: no JSON at all, an array at the top, "stations" of the
// wrong type, and "stations" absent. Each gets its own problem list, so the count of one holds per
// text.
TEST(RewardsFile, AnUnreadableFileGivesNoStationsAndSaysSo) {
    for (const char* text : {"not json", "[1, 2]", R"({"stations": 3})", R"({"other": []})"}) {
        std::vector<std::string> problems;
        EXPECT_TRUE(LoadRewardsText(text, "bad", &problems).stations.empty()) << text;
        EXPECT_EQ(problems.size(), 1u) << text;
    }
    std::vector<std::string> problems;
    EXPECT_TRUE(LoadRewards("/no/such/rewards.json", &problems).stations.empty());
    EXPECT_EQ(problems.size(), 1u);
}
