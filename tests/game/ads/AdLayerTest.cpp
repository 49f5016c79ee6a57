#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "game/ads/AdLayerSetup.h"
#include "game/ads/HouseAdNetwork.h"
#include "game/save/SaveDataManager.h"
#include "tests/game/ads/AdLayerFixture.h"

namespace {

using engine::Time;

// Records what a rewarded video reported, and how often.
struct Outcome {
    int calls = 0;
    std::optional<bool> completed;
    AdMediation::Completion Callback() {
        return [this](bool done) {
            ++calls;
            completed = done;
        };
    }
};

// ---- loading -------------------------------------------------------------------------------

TEST_F(AdLayerFixture, NothingShowsBeforeInitialisation) {
    Outcome video;
    AdMediation::ShowInterstitial();
    AdMediation::ShowRewardedVideo(video.Callback());
    EXPECT_FALSE(CardShown());
    EXPECT_EQ(video.calls, 1);
    EXPECT_EQ(video.completed, false);
    EXPECT_FALSE(AdMediation::IsRewardedVideoAvailable());
}

// Loads take real time: a paused game does not hold them up, and an ad asked for too early
// is simply not there.
TEST_F(AdLayerFixture, AdsArriveAfterTheLoadDelayInRealTime) {
    Time::timeScale = 0.f;
    AdMediation::Initialize(settings);
    EXPECT_TRUE(Logged(LogTexts(), "Loading the interstitial ad."));
    RunRealSeconds(0.9f);
    EXPECT_FALSE(AdMediation::IsRewardedVideoAvailable());
    EXPECT_FALSE(AdMediation::IsInterstitialReady());
    AdMediation::ShowInterstitial();
    EXPECT_FALSE(CardShown());
    RunRealSeconds(0.2f);
    EXPECT_TRUE(AdMediation::IsRewardedVideoAvailable());
    EXPECT_TRUE(AdMediation::IsInterstitialReady());
    const auto lines = LogTexts();
    EXPECT_TRUE(Logged(lines, "Interstitial ad loaded with response : "));
    EXPECT_TRUE(Logged(lines, "Rewarded ad loaded with response : "));
}

// No fill: nothing to show, and the load is tried again after 2 s, 4 s, 8 s... (a minute at
// most), so the inventory coming back is noticed within the run.
TEST_F(AdLayerFixture, AnEmptyInventoryIsTriedAgainWithGrowingWaits) {
    settings.rewardedVideoAvailable = false;
    settings.interstitialAvailable = false;
    engine::Log::SetEcho(false);
    ReadyLayer();
    const auto lines = LogTexts();
    EXPECT_TRUE(Logged(lines, "Rewarded ad failed to load an ad with error : no fill"));
    EXPECT_TRUE(Logged(lines, "interstitial ad failed to load an ad with error : no fill"));

    Outcome video;
    AdMediation::ShowRewardedVideo(video.Callback());
    AdMediation::ShowInterstitial();
    EXPECT_FALSE(CardShown());
    EXPECT_EQ(video.completed, false);
    EXPECT_EQ(AdMediation::counts().interstitialsDisplayed, 0);

    const size_t first = HouseAdNetwork::Instance().requests().size();
    RunRealSeconds(1.8f);
    EXPECT_EQ(HouseAdNetwork::Instance().requests().size(), first);
    RunRealSeconds(0.3f);  // 2 s after the failure
    EXPECT_EQ(HouseAdNetwork::Instance().requests().size(), first + 2);
    EXPECT_TRUE(Logged(LogTexts(), "Loading the rewarded ad."));
    RunRealSeconds(settings.loadDelaySeconds + 3.7f);  // answered, then 4 s to wait: not yet
    EXPECT_EQ(HouseAdNetwork::Instance().requests().size(), first + 2);

    HouseAdNetwork::Instance().SetFill(AdKind::rewarded, true);
    RunRealSeconds(0.5f);
    EXPECT_EQ(HouseAdNetwork::Instance().requests().size(), first + 4);
    RunRealSeconds(settings.loadDelaySeconds + 0.1f);
    EXPECT_TRUE(AdMediation::IsRewardedVideoAvailable());
    EXPECT_FALSE(AdMediation::IsInterstitialReady());
    engine::Log::SetEcho(true);
}

TEST(LoadRetry, WaitsDoubleUpToAMinuteAndStartOverAfterAFill) {
    LoadRetry retry;
    std::vector<float> waits;
    for (int i = 0; i < 8; ++i) waits.push_back(retry.Failed(100.0));
    EXPECT_EQ(waits, (std::vector<float>{2, 4, 8, 16, 32, 60, 60, 60}));
    EXPECT_FALSE(retry.Due(159.9));
    EXPECT_TRUE(retry.Due(160.0));
    retry.Filled();
    EXPECT_FALSE(retry.Due(1e9));
    EXPECT_EQ(retry.Failed(0.0), 2.f);
}

// ---- consent on the requests -------------------------------------------------------------------

std::vector<std::string> RequestNpas() {
    std::vector<std::string> out;
    for (const auto& r : HouseAdNetwork::Instance().requests()) out.push_back(r.npa);
    return out;
}

// Before the player's choice is known nothing goes out; then every request carries it, and a
// new answer reaches the very next request.
TEST_F(AdLayerFixture, RequestsWaitForTheConsentAndCarryTheLatestAnswer) {
    engine::Prefs::DeleteKey("npa");
    AdMediation::Initialize(settings);
    RunRealSeconds(2.f);
    EXPECT_TRUE(RequestNpas().empty());
    AdMediation::SetUserConsent(false);
    EXPECT_EQ(RequestNpas(), (std::vector<std::string>{"1", "1"}));
    RunRealSeconds(settings.loadDelaySeconds + 0.1f);

    AdMediation::SetUserConsent(true);
    AdMediation::ShowInterstitial();
    view->Close();
    EXPECT_EQ(RequestNpas().back(), "0");
}

// A later run: the layer takes the player's saved answer up before its first request.
TEST_F(AdLayerFixture, ASavedRefusalGoesOutWithTheFirstRequests) {
    engine::Prefs::SetString("npa", "1");
    AdMediation::Initialize(settings);
    EXPECT_EQ(RequestNpas(), (std::vector<std::string>{"1", "1"}));
    EXPECT_EQ(AdMediation::UserConsent(), std::optional<bool>(false));
}

// The first scene starts the layer in its builder, before the saved-data keeper's creation step
// has written the first-run defaults: the first requests still carry the player's default.
TEST_F(AdLayerFixture, OnAFirstRunTheDefaultConsentComesBeforeAnyRequest) {
    engine::Prefs::DeleteKey("npa");
    ConnectAdLayer();
    engine::Scene first("Main");
    first.BeginCreationBatch();
    first.Create("SaveDataManager")->AddComponent<SaveDataManager>();
    AdMediation::Initialize(settings);
    EXPECT_TRUE(RequestNpas().empty());
    first.EndCreationBatch();
    EXPECT_EQ(RequestNpas(), (std::vector<std::string>{"0", "0"}));
    EXPECT_EQ(AdMediation::UserConsent(), std::optional<bool>(true));
    SaveDataManager::onConsentDefault = nullptr;
}

// ---- the interstitial ------------------------------------------------------------------------

TEST_F(AdLayerFixture, InterstitialPausesTheGameUntilClosedThenLoadsTheNextOne) {
    ReadyLayer();
    Time::timeScale = 1.f;
    AdMediation::ShowInterstitial();
    EXPECT_TRUE(CardShown());
    EXPECT_TRUE(AdMediation::IsShowing());
    EXPECT_EQ(Time::timeScale, 0.f);
    EXPECT_FALSE(AdMediation::IsInterstitialReady());  // used up

    RunRealSeconds(30.f);  // an interstitial waits for the player
    EXPECT_TRUE(CardShown());

    view->Close();
    EXPECT_FALSE(CardShown());
    EXPECT_FALSE(AdMediation::IsShowing());
    EXPECT_EQ(Time::timeScale, 1.f);
    const auto lines = LogTexts();
    EXPECT_TRUE(Logged(lines, "Interstitial Ad full screen content closed."));
    EXPECT_TRUE(Logged(lines, "Loading the interstitial ad."));
    RunRealSeconds(1.1f);
    EXPECT_TRUE(AdMediation::IsInterstitialReady());
    EXPECT_EQ(AdMediation::counts().interstitialsDisplayed, 1);
}

// A card that came up over the pause panel must leave the game paused when it goes.
TEST_F(AdLayerFixture, ClosingRestoresTheTimeScaleTheGameHad) {
    ReadyLayer();
    Time::timeScale = 0.f;
    AdMediation::ShowInterstitial();
    view->Close();
    EXPECT_EQ(Time::timeScale, 0.f);
}

// ---- the rewarded video ---------------------------------------------------------------------

TEST_F(AdLayerFixture, RewardedVideoCountsDownInRealTimeAndPaysOnceAtTheEnd) {
    ReadyLayer();
    Outcome video;
    AdMediation::ShowRewardedVideo(video.Callback());
    ASSERT_TRUE(CardShown());
    EXPECT_EQ(Time::timeScale, 0.f);  // scaled time stands still, the video does not
    RunRealSeconds(4.9f);
    EXPECT_EQ(video.calls, 0);
    EXPECT_NEAR(view->secondsLeft(), 0.1f, 0.02f);
    RunRealSeconds(0.2f);
    EXPECT_EQ(video.calls, 1);
    EXPECT_EQ(video.completed, true);
    EXPECT_FALSE(CardShown());
    EXPECT_EQ(Time::timeScale, 1.f);
    RunRealSeconds(10.f);
    EXPECT_EQ(video.calls, 1);
    EXPECT_EQ(AdMediation::counts().rewardedCompleted, 1);
}

TEST_F(AdLayerFixture, SkippingTheVideoReportsItNotCompleted) {
    ReadyLayer();
    Outcome video;
    AdMediation::ShowRewardedVideo(video.Callback());
    RunRealSeconds(2.f);
    view->Close();
    EXPECT_EQ(video.calls, 1);
    EXPECT_EQ(video.completed, false);
    EXPECT_FALSE(CardShown());
    RunRealSeconds(10.f);  // the stopped countdown never reports again
    EXPECT_EQ(video.calls, 1);
    EXPECT_EQ(AdMediation::counts().rewardedCompleted, 0);
}

TEST_F(AdLayerFixture, ARequestWhileAnAdIsUpFailsAtOnceAndLeavesTheFirstAlone) {
    ReadyLayer();
    Outcome first, second;
    AdMediation::ShowRewardedVideo(first.Callback());
    RunRealSeconds(1.f);
    AdMediation::ShowRewardedVideo(second.Callback());
    AdMediation::ShowInterstitial();
    EXPECT_EQ(second.completed, false);
    EXPECT_EQ(AdMediation::counts().interstitialsDisplayed, 0);
    RunRealSeconds(4.f);
    EXPECT_EQ(first.completed, true);
    EXPECT_EQ(first.calls, 1);
}

// The scene goes while the video plays: nobody is left to pay, and the next scene must not
// start paused.
TEST_F(AdLayerFixture, ViewDestroyedMidVideoDropsTheCallbackAndUnpauses) {
    ReadyLayer();
    Outcome video;
    AdMediation::ShowRewardedVideo(video.Callback());
    scene.Destroy(&view->object());
    scene.FlushDestroys();
    EXPECT_EQ(video.calls, 0);
    EXPECT_FALSE(AdMediation::IsShowing());
    EXPECT_EQ(Time::timeScale, 1.f);
}

TEST_F(AdLayerFixture, ForgottenOwnerIsNotCalledBack) {
    ReadyLayer();
    Outcome video;
    int owner = 0;
    AdMediation::ShowRewardedVideo(video.Callback(), &owner);
    AdMediation::Forget(&owner);
    RunRealSeconds(6.f);
    EXPECT_EQ(video.calls, 0);
    EXPECT_FALSE(CardShown());  // the video still ran its course
}

TEST_F(AdLayerFixture, NoViewInTheSceneShowsNothing) {
    scene.Destroy(&view->object());
    scene.FlushDestroys();
    AdMediation::Initialize(settings);
    Time::unscaledTime += 2.0;
    Outcome video;
    AdMediation::ShowRewardedVideo(video.Callback());
    EXPECT_EQ(video.completed, false);
    EXPECT_TRUE(AdMediation::IsRewardedVideoAvailable());  // still there for a scene that can show it
}

// ---- dump ----------------------------------------------------------------------------------

TEST_F(AdLayerFixture, DumpShowsWhatIsOnScreen) {
    ReadyLayer();
    AdMediation::ShowRewardedVideo(nullptr);
    RunRealSeconds(1.f);
    nlohmann::json d;
    view->DumpState(d);
    EXPECT_EQ(d["ads"]["showing"], "rewarded");
    EXPECT_EQ(d["ads"]["rewardedLoad"], "none");  // the next one loads once this one is over
    EXPECT_NEAR(d["ads"]["secondsLeft"].get<float>(), 4.f, 0.05f);
    EXPECT_EQ(d["ads"]["rewardedDisplayed"], 1);
}

}  // namespace
