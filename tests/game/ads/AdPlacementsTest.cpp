// The scene's direct path to the ad network: Interstitial and Rewarded over the house network.
#include <nlohmann/json.hpp>

#include "game/ads/AdPlacementRequests.h"
#include "game/ads/HouseAdNetwork.h"
#include "game/ads/Interstitial.h"
#include "game/ads/Rewarded.h"
#include "tests/game/ads/AdLayerFixture.h"

namespace {

// Stands in for the HUD's three payouts and counts them.
class RecordingReceiver : public RewardReceiver {
public:
    int diamond = 0, x2 = 0, time = 0;
    int Payouts() const { return diamond + x2 + time; }

    void GetReward() override { ++diamond; }
    void AdsWatchedForx2() override { ++x2; }
    void AdsWatchedFor50Seconds() override { ++time; }
};

// The component with the recorder wired as its HUD; the counts read as the component's own.
class RecordingRewarded : public Rewarded, public RecordingReceiver {
public:
    RecordingRewarded() { uiManager = this; }
};

class AdPlacementsTest : public AdLayerFixture {
protected:
    Interstitial* interstitial = nullptr;
    RecordingRewarded* rewarded = nullptr;

    void SetUp() override {
        AdLayerFixture::SetUp();
        HouseAdNetwork::Instance().Configure(settings);
        ClearPlacementRequests();
    }
    void TearDown() override {
        ClearPlacementRequests();
        AdLayerFixture::TearDown();
    }
    // The components as the game scene has them, through their first frame.
    void AddComponents() {
        scene.BeginCreationBatch();
        engine::SceneObject* o = scene.Create("AdPlacements");
        interstitial = o->AddComponent<Interstitial>();
        rewarded = o->AddComponent<RecordingRewarded>();
        scene.EndCreationBatch();
        RunRealSeconds(1.f / 60.f);
    }
    void Loaded() { RunRealSeconds(settings.loadDelaySeconds + 0.1f); }
    static std::vector<std::string> Requests() {
        std::vector<std::string> out;
        for (const auto& r : PlacementRequests()) out.push_back(std::string(AdKindName(r.kind)) + " " + r.npa);
        return out;
    }
};

TEST_F(AdPlacementsTest, BothInitialiseTheNetworkAndLoadWithTheSavedChoice) {
    for (const char* npa : {"0", "1"}) {
        SCOPED_TRACE(npa);
        engine::Prefs::SetString("npa", npa);
        AddComponents();
        EXPECT_TRUE(interstitial->initialised());
        EXPECT_EQ(Requests(),
                  (std::vector<std::string>{std::string("interstitial ") + npa, std::string("rewarded ") + npa}));
        EXPECT_EQ(HouseAdNetwork::Instance().requests().back().npa, npa);
        EXPECT_FALSE(interstitial->isAdsReady);
        EXPECT_FALSE(rewarded->isRewardedReady);
        Loaded();
        EXPECT_TRUE(interstitial->isAdsReady);
        EXPECT_TRUE(rewarded->isRewardedReady);
        EXPECT_EQ(interstitial->_adUnitId, settings.interstitialAdUnitId);
        scene.Destroy(&interstitial->object());
        scene.FlushDestroys();
        ClearPlacementRequests();
    }
}

// The log texts of a load, word for word, and what a failure leaves: no ad, isAdsReady false,
// a show that does nothing, and a retry that picks the inventory up once it is back.
TEST_F(AdPlacementsTest, FailedInterstitialLoadLeavesNothingToShowUntilARetryFills) {
    engine::Log::SetEcho(false);
    HouseAdNetwork::Instance().SetFill(AdKind::interstitial, false);
    AddComponents();
    EXPECT_TRUE(Logged(LogTexts(), "Loading the interstitial ad."));
    Loaded();
    EXPECT_TRUE(Logged(LogTexts(),
                       "interstitial ad failed to load an ad with error : no fill for lexidrop-house-interstitial"));
    EXPECT_FALSE(interstitial->isAdsReady);
    EXPECT_EQ(interstitial->interstitialAd, nullptr);
    interstitial->Show_Interstital();
    EXPECT_FALSE(CardShown());

    HouseAdNetwork::Instance().SetFill(AdKind::interstitial, true);
    RunRealSeconds(LoadRetry::kFirstSeconds);
    Loaded();
    EXPECT_TRUE(interstitial->isAdsReady);
    EXPECT_TRUE(Logged(LogTexts(), "Interstitial ad loaded with response : house ad"));
    engine::Log::SetEcho(true);
}

// Its reload handlers come with every loaded ad: a shown interstitial is followed by a new one.
TEST_F(AdPlacementsTest, AShownInterstitialIsFollowedByANewOne) {
    AddComponents();
    Loaded();
    LogTexts();
    ClearPlacementRequests();
    interstitial->Show_Interstital();
    ASSERT_TRUE(CardShown());
    EXPECT_EQ(engine::Time::timeScale, 0.f);
    view->Close();
    EXPECT_TRUE(Logged(LogTexts(), "Interstitial Ad full screen content closed."));
    EXPECT_EQ(Requests(), (std::vector<std::string>{"interstitial 0"}));
    Loaded();
    EXPECT_TRUE(interstitial->interstitialAd && interstitial->interstitialAd->CanShowAd());
}

// Rewarded_Show attaches the reload handlers, Rewarded_Show_Double does not; either pays a
// watched video by its type, a skipped one pays nothing.
TEST_F(AdPlacementsTest, RewardedPaysByTypeAndReloadsOnlyWhenItsHandlersWereAttached) {
    AddComponents();
    Loaded();
    ClearPlacementRequests();

    rewarded->Rewarded_Show("x2", 0);
    RunRealSeconds(1.f / 60.f);
    EXPECT_FALSE(rewarded->isRewardedReady);  // on screen: used up
    RunRealSeconds(settings.rewardedVideoSeconds + 0.1f);
    EXPECT_EQ(rewarded->x2, 1);
    EXPECT_EQ(rewarded->Payouts(), 1);
    EXPECT_EQ(Requests(), (std::vector<std::string>{"rewarded 0"}));
    Loaded();
    ASSERT_TRUE(rewarded->isRewardedReady);

    rewarded->Rewarded_Show("time", 0);
    RunRealSeconds(1.f);
    view->Close();  // skipped
    EXPECT_EQ(rewarded->time, 0);
    Loaded();
    ASSERT_TRUE(rewarded->isRewardedReady);

    ClearPlacementRequests();
    rewarded->Rewarded_Show_Double("diamond", 0);
    RunRealSeconds(settings.rewardedVideoSeconds + 0.1f);
    EXPECT_EQ(rewarded->diamond, 1);
    Loaded();
    EXPECT_TRUE(Requests().empty());
    EXPECT_FALSE(rewarded->isRewardedReady);

    rewarded->Rewarded_Show("time", 0);  // nothing held: nothing happens
    EXPECT_FALSE(CardShown());
}

TEST_F(AdPlacementsTest, OtherTypesPayNothing) {
    AddComponents();
    Loaded();
    rewarded->ShowRewardedAd("Time", 7);
    RunRealSeconds(settings.rewardedVideoSeconds + 0.1f);
    EXPECT_EQ(rewarded->Payouts(), 0);
}

// The scene goes with a load on its way and a video on screen: the answers find nobody.
TEST_F(AdPlacementsTest, ComponentsGoneBeforeTheAnswersAreNotCalledBack) {
    AddComponents();
    Loaded();
    rewarded->Rewarded_Show("diamond", 0);
    scene.Destroy(&rewarded->object());
    scene.FlushDestroys();
    RunRealSeconds(settings.rewardedVideoSeconds + settings.loadDelaySeconds + 0.5f);
    EXPECT_FALSE(CardShown());
    EXPECT_FALSE(HouseAdNetwork::Instance().IsShowing());
}

TEST_F(AdPlacementsTest, DumpListsRequestsAndReadiness) {
    engine::Prefs::SetString("npa", "1");
    AddComponents();
    Loaded();
    nlohmann::json d;
    interstitial->DumpState(d);
    rewarded->DumpState(d);
    EXPECT_EQ(d["adnet"]["initialised"], true);
    EXPECT_EQ(d["adnet"]["isAdsReady"], true);
    EXPECT_EQ(d["adnet"]["isRewardedReady"], true);
    EXPECT_EQ(d["adnet"]["requests"][0]["kind"], "interstitial");
    EXPECT_EQ(d["adnet"]["requests"][1]["npa"], "1");
}

}  // namespace
