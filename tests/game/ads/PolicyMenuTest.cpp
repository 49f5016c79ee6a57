// The terms and consent dialogs as the main menu has them: built by BuildPolicyDialogs, driven
// through the pointer and the back key, frame by frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/store/Journal.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenStack.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdMediation.h"
#include "game/ads/Analytics.h"
#include "game/ads/LinkOpener.h"
#include "game/ads/PolicyDialogs.h"
#include "game/ads/PolicyMenu.h"
#include "game/data/UiText.h"
#include "game/scenes/PolicyDialogsUi.h"
#include "tests/engine/store/StoreTestSupport.h"
#include "tests/support/SceneDriver.h"
#include "tests/support/UiSceneDriver.h"

namespace {

using testsupport::ClickNamed;
using testsupport::UiFrame;
using testsupport::UiFrames;

// SetUp prepares the services but builds no scene: each test calls Build or OpenConsent itself, so
// it can set preferences first. TearDown drops the scene before it resets the services the dialogs
// use.
class PolicyMenuTest : public ::testing::Test {
protected:
    TempDir dataDir;
    std::unique_ptr<engine::Scene> scene;
    // Refers to objects of the current scene, so it is good only until the next Build or TearDown;
    // read it afresh after each Build.
    PolicyDialogsWidgets widgets;
    // Clicks that got through to the menu's own button. It shows whether a dialog really blocks
    // what lies behind it, and Build doesn't set it back to zero.
    int menuClicks = 0;

    void SetUp() override {
        testsupport::ResetClock();
        engine::Resources::SetRoot(LEXIDROP_DEFAULT_ASSETS);
        engine::Prefs::Use(engine::CreateMemoryStore());
        engine::Prefs::SetString("npa", "0");  // as the first scene's keeper leaves it
        uitext::Reload();
        AdMediation::Reset();
        analytics::Use(engine::CreateMemoryJournal(analytics::kMaxEvents), dataDir.Path());
        ClearOpenedAddresses();
        engine::Log::TakeRecent();
    }
    void TearDown() override {
        scene.reset();
        analytics::Reset();
        AdMediation::Reset();
        ClearOpenedAddresses();
    }

    // A menu with one button of its own and the privacy button, and the dialogs over them.
    void Build() {
        // Calling Build again plays the next start of the scene: the old scene goes, but the
        // preferences, the events and the ad layer's state stay. The assignment constructs the new
        // scene before it destroys the old one.
        scene = std::make_unique<engine::Scene>("Main");
        scene->BeginCreationBatch();
        engine::SceneObject* canvas = engine::AddCanvas(*scene, "Canvas");
        auto* play =
            engine::AddButton(canvas, "mainStartButton", engine::Place::Center({400.f, 150.f}, {0.f, 300.f}), "Play");
        play->onClick.AddListener([this] { ++menuClicks; });
        auto* privacy =
            engine::AddButton(canvas, "consentButton", engine::Place::Center({400.f, 150.f}, {0.f, -600.f}), "Privacy");
        widgets = BuildPolicyDialogs(*scene, privacy);
        scene->EndCreationBatch();
        // Terms that are due are up once these frames have run; callers read termsShown straight
        // after Build.
        UiFrames(*scene, 2);
    }
    void Frames(int n) { UiFrames(*scene, n); }
    // True doesn't mean that the named button reacted. With the terms up, a click on
    // mainStartButton returns true while menuClicks stays 0, so tests must also check the effect.
    bool Click(const std::string& name) { return ClickNamed(*scene, name); }
    void Back() {
        // HandleBackKey is given only the scene, so the Escape press has to go in with a frame
        // before it.
        UiFrame(*scene, 1.f / 60.f, {{engine::PlatformEvent::Type::Key, {}, engine::Key::Escape, {}}});
        engine::HandleBackKey(*scene);  // the engine's frame does this after the text field
        UiFrame(*scene);
    }
    // Returns the menu's part of the dump. If that part were absent, indexing would give a null
    // value, so a comparison fails instead of throwing.
    nlohmann::json Privacy() const {
        nlohmann::json d;
        widgets.menu->DumpState(d);
        return d["privacy"];
    }
    // Taking the lines also empties the log. Call it once before an action to drop old lines and
    // once after, and keep the result if several checks need it.
    static std::vector<std::string> Log() {
        std::vector<std::string> out;
        for (auto& l : engine::Log::TakeRecent()) out.push_back(l.text);
        return out;
    }
    // Compares whole lines: a search for "pa" must not be satisfied by "npa", which means the
    // opposite answer.
    static bool Logged(const std::vector<std::string>& lines, const std::string& text) {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
    // Accepts the terms and opens the consent dialog.
    void OpenConsent() {
        Build();
        // The terms come up only while the policy key isn't 1. In a test that calls this in a
        // loop, the first round accepts them and later rounds skip the click. A failed ASSERT
        // leaves only this helper, not the test that called it.
        if (widgets.dialogs->termsShown()) {
            ASSERT_TRUE(Click("termsCloseButton"));
        }
        ASSERT_TRUE(Click("consentButton"));
        Frames(1);
        ASSERT_TRUE(widgets.dialogs->consentShown());
        // Drops what the build and the accepted terms logged, so a test sees only what the consent
        // dialog writes.
        Log();
    }
};

// ---- terms --------------------------------------------------------------------------------------

TEST_F(PolicyMenuTest, TheTermsComeUpUntilTheKeyHoldsOne) {
    struct Case {
        const char* what;
        std::optional<int> saved;
        bool shown;
    };
    // Exactly 1 counts as accepted; 2 and -1 bring the terms up just as 0 does.
    for (const Case& c : {Case{"missing", std::nullopt, true}, Case{"0", 0, true}, Case{"1", 1, false},
                          Case{"2", 2, true}, Case{"-1", -1, true}}) {
        SCOPED_TRACE(c.what);
        // Removes what the round before saved. The case without a value needs the key to be
        // absent, not 0.
        engine::Prefs::DeleteKey("policy");
        if (c.saved) engine::Prefs::SetInt("policy", *c.saved);
        Build();
        EXPECT_EQ(widgets.dialogs->termsShown(), c.shown);
        EXPECT_EQ(Privacy()["termsShown"], c.shown);
    }
}

// Nothing behind the terms reacts; closing them accepts them for good.
TEST_F(PolicyMenuTest, TheTermsAreModalAndClosingAcceptsThem) {
    Build();
    // Both clicks land on the screen but must be swallowed by the terms, so the proof lies in the
    // two checks that follow.
    EXPECT_TRUE(Click("mainStartButton"));
    EXPECT_TRUE(Click("consentButton"));
    EXPECT_EQ(menuClicks, 0);
    EXPECT_FALSE(widgets.dialogs->consentShown());
    Back();  // the back key is no way out of the terms
    EXPECT_TRUE(widgets.dialogs->termsShown());

    Log();
    ASSERT_TRUE(Click("termsCloseButton"));
    EXPECT_TRUE(Logged(Log(), "Policy Accepted"));
    EXPECT_EQ(engine::Prefs::GetInt("policy"), 1);
    EXPECT_FALSE(widgets.dialogs->termsShown());
    // The same click that was swallowed above now arrives, so closing the terms also lifts the
    // block.
    EXPECT_TRUE(Click("mainStartButton"));
    EXPECT_EQ(menuClicks, 1);
    EXPECT_EQ(analytics::Events().back().kind, "termsAccepted");

    // The store is the same one, so the saved 1 keeps the terms down in the new scene.
    Build();  // the next start of the scene
    EXPECT_FALSE(widgets.dialogs->termsShown());
}

TEST_F(PolicyMenuTest, TheTermsLinksOpenTheGamesOwnPages) {
    Build();
    ASSERT_TRUE(Click("termsOfServiceLink"));
    ASSERT_TRUE(Click("termsPrivacyLink"));
    const auto& opened = OpenedAddresses();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], widgets.menu->addresses.termsOfServiceUrl);
    EXPECT_EQ(opened[1], widgets.menu->addresses.privacyPolicyUrl);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(opened[0].rfind("file://", 0), 0u);
    EXPECT_NE(opened[0].find("/privacy/terms.html"), std::string::npos);
    EXPECT_TRUE(widgets.dialogs->termsShown());  // a link is no answer
}

// ---- consent ------------------------------------------------------------------------------------

TEST_F(PolicyMenuTest, TheAnswerIsSavedHandedToTheAdLayerAndLogged) {
    struct Case {
        const char* what;
        int flips;
        const char* npa;
        bool consent;
        const char* log;
    };
    // The key is the reverse of the switch: on saves "0", hands over true and logs "pa"; off saves
    // "1", hands over false and logs "npa". Two flips return to the first result.
    for (const Case& c : {Case{"left on", 0, "0", true, "pa"}, Case{"switched off", 1, "1", false, "npa"},
                          Case{"off and on again", 2, "0", true, "pa"}}) {
        SCOPED_TRACE(c.what);
        // The switch opens with the saved choice. The round before left "1", so without this line
        // the third case would start from off and end with the wrong answer.
        engine::Prefs::SetString("npa", "0");
        OpenConsent();
        EXPECT_EQ(Privacy()["toggle"], true);
        for (int i = 0; i < c.flips; ++i) ASSERT_TRUE(Click("consentToggle"));
        ASSERT_TRUE(Click("consentCloseButton"));
        Frames(1);
        EXPECT_FALSE(widgets.dialogs->consentShown());
        EXPECT_EQ(engine::Prefs::GetString("npa"), c.npa);
        // The ad layer isn't reset between rounds, so each answer must replace the one before.
        // Comparing with an optional also tells a refusal from no answer at all.
        EXPECT_EQ(AdMediation::UserConsent(), std::optional<bool>(c.consent));
        EXPECT_TRUE(Logged(Log(), c.log));
        EXPECT_EQ(analytics::Events().back().kind, "consent");
        EXPECT_EQ(analytics::Events().back().data["personalisedAds"], c.consent);
    }
}

TEST_F(PolicyMenuTest, NoThenYesLeavesPersonalisedAdsAllowed) {
    OpenConsent();
    ASSERT_TRUE(Click("consentToggle"));
    ASSERT_TRUE(Click("consentCloseButton"));
    Frames(1);
    ASSERT_EQ(engine::Prefs::GetString("npa"), "1");
    // The dialog is opened a second time in the same scene, so the switch has to be set from the
    // saved "1" on each opening and not just when it is built.
    ASSERT_TRUE(Click("consentButton"));
    Frames(1);
    EXPECT_EQ(Privacy()["toggle"], false);  // the dialog shows the choice in force
    ASSERT_TRUE(Click("consentToggle"));
    ASSERT_TRUE(Click("consentCloseButton"));
    Frames(1);
    EXPECT_EQ(engine::Prefs::GetString("npa"), "0");
    EXPECT_EQ(AdMediation::UserConsent(), std::optional<bool>(true));
}

// The back key closes the dialog with no answer: a refusal, whatever the switch showed.
TEST_F(PolicyMenuTest, ClosingWithoutAnAnswerRefusesPersonalisedAds) {
    OpenConsent();
    // The switch is still on here and untouched, so the "1" saved below can come only from closing
    // without an answer.
    Back();
    Frames(1);
    EXPECT_FALSE(widgets.dialogs->consentShown());
    EXPECT_EQ(engine::Prefs::GetString("npa"), "1");
    EXPECT_EQ(AdMediation::UserConsent(), std::optional<bool>(false));
    EXPECT_TRUE(Logged(Log(), "npa"));
}

TEST_F(PolicyMenuTest, TheDialogIsModalAndItsPolicyLinksOpenInOrder) {
    OpenConsent();
    EXPECT_TRUE(Click("mainStartButton"));
    EXPECT_EQ(menuClicks, 0);
    // The order is fixed: the ad network's policy, the analytics policy, then the game's own.
    // Swapping two buttons or two addresses fails the comparison below.
    for (const char* link : {"privacyLink1", "privacyLink2", "privacyLink3"}) ASSERT_TRUE(Click(link));
    const PrivacySettings& a = widgets.menu->addresses;
    EXPECT_EQ(OpenedAddresses(),
              (std::vector<std::string>{a.adNetworkPrivacyUrl, a.analyticsPrivacyUrl, a.privacyPolicyUrl}));
    EXPECT_TRUE(widgets.dialogs->consentShown());
}

// ---- the dashboard ------------------------------------------------------------------------------

TEST_F(PolicyMenuTest, TheDashboardButtonOpensTheWrittenPageAndLeavesTheDialogUp) {
    // Level 0 is shown as "Level 1" on the page. The event is recorded before the button is
    // clicked, so the page written then has to contain it.
    analytics::LevelCompleted(0, 12.5f, 160, 3);
    OpenConsent();
    ASSERT_TRUE(Click("analyticsButton"));
    ASSERT_EQ(OpenedAddresses().size(), 1u);
    const std::string url = OpenedAddresses()[0];
    EXPECT_EQ(url, FileUrl(dataDir.File(analytics::kDashboardFile)));
    const std::string page = ReadBytes(dataDir.File(analytics::kDashboardFile));
    EXPECT_NE(page.find("Level 1: 160 points in 12.5 s, 3 stars"), std::string::npos);
    EXPECT_TRUE(widgets.dialogs->consentShown());
}

TEST_F(PolicyMenuTest, ADashboardThatCannotBeWrittenIsLoggedAndOpensNothing) {
    // A folder where the page should go: no file can be written there.
    std::filesystem::create_directory(dataDir.File(analytics::kDashboardFile) + ".part");
    engine::Log::SetEcho(false);
    OpenConsent();
    ASSERT_TRUE(Click("analyticsButton"));
    const auto lines = Log();
    // Only the prefix is fixed; the rest of the line is the reason, which must name the page's
    // file.
    const auto failure = std::find_if(lines.begin(), lines.end(),
                                      [](const std::string& l) { return l.rfind("Couldn't fetch url: ", 0) == 0; });
    ASSERT_NE(failure, lines.end());
    EXPECT_NE(failure->find(analytics::kDashboardFile), std::string::npos) << *failure;
    EXPECT_TRUE(OpenedAddresses().empty());
    EXPECT_TRUE(widgets.dialogs->consentShown());
    engine::Log::SetEcho(true);
}

// ---- every window shape -------------------------------------------------------------------------

TEST_F(PolicyMenuTest, BothDialogsFitEveryWindowShape) {
    // Accepts the terms and closes the consent dialog, so neither is open when the loop below
    // pushes each one by hand.
    OpenConsent();
    ASSERT_TRUE(Click("consentCloseButton"));
    // Looks among inactive objects too, so a widget is found whether or not its dialog is showing.
    const auto rectOf = [this](const std::string& name) {
        return scene->FindIncludingInactive(name)->GetComponent<engine::RectTransform>()->ScreenRect();
    };
    const std::vector<std::string> terms{"termsOfServiceLink", "termsPrivacyLink", "termsCloseButton"};
    const std::vector<std::string> consent{"consentToggle", "analyticsButton", "privacyLink1",
                                           "privacyLink2",  "privacyLink3",    "consentCloseButton"};
    // Two upright phone shapes, a wide screen and a square. The smallest, 540 by 960, is the
    // hardest for the finger size.
    for (engine::Vec2 screen : {engine::Vec2{540.f, 960.f}, engine::Vec2{1080.f, 2400.f}, engine::Vec2{1920.f, 1080.f},
                                engine::Vec2{1000.f, 1000.f}}) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + " x " + std::to_string(int(screen.y)));
        for (bool termsDialog : {true, false}) {
            engine::SceneObject* dialog = termsDialog ? widgets.termsDialog : widgets.consentDialog;
            auto* stack = engine::ScreenStack::Of(*scene);
            stack->Push(*dialog);
            // Thirty frames at a sixtieth of a second give half a second. The window size goes in
            // with each frame, so the layout has settled for this shape before the rectangles are
            // read.
            for (int i = 0; i < 30; ++i) UiFrame(*scene, 1.f / 60.f, {}, screen);  // past the pop
            for (const std::string& name : termsDialog ? terms : consent) {
                const engine::Rect r = rectOf(name);
                EXPECT_TRUE(r.x >= 0.f && r.y >= 0.f && r.x + r.w <= screen.x && r.y + r.h <= screen.y) << name;
                // Big enough for a finger: at least 28 pixels tall on every screen.
                EXPECT_GE(r.h, 28.f) << name;
            }
            stack->Pop(*dialog);
        }
    }
}

}  // namespace
