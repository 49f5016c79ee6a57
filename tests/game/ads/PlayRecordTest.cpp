// The local analytics service (its events and the dashboard page), the privacy addresses and
// the browser opener.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/store/Journal.h"
#include "engine/store/KeyValueStore.h"
#include "game/ads/Analytics.h"
#include "game/ads/Dashboard.h"
#include "game/ads/LinkOpener.h"
#include "game/ads/PrivacySettings.h"
#include "game/data/UiText.h"
#include "tests/engine/store/StoreTestSupport.h"

namespace {

// Each test gets its own memory store, memory journal and temporary folder, so no event or
// preference carries over. TearDown runs before dir is destroyed, so the analytics service is
// reset while its folder still exists.
class PlayRecordTest : public ::testing::Test {
protected:
    TempDir dir;
    void SetUp() override {
        engine::Resources::SetRoot(LEXIDROP_DEFAULT_ASSETS);
        engine::Prefs::Use(engine::CreateMemoryStore());
        // The texts depend on the Language preference, so they are read again only after the new
        // store is in place; otherwise a test that chose Tr would leave its language to the next
        // one.
        uitext::Reload();
        analytics::Use(engine::CreateMemoryJournal(analytics::kMaxEvents), dir.Path());
    }
    void TearDown() override { analytics::Reset(); }
};

TEST_F(PlayRecordTest, EachEventIsKeptWithItsDetails) {
    analytics::LevelStarted(4);
    analytics::LevelCompleted(4, 21.25f, 94, 2);
    analytics::LevelFailed(5, 60.f);
    analytics::Purchase("Bomb", 2000);
    analytics::AdShown("rewarded");
    analytics::AdRewarded("x2");
    analytics::ConsentChanged(false);
    analytics::TermsAccepted();
    analytics::LevelFailed(6, std::nanf(""));
    // Events come back in the order they were recorded; the indexes below rely on that.
    const auto events = analytics::Events();
    std::vector<std::string> kinds;
    for (const auto& e : events) kinds.push_back(e.kind);
    EXPECT_EQ(kinds, (std::vector<std::string>{"levelStarted", "levelCompleted", "levelFailed", "purchase", "adShown",
                                               "adRewarded", "consent", "termsAccepted", "levelFailed"}));
    // 21.25 is exact in binary, so the float passed in equals the double in the expected JSON. A
    // value such as 21.3f would not.
    EXPECT_EQ(events[1].data, (nlohmann::json{{"level", 4}, {"seconds", 21.25}, {"score", 94}, {"stars", 2}}));
    EXPECT_EQ(events[3].data, (nlohmann::json{{"item", "Bomb"}, {"price", 2000}}));
    EXPECT_EQ(events[6].data["personalisedAds"], false);
    EXPECT_EQ(events[8].data["seconds"], 0.0);  // a broken clock is no reason to lose the event
    // Only a wall clock counted in milliseconds since the Unix epoch passes this bound; a count of
    // seconds, or of time since the start of the process, falls far short.
    EXPECT_GT(events[0].timeMs, 1600000000000);
}

// Everything on the page comes from the data and is escaped; the page stands alone: no
// scripts, nothing fetched from anywhere.
TEST_F(PlayRecordTest, ThePageShowsTheRecordEscapedAndSelfContained) {
    DashboardData data;
    // The item name carries markup, and somethingNew is a kind that no call in the first test
    // records. Its data must still reach the page, which the search for the escaped a&b proves.
    data.events = {{1, 0, "levelCompleted", {{"level", 2}, {"seconds", 8.0}, {"score", 250}, {"stars", 3}}},
                   {2, 0, "purchase", {{"item", "<script>alert(1)</script>"}, {"price", 5}}},
                   {3, 0, "somethingNew", {{"x", "a&b"}}}};
    // Levels count from zero in the keys and from one on the page: 2_Score and 2_Star3 become
    // "Level 3: 250 points, 3 stars". The npa value "1" is what turns into "Not allowed".
    data.saved = {
        {"2_Score", 250}, {"2_Star3", 1}, {"Lastlevel", 3}, {"npa", std::string("1")}, {"odd\"key<", std::string("v")}};
    data.dataFolder = "/home/player/.local/share/lexidrop";
    const std::string page = BuildDashboardPage(data);
    EXPECT_EQ(page.find("<script"), std::string::npos);
    // This also rules out a namespace address on the chart's svg element; inline SVG in an HTML
    // page needs none.
    EXPECT_EQ(page.find("http"), std::string::npos);
    EXPECT_NE(page.find("&lt;script&gt;alert(1)&lt;/script&gt; for 5 diamonds"), std::string::npos);
    EXPECT_NE(page.find("odd&quot;key&lt;"), std::string::npos);
    EXPECT_NE(page.find("a&amp;b"), std::string::npos);
    EXPECT_NE(page.find("<svg"), std::string::npos);  // the chart of best scores
    EXPECT_NE(page.find("Level 3: 250 points, 3 stars"), std::string::npos);
    EXPECT_NE(page.find("Not allowed"), std::string::npos);
    EXPECT_NE(page.find(data.dataFolder), std::string::npos);
}

TEST_F(PlayRecordTest, ThePageSpeaksThePlayersLanguage) {
    engine::Prefs::SetString("Language", "Tr");
    uitext::Reload();
    DashboardData data;
    data.saved = {{"Language", std::string("Tr")}};
    const std::string page = BuildDashboardPage(data);
    EXPECT_NE(page.find("<html lang=\"tr\">"), std::string::npos);
    EXPECT_NE(page.find("Lexidrop verilerin"), std::string::npos);
    EXPECT_NE(page.find("Henüz tamamlanan bölüm yok."), std::string::npos);
    uitext::Reload();
}

TEST_F(PlayRecordTest, FetchingTheAddressWritesThePageIntoTheDataFolder) {
    analytics::LevelStarted(0);
    const auto answer = analytics::FetchDashboardUrl();
    ASSERT_TRUE(answer.ok) << answer.error;
    EXPECT_EQ(answer.url, FileUrl(dir.File(analytics::kDashboardFile)));
    EXPECT_NE(ReadBytes(dir.File(analytics::kDashboardFile)).find("Level started"), std::string::npos);
    // The page is first written under the .part name, so a successful fetch must leave no such
    // file behind.
    EXPECT_FALSE(std::filesystem::exists(dir.File(analytics::kDashboardFile) + ".part"));

    analytics::Use(engine::CreateMemoryJournal(10), "");
    const auto nowhere = analytics::FetchDashboardUrl();
    EXPECT_FALSE(nowhere.ok);
    // The error text matters to the caller: the consent dialog logs it when the page can't be
    // opened.
    EXPECT_FALSE(nowhere.error.empty());
}

// ---- addresses --------------------------------------------------------------------------------

TEST(PrivacyAddresses, OnlyWebAndFileAddressesOpen) {
    // The scheme is matched without regard to case, and a space passes only as %20.
    for (const char* ok : {"https://example.org/privacy", "HTTP://x.y", "file:///tmp/a%20b.html#ads"})
        EXPECT_TRUE(IsOpenableAddress(ok)) << ok;
    for (const char* bad : {"", "javascript:alert(1)", "ftp://x", "file:///tmp/a b.html", "https://x\n.y", "mailto:a@b",
                            "/etc/passwd", "privacy/terms.html"})
        EXPECT_FALSE(IsOpenableAddress(bad)) << bad;
    // Each character here is acceptable, so the length of 3010 alone causes the refusal.
    EXPECT_FALSE(IsOpenableAddress("https://x/" + std::string(3000, 'a')));
    // A bare # would start a fragment, so it becomes %23. Ä is two bytes in UTF-8 and gives
    // %C3%84, while the slashes stay as they are.
    EXPECT_EQ(FileUrl("/tmp/my data/Ä#1.html"), "file:///tmp/my%20data/%C3%84%231.html");
}

TEST(PrivacyAddresses, PagesOfTheAssetsFolderBecomeFileAddressesAndBadValuesKeepTheDefaults) {
    engine::Resources::SetRoot(LEXIDROP_DEFAULT_ASSETS);
    engine::Log::SetEcho(false);
    engine::Log::TakeRecent();
    const PrivacySettings shipped = LoadPrivacySettings();
    // The loader's addresses hold the resolved path, so the expected ones are built from the
    // canonical folder as well.
    const std::string assets = std::filesystem::canonical(LEXIDROP_DEFAULT_ASSETS).string();
    EXPECT_EQ(shipped.termsOfServiceUrl, FileUrl(assets + "/privacy/terms.html"));
    // The fragment is added after FileUrl, which would have escaped its # into %23.
    EXPECT_EQ(shipped.adNetworkPrivacyUrl, FileUrl(assets + "/privacy/privacy.html") + "#ads");
    EXPECT_TRUE(engine::Log::TakeRecent().empty());  // the shipped file is clean

    // Each field is judged by itself: the good address is kept although a number, a refused scheme
    // and a page that doesn't exist stand beside it.
    const PrivacySettings read = ParsePrivacySettings(
        R"json({"termsOfServiceUrl": "https://example.org/terms", "privacyPolicyUrl": 7,
            "adNetworkPrivacyUrl": "javascript:alert(1)", "analyticsPrivacyUrl": "privacy/missing.html",
            "extra": true})json",
        "privacy.json");
    EXPECT_EQ(read.termsOfServiceUrl, "https://example.org/terms");
    EXPECT_EQ(read.privacyPolicyUrl, shipped.privacyPolicyUrl);
    EXPECT_EQ(read.adNetworkPrivacyUrl, shipped.adNetworkPrivacyUrl);
    EXPECT_EQ(read.analyticsPrivacyUrl, shipped.analyticsPrivacyUrl);
    EXPECT_EQ(engine::Log::TakeRecent().size(), 4u);  // three bad values and the unknown field

    // Text that isn't valid JSON yields the full set of defaults instead of an error.
    const PrivacySettings broken = ParsePrivacySettings("[1, 2", "privacy.json");
    EXPECT_EQ(broken.termsOfServiceUrl, shipped.termsOfServiceUrl);
    engine::Log::SetEcho(true);
}

}  // namespace
