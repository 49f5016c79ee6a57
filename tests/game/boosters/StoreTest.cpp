/*
 * Runs the store panel through UI frames and checks prices, purchases and the balance counter.
 * Diamonds and joker counts live in the preferences: a test writes them and runs a frame, in which
 * the open store takes up the balance, sets the buttons and moves its counter. A click on an
 * enabled button writes the new balance and count back. Most checks read the dumped UI or the
 * preferences, so they cover what is displayed and what is saved.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "game/art/ArtSet.h"
#include "game/menus/Store.h"
#include "game/scenes/GameAssets.h"
#include "game/scenes/StorePanelUi.h"
#include "tests/support/UiSceneDriver.h"

namespace {

using testsupport::ClickNamed;
using testsupport::UiFrame;
using testsupport::UiFrames;

// The store panel as the game scene builds it, next to a HUD that has a `diamondText` of its own.
class StoreTest : public ::testing::Test {
protected:
    engine::Scene scene{"Game"};
    StorePanelWidgets widgets;
    Store* store = nullptr;

    void SetUp() override {
        // Time, input and preferences are static and would carry over from the test before, so
        // they are reset before the scene is built.
        engine::Time::Reset();
        engine::Input::Reset();
        engine::Prefs::Use(engine::CreateMemoryStore());
        for (const char* key : {"Bomb", "Lollipop", "Hint", "Firework"}) engine::Prefs::SetInt(key, 2);
        scene.BeginCreationBatch();
        engine::SceneObject* canvas = engine::AddCanvas(scene, "hud");
        // Shares its name with the panel's own balance text, so a lookup of either needs the
        // parent in the key, as in "hud/diamondText".
        engine::AddText(canvas, "diamondText", engine::Place::Top(100.f), "0");
        widgets = BuildStorePanel(canvas, GameArt());
        store = widgets.store;
        scene.EndCreationBatch();
        UiFrame(scene);
    }

    // Runs one frame after showing the panel, so the counter has already taken its first step on
    // return. On a panel that is already open, this only changes the balance.
    void Open(int diamonds) {
        engine::Prefs::SetInt("Diamond", diamonds);
        widgets.storePanel->SetActive(true);
        UiFrame(scene);
    }
    // Dumps the scene anew on each call, so a value read before a frame or click says nothing
    // about the state after it.
    nlohmann::json Ui() const {
        nlohmann::json d;
        engine::DumpUi(scene, d);
        return d["ui"];
    }
    // A misspelt button name yields a null value, and converting that to bool throws, so the test
    // fails instead of reading it as disabled.
    bool Enabled(const char* button) const { return Ui()["buttons"][button]["interactable"].get<bool>(); }
    std::string Text(const char* key) const { return Ui()["texts"][key].get<std::string>(); }
};

TEST_F(StoreTest, StartsHiddenAndShowsTheSavedCountsWhenOpened) {
    const nlohmann::json ui = Ui();
    for (auto& shown : ui["shown"]) EXPECT_NE(shown, "storePanel");
    // Changed after SetUp's frame, so seeing 7 below proves that opening refreshes the labels.
    engine::Prefs::SetInt("Hint", 7);
    Open(0);
    EXPECT_EQ(Text("bombText"), "2");
    EXPECT_EQ(Text("hintText"), "7");
    EXPECT_EQ(Text("fireworkText"), "2");
    EXPECT_EQ(Text("lollipopText"), "2");
}

// Each button is enabled exactly from its price up, and follows the balance frame by frame.
TEST_F(StoreTest, ButtonsFollowTheBalanceAtTheirPrices) {
    // The flags stand in price order: 2000, 2500, 3000 and 4200. The rows sit on both sides of
    // each price; 2499 still enables only the bomb, and 2500 adds the lollipop.
    struct Case {
        int diamonds;
        bool bomb, lollipop, firework, hint;
    };
    // clang-format off
    const Case cases[] = {
        {0, false, false, false, false},   {1999, false, false, false, false}, {2000, true, false, false, false},
        {2499, true, false, false, false}, {2500, true, true, false, false},   {2999, true, true, false, false},
        {3000, true, true, true, false},   {4199, true, true, true, false},    {4200, true, true, true, true},
        {1000000, true, true, true, true},
    };
    // clang-format on
    Open(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.diamonds);
        engine::Prefs::SetInt("Diamond", c.diamonds);
        UiFrame(scene);
        // The count matches the saved balance after a single frame, even on the jump from 4200 to
        // 1000000; only the displayed score glides.
        EXPECT_EQ(store->diamondCount, c.diamonds);
        EXPECT_EQ(Enabled("buyButtonBomb"), c.bomb);
        EXPECT_EQ(Enabled("buyButtonLollipop"), c.lollipop);
        EXPECT_EQ(Enabled("buyButtonFirework"), c.firework);
        EXPECT_EQ(Enabled("buyButtonHint"), c.hint);
    }
}

// 2000 is exactly the bomb's price, so the purchase leaves 0, which is below all four prices.
TEST_F(StoreTest, BuyingTheLastAffordableJokerDisablesEveryButton) {
    Open(2000);
    ASSERT_TRUE(ClickNamed(scene, "buyButtonBomb"));
    EXPECT_EQ(engine::Prefs::GetInt("Diamond"), 0);
    EXPECT_EQ(engine::Prefs::GetInt("Bomb"), 3);
    EXPECT_EQ(Text("bombText"), "3");
    for (const char* b : {"buyButtonBomb", "buyButtonLollipop", "buyButtonFirework", "buyButtonHint"})
        EXPECT_FALSE(Enabled(b)) << b;
    // A disabled button buys nothing.
    ASSERT_TRUE(ClickNamed(scene, "buyButtonBomb"));
    // The click helper reports success on a disabled button too, so only the unchanged count and
    // balance show that nothing was bought.
    EXPECT_EQ(engine::Prefs::GetInt("Bomb"), 3);
    EXPECT_EQ(engine::Prefs::GetInt("Diamond"), 0);
}

TEST_F(StoreTest, EachPurchaseAddsOneJokerForItsPrice) {
    struct Case {
        const char* button;
        const char* key;
        int price;
    };
    const Case cases[] = {{"buyButtonBomb", "Bomb", 2000},
                          {"buyButtonFirework", "Firework", 3000},
                          {"buyButtonLollipop", "Lollipop", 2500},
                          {"buyButtonHint", "Hint", 4200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Refills the balance for each case, so every difference is one price: the hint leaves
        // 10000 - 4200 = 5800.
        Open(10000);
        ASSERT_TRUE(ClickNamed(scene, c.button));
        EXPECT_EQ(engine::Prefs::GetInt("Diamond"), 10000 - c.price);
        EXPECT_EQ(engine::Prefs::GetInt(c.key), 3);
        engine::Prefs::SetInt(c.key, 2);
    }
}

// Every opening counts the balance up from 0, and the counter glides down after a purchase.
TEST_F(StoreTest, TheBalanceCountsUpFromZeroOnEveryOpening) {
    Open(12345);
    // The counter after one frame: above 0 but below 30% of the balance, about 3703, so it neither
    // stands still nor jumps to the end.
    const float first = store->displayScore;
    EXPECT_GT(first, 0.f);
    EXPECT_LT(first, 12345.f * 0.3f);
    UiFrames(scene, 60);
    EXPECT_EQ(Text("storePanel/diamondText"), "12.3K");
    EXPECT_EQ(Text("hud/diamondText"), "0");  // the HUD's own counter is another widget

    widgets.storePanel->SetActive(false);
    UiFrame(scene);
    Open(12345);
    // The same first step as before means the counter restarted from 0 and did not go on from
    // 12345.
    EXPECT_FLOAT_EQ(store->displayScore, first);

    UiFrames(scene, 60);
    ASSERT_TRUE(ClickNamed(scene, "buyButtonHint"));
    // The hint costs 4200, so the counter is heading for 12345 - 4200 = 8145, shown as 8.1K once
    // it settles.
    EXPECT_GT(store->displayScore, 8145.f);  // on its way down, not there at once
    UiFrames(scene, 60);
    EXPECT_EQ(Text("storePanel/diamondText"), "8.1K");
}

// Two taps reaching the button in one frame both find it enabled; the balance pays for one.
TEST_F(StoreTest, TwoTapsInOneFrameBuyOnlyWhatTheBalanceCovers) {
    Open(2000);
    const auto at = engine::ControlCentre(scene, "buyButtonBomb");
    ASSERT_TRUE(at);
    using T = engine::PlatformEvent::Type;
    const engine::PlatformEvent down{T::PointerDown, *at, engine::Key::None, {}};
    const engine::PlatformEvent up{T::PointerUp, *at, engine::Key::None, {}};
    // All four events go into one frame, so the button is not disabled between the taps. The
    // purchase itself has to check the balance: the first tap takes 2000 to 0, and the second must
    // leave Bomb at 3.
    UiFrame(scene, 1.f / 60.f, {down, up, down, up});
    EXPECT_EQ(engine::Prefs::GetInt("Diamond"), 0);
    EXPECT_EQ(engine::Prefs::GetInt("Bomb"), 3);
    EXPECT_EQ(Text("bombText"), "3");
}

// The counter glides, but what it shows is a whole number at every frame.
TEST_F(StoreTest, TheGlidingBalanceShowsWholeNumbers) {
    // A balance this small is shown without the K form, whose decimal point would trip the check
    // below.
    Open(214);
    // The text is read before each frame, so the step that opening already ran is checked as well.
    // By the end the counter has had time to settle on 214.
    for (int frame = 0; frame < 120; ++frame) {
        const std::string shown = Text("storePanel/diamondText");
        ASSERT_EQ(shown.find('.'), std::string::npos) << "frame " << frame << ": " << shown;
        UiFrame(scene);
    }
    EXPECT_EQ(Text("storePanel/diamondText"), "214");
}

// Hidden, the store stops its per-frame reading of the balance.
TEST_F(StoreTest, HiddenStoreDoesNoFrameWork) {
    Open(5000);
    widgets.storePanel->SetActive(false);
    engine::Prefs::SetInt("Diamond", 0);
    UiFrames(scene, 5);
    // Still the balance from when the panel was open; a store that kept reading while hidden would
    // hold 0 by now.
    EXPECT_EQ(store->diamondCount, 5000);
}

TEST_F(StoreTest, CloseButtonIsNamedForItsScene) {
    EXPECT_EQ(widgets.closeButton->object().name(), "storeCloseButton");
    // A second scene builds the same panel with an explicit name, which replaces the default
    // "storeCloseButton".
    engine::Scene menu("Main");
    engine::SceneObject* canvas = engine::AddCanvas(menu, "menu");
    EXPECT_EQ(BuildStorePanel(canvas, GameArt(), "mainStoreCloseButton").closeButton->object().name(),
              "mainStoreCloseButton");
}

}  // namespace
