/*
 * Checks that ad settings text is read field by field, with a bad value replaced by its default
 * and reported in the log. A table of JSON snippets runs through the parser, then two tests load
 * the settings through the resource root, once from the real assets and once from a folder that
 * does not exist. The log and the resource root are shared by the whole process, so leftover log
 * lines are dropped before each load and changed switches are put back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/ads/AdSettings.h"

namespace {

// Taking the lines empties the log, so a second call sees only what was logged in between.
// Everything above or beside Info counts, errors included.
std::vector<std::string> Warnings() {
    std::vector<std::string> out;
    for (auto& line : engine::Log::TakeRecent())
        if (line.level != engine::LogLevel::Info) out.push_back(line.text);
    return out;
}

// The name becomes part of the gtest test name, so it must be unique and hold only letters, digits
// or underscores.
struct SettingsCase {
    const char* name;
    const char* json;
    AdSettings expected;
    int warnings;
};

// Starts from the defaults, so a row states only what differs. The plain function pointer accepts
// only lambdas without captures.
AdSettings With(void (*change)(AdSettings&)) {
    AdSettings s;
    change(s);
    return s;
}

class AdSettingsParse : public ::testing::TestWithParam<SettingsCase> {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Log::TakeRecent();
    }
    void TearDown() override { engine::Log::SetEcho(true); }
};

TEST_P(AdSettingsParse, KeepsGoodFieldsAndMendsBadOnesLoudly) {
    const SettingsCase& c = GetParam();
    const AdSettings s = ParseAdSettings(c.json, "ads.json");
    EXPECT_EQ(s.interstitialAdUnitId, c.expected.interstitialAdUnitId);
    EXPECT_EQ(s.rewardedAdUnitId, c.expected.rewardedAdUnitId);
    EXPECT_FLOAT_EQ(s.loadDelaySeconds, c.expected.loadDelaySeconds);
    EXPECT_EQ(s.interstitialAvailable, c.expected.interstitialAvailable);
    EXPECT_EQ(s.rewardedVideoAvailable, c.expected.rewardedVideoAvailable);
    EXPECT_FLOAT_EQ(s.rewardedVideoSeconds, c.expected.rewardedVideoSeconds);
    const auto warnings = Warnings();
    EXPECT_EQ(int(warnings.size()), c.warnings) << (warnings.empty() ? "" : warnings.front());
    for (const auto& w : warnings) EXPECT_NE(w.find("ads.json"), std::string::npos) << w;
}

// A warning is expected per bad field, not per text: WrongTypes has three bad values, so three
// warnings and full defaults. A load delay of 0 passes silently in EveryField, while -1 is refused
// in OutOfRange, as is a video length of 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdSettingsParse,
    ::testing::Values(
        SettingsCase{"EveryField",
                     R"({"interstitialAdUnitId":"int-7","rewardedAdUnitId":"rew-7","loadDelaySeconds":0,
                         "interstitialAvailable":false,"rewardedVideoAvailable":false,"rewardedVideoSeconds":2.5})",
                     With([](AdSettings& s) {
                         s.interstitialAdUnitId = "int-7";
                         s.rewardedAdUnitId = "rew-7";
                         s.loadDelaySeconds = 0.f;
                         s.interstitialAvailable = false;
                         s.rewardedVideoAvailable = false;
                         s.rewardedVideoSeconds = 2.5f;
                     }),
                     0},
        SettingsCase{"EmptyObjectKeepsDefaults", "{}", AdSettings{}, 0},
        SettingsCase{"OnlyTheInventorySwitch", R"({"rewardedVideoAvailable":false})",
                     With([](AdSettings& s) { s.rewardedVideoAvailable = false; }), 0},
        SettingsCase{"WrongTypes", R"({"rewardedAdUnitId":42,"loadDelaySeconds":"soon","rewardedVideoAvailable":"no"})",
                     AdSettings{}, 3},
        SettingsCase{"EmptyUnitId", R"({"interstitialAdUnitId":""})", AdSettings{}, 1},
        SettingsCase{"OutOfRange", R"({"loadDelaySeconds":-1,"rewardedVideoSeconds":0})", AdSettings{}, 2},
        SettingsCase{"FarTooLong", R"({"rewardedVideoSeconds":1e9})", AdSettings{}, 1},
        SettingsCase{"UnknownFieldIgnored", R"({"rewardedSeconds":5})", AdSettings{}, 1},
        SettingsCase{"NotJson", "{ not json", AdSettings{}, 1}, SettingsCase{"NotAnObject", "[1, 2]", AdSettings{}, 1}),
    [](const auto& p) { return std::string(p.param.name); });

// Testers edit this file by hand; it has to stay valid and complete.
TEST(AdSettingsFile, ShippedFileParsesWithoutComplaint) {
    engine::Resources::SetRoot(LEXIDROP_DEFAULT_ASSETS);
    engine::Log::TakeRecent();
    const AdSettings s = LoadAdSettings();
    EXPECT_TRUE(Warnings().empty());
    EXPECT_FALSE(s.interstitialAdUnitId.empty());
    EXPECT_FALSE(s.rewardedAdUnitId.empty());
    // The parser accepts false here without a warning, so a switch left off in the shipped file is
    // caught only by this line.
    EXPECT_TRUE(s.rewardedVideoAvailable);
}

TEST(AdSettingsFile, MissingFileFallsBackToDefaultsWithAWarning) {
    engine::Resources::SetRoot("/nonexistent/lexidrop-assets");
    engine::Log::SetEcho(false);
    engine::Log::TakeRecent();
    const AdSettings s = LoadAdSettings();
    EXPECT_EQ(Warnings().size(), 1u);
    EXPECT_EQ(s.rewardedAdUnitId, AdSettings{}.rewardedAdUnitId);
    engine::Log::SetEcho(true);
    // Later tests in the same process would otherwise look for their assets in the missing folder.
    engine::Resources::SetRoot(LEXIDROP_DEFAULT_ASSETS);
}

}  // namespace
