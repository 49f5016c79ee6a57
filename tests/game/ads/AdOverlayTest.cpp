#include <gtest/gtest.h>

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdMediation.h"
#include "game/ads/HouseAdView.h"
#include "game/art/ArtSet.h"
#include "game/data/UiText.h"
#include "game/scenes/AdOverlayUi.h"
#include "game/scenes/GameAssets.h"
#include "tests/support/SceneDriver.h"
#include "tests/support/UiSceneDriver.h"

namespace {

using testsupport::ClickNamed;
using testsupport::UiFrame;
using testsupport::UiFrames;

// The card as the game builds it, over a scene with one ordinary button of its own.
class AdOverlayTest : public ::testing::Test {
protected:
    engine::Scene scene{"Game"};
    HouseAdView* view = nullptr;
    int gameClicks = 0;

    void SetUp() override {
        testsupport::ResetClock();
        engine::Prefs::Use(engine::CreateMemoryStore());
        engine::Prefs::SetString("npa", "0");
        AdMediation::Reset();
        engine::Resources::SetRoot(LEXIDROP_DEFAULT_ASSETS);  // the card's texts come from the tables
        uitext::Reload();
        engine::SceneObject* hud = engine::AddCanvas(scene, "hud");
        auto* button = engine::AddButton(hud, "pauseButton", engine::Place::Fill(), "Pause");
        button->onClick.AddListener([this] { ++gameClicks; });
        scene.BeginCreationBatch();
        view = BuildAdOverlay(scene, GameArt());
        scene.EndCreationBatch();
        AdSettings s;
        s.loadDelaySeconds = 0.5f;
        s.rewardedVideoSeconds = 3.f;
        AdMediation::Initialize(s);
        UiFrames(scene, 40);
    }
    void TearDown() override { AdMediation::Reset(); }

    nlohmann::json Ui() const {
        nlohmann::json d;
        engine::DumpUi(scene, d);
        return d["ui"];
    }
    bool CardListed() const {
        const nlohmann::json ui = Ui();
        for (auto& name : ui["shown"])
            if (name == "adPanel") return true;
        return false;
    }
};

TEST_F(AdOverlayTest, HiddenUntilAnAdShowsAndTheGameUnderneathStaysClickable) {
    EXPECT_FALSE(CardListed());
    EXPECT_FALSE(ClickNamed(scene, "adCloseButton"));
    EXPECT_TRUE(ClickNamed(scene, "pauseButton"));
    EXPECT_EQ(gameClicks, 1);
}

TEST_F(AdOverlayTest, InterstitialCoversTheGameUntilItsCloseControlIsClicked) {
    AdMediation::ShowInterstitial();
    UiFrame(scene);
    EXPECT_TRUE(CardListed());
    EXPECT_TRUE(ClickNamed(scene, "pauseButton"));  // a press lands on the card instead
    EXPECT_EQ(gameClicks, 0);
    // The close control waits out its delay on real time (the game under the card is paused).
    EXPECT_FALSE(ClickNamed(scene, "adCloseButton"));
    testsupport::RunFor(scene, view->closeDelay * 0.9f);
    EXPECT_FALSE(ClickNamed(scene, "adCloseButton")) << "not yet";
    EXPECT_TRUE(CardListed());
    testsupport::RunFor(scene, view->closeDelay * 0.2f);
    UiFrame(scene);
    EXPECT_TRUE(ClickNamed(scene, "adCloseButton"));
    EXPECT_FALSE(CardListed());
    EXPECT_FALSE(AdMediation::IsShowing());
    EXPECT_EQ(engine::Time::timeScale, 1.f);
}

TEST_F(AdOverlayTest, VideoCountdownReadsRealSecondsLeftAndSkipReportsNotCompleted) {
    std::optional<bool> completed;
    AdMediation::ShowRewardedVideo([&](bool done) { completed = done; });
    UiFrame(scene);
    EXPECT_EQ(Ui()["texts"]["adCountdownText"], "Reward in 3 s");
    testsupport::RunFor(scene, 1.5f);
    UiFrame(scene);
    EXPECT_EQ(Ui()["texts"]["adCountdownText"], "Reward in 2 s");
    EXPECT_NEAR(view->progressFill->fillAmount, 0.5f, 0.05f);
    EXPECT_TRUE(ClickNamed(scene, "adCloseButton"));  // 1.5 s in: past the close delay
    EXPECT_EQ(completed, false);
    EXPECT_FALSE(CardListed());
}

// On short and wide windows the card shrinks: it stays on the screen and clear of the close
// control above it and the countdown under it.
TEST_F(AdOverlayTest, VideoCardKeepsClearOfItsControlsOnEveryWindowShape) {
    AdMediation::ShowRewardedVideo([](bool) {});
    testsupport::RunFor(scene, view->closeDelay + 0.1f);
    const auto rectOf = [this](const char* name) {
        return scene.FindIncludingInactive(name)->GetComponent<engine::RectTransform>()->ScreenRect();
    };
    const auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    for (engine::Vec2 screen : {engine::Vec2{1080.f, 1920.f}, engine::Vec2{1080.f, 2400.f},
                                engine::Vec2{1920.f, 1080.f}, engine::Vec2{1000.f, 1000.f}}) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + " x " + std::to_string(int(screen.y)));
        UiFrame(scene, 1.f / 60.f, {}, screen);
        UiFrame(scene, 1.f / 60.f, {}, screen);
        const engine::Rect card = rectOf("adCard");
        EXPECT_TRUE(card.x >= 0.f && card.y >= 0.f && card.x + card.w <= screen.x && card.y + card.h <= screen.y);
        EXPECT_FALSE(overlap(card, rectOf("adVideo")));
        EXPECT_FALSE(overlap(card, rectOf("adCloseButton")));
    }
}

// The close control comes up in the top middle, clear of the corners where the game keeps its
// pause and store buttons and the menus their counters, on every window shape.
TEST_F(AdOverlayTest, TheCloseControlKeepsClearOfTheCornersTheGameUses) {
    AdMediation::ShowInterstitial();
    testsupport::RunFor(scene, view->closeDelay + 0.1f);
    for (engine::Vec2 screen :
         {engine::Vec2{1080.f, 1920.f}, engine::Vec2{1920.f, 1080.f}, engine::Vec2{800.f, 600.f}}) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + " x " + std::to_string(int(screen.y)));
        UiFrame(scene, 1.f / 60.f, {}, screen);
        UiFrame(scene, 1.f / 60.f, {}, screen);
        const engine::Rect close =
            scene.FindIncludingInactive("adCloseButton")->GetComponent<engine::RectTransform>()->ScreenRect();
        // A corner square a fifth of the shorter side wide holds each corner control.
        const float corner = std::min(screen.x, screen.y) * 0.2f;
        EXPECT_GT(close.x, corner);
        EXPECT_LT(close.x + close.w, screen.x - corner);
    }
}

}  // namespace
