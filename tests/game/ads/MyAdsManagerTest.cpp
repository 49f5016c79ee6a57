#include <nlohmann/json.hpp>

#include "game/ads/AdLayerSetup.h"
#include "game/ads/MyAdsManager.h"
#include "game/save/SaveDataManager.h"
#include "tests/game/ads/AdLayerFixture.h"

namespace {

// Stands in for the HUD's three payouts and counts them.
class RecordingReceiver : public RewardReceiver {
public:
    int diamond = 0, x2 = 0, time = 0;

    void GetReward() override { ++diamond; }
    void AdsWatchedForx2() override { ++x2; }
    void AdsWatchedFor50Seconds() override { ++time; }
};

// The facade with the recorder wired as its HUD; the counts read as the facade's own.
class RecordingAdsManager : public MyAdsManager, public RecordingReceiver {
public:
    RecordingAdsManager() { uiManager = this; }
};

class MyAdsManagerTest : public AdLayerFixture {
protected:
    RecordingAdsManager* ads = nullptr;

    void SetUp() override {
        AdLayerFixture::SetUp();
        ads = scene.Create("MyAdsManager")->AddComponent<RecordingAdsManager>();
        LogTexts();
    }
    int Payouts() const { return ads->diamond + ads->x2 + ads->time; }
};

TEST_F(MyAdsManagerTest, UnfinishedVideoLogsA1AndPaysNothing) {
    ads->_type = "x2";
    ads->VideoComplete(false);
    EXPECT_EQ(LogTexts(), std::vector<std::string>{"a1"});
    EXPECT_EQ(Payouts(), 0);
}

TEST_F(MyAdsManagerTest, FinishedVideoPaysTheRewardOfItsType) {
    struct Case {
        const char* type;
        int RecordingAdsManager::*count;
    };
    const Case cases[] = {{"diamond", &RecordingAdsManager::diamond},
                          {"x2", &RecordingAdsManager::x2},
                          {"time", &RecordingAdsManager::time}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ads->diamond = ads->x2 = ads->time = 0;
        ads->_type = c.type;
        ads->VideoComplete(true);
        EXPECT_EQ((std::vector<std::string>{"a1", "a2"}), LogTexts());
        EXPECT_EQ(ads->*c.count, 1);
        EXPECT_EQ(Payouts(), 1);
    }
    for (const char* other : {"", "X2", "diamonds", "time "}) {
        ads->_type = other;
        ads->VideoComplete(true);
        EXPECT_EQ(Payouts(), 1) << "type \"" << other << "\" paid something";
    }
}

// The facade through the real layer: the video plays on real time while the game is paused,
// and only its end pays.
TEST_F(MyAdsManagerTest, WatchedVideoPaysAfterItsLengthSkippedOneNever) {
    ReadyLayer();
    ads->ShowRewardedAds("time");
    RunRealSeconds(settings.rewardedVideoSeconds - 0.2f);
    EXPECT_EQ(ads->time, 0);
    RunRealSeconds(0.4f);
    EXPECT_EQ(ads->time, 1);

    RunRealSeconds(settings.loadDelaySeconds + 0.1f);
    ads->ShowRewardedAds("diamond");
    RunRealSeconds(1.f);
    view->Close();
    EXPECT_EQ(ads->diamond, 0);
}

// A second request overwrites the type: whatever completes afterwards pays the latest one.
TEST_F(MyAdsManagerTest, CompletionPaysTheLatestRequestsType) {
    ReadyLayer();
    ads->ShowRewardedAds("time");
    ads->ShowRewardedAds("diamond");  // refused by the layer: a video is already up
    RunRealSeconds(settings.rewardedVideoSeconds + 0.2f);
    EXPECT_EQ(ads->time, 0);
    EXPECT_EQ(ads->diamond, 1);
}

TEST_F(MyAdsManagerTest, EmptyInventoryReportsAtOnceWithoutPayout) {
    settings.rewardedVideoAvailable = false;
    engine::Log::SetEcho(false);
    ReadyLayer();
    LogTexts();
    ads->ShowRewardedAds("x2");
    EXPECT_TRUE(Logged(LogTexts(), "a1"));
    EXPECT_EQ(Payouts(), 0);
    engine::Log::SetEcho(true);
}

TEST_F(MyAdsManagerTest, DumpCountsRequestsAndTheLastType) {
    ReadyLayer();
    ads->ShowIntAds();
    view->Close();
    ads->ShowIntAds();  // the next interstitial is still loading: asked for, not shown
    ads->ShowRewardedAds("x2");
    nlohmann::json d;
    ads->DumpState(d);
    view->DumpState(d);
    EXPECT_EQ(d["ads"]["interstitialsShown"], 2);
    EXPECT_EQ(d["ads"]["rewardedShown"], 1);
    EXPECT_EQ(d["ads"]["lastRewardType"], "x2");
    EXPECT_EQ(d["ads"]["interstitialsDisplayed"], 1);
    EXPECT_EQ(d["ads"]["showing"], "rewarded");
}

// A HUD that has gone with its scene is never paid into.
TEST_F(MyAdsManagerTest, DestroyedFacadeIsNotCalledBack) {
    ReadyLayer();
    ads->ShowRewardedAds("time");
    scene.Destroy(&ads->object());
    scene.FlushDestroys();
    LogTexts();
    RunRealSeconds(settings.rewardedVideoSeconds + 0.5f);
    EXPECT_FALSE(Logged(LogTexts(), "a1"));
}

// ---- consent -------------------------------------------------------------------------------

TEST_F(AdLayerFixture, FirstRunConsentReachesTheLayerOnlyOnce) {
    engine::Prefs::DeleteKey("npa");  // a first run
    ConnectAdLayer();
    engine::Scene first("First");
    first.Create("SaveData")->AddComponent<SaveDataManager>();
    EXPECT_EQ(AdMediation::UserConsent(), std::optional<bool>(true));

    AdMediation::SetUserConsent(false);  // the player's answer in the consent dialog
    engine::Scene second("Second");
    second.Create("SaveData")->AddComponent<SaveDataManager>();
    EXPECT_EQ(AdMediation::UserConsent(), std::optional<bool>(false));
    SaveDataManager::onConsentDefault = nullptr;
}

}  // namespace
