/*
 * Checks the JSON snapshot of the UI and the helpers that find or click a control by name. SetUp
 * builds one canvas on which two names occur twice, so the tests can tell a bare name from one
 * qualified by its panel or root. Dump reads the scene at the moment of the call, while
 * ControlCentre and ClickNamed work on the same scene and need the control to be shown. The tests
 * run a Frame before they use positions, but take a dump straight after a change.
 */
#include <nlohmann/json.hpp>

#include "tests/engine/ui/UiDriver.h"

using namespace uitest;

namespace {

// A HUD and a hidden store that both have a diamondText, as the game's screens do.
class DumpFixture : public UiFixture {
protected:
    SceneObject* hud = nullptr;
    SceneObject* store = nullptr;
    UIButton* buy = nullptr;

    void SetUp() override {
        UiFixture::SetUp();
        hud = AddPanel(canvas, "hud", Place::Top(200));
        AddText(hud, "diamondText", Place::At({1, 0.5f}, {200, 80}), "12");
        AddText(hud, "timeText", Place::Center({200, 80}), "30.0");
        AddButton(canvas, "pauseButton", Place::At({0, 1}, {120, 120}), "");
        store = AddPanel(canvas, "storePanel", Place::Fill(100), {}, Color::White());
        AddText(store, "diamondText", Place::Top(100), "1.2K");
        buy = AddButton(store, "buyButtonBomb", Place::Center({300, 120}), "Buy");
        AddButton(store, "closeButton", Place::Bottom(100), "Close");
        AddButton(canvas, "closeButton", Place::Bottom(100, 300), "Close");  // not under a panel
        // Hidden through its own flag while its children keep theirs, so activating the store
        // alone brings its button and text back.
        store->SetActive(false);
        Frame();
    }
    nlohmann::json Dump() const {
        nlohmann::json d;
        DumpUi(scene, d);
        return d["ui"];
    }
};

}  // namespace

TEST_F(DumpFixture, RepeatedNamesAreKeyedByTheirPanelUniqueOnesByThemselves) {
    nlohmann::json ui = Dump();
    EXPECT_EQ(ui["texts"]["hud/diamondText"], "12");
    EXPECT_EQ(ui["texts"]["storePanel/diamondText"], "1.2K") << "hidden texts are still listed";
    // A repeated name must not appear bare, or one of the two texts would silently stand for both.
    EXPECT_FALSE(ui["texts"].contains("diamondText"));
    EXPECT_EQ(ui["texts"]["timeText"], "30.0");
    EXPECT_TRUE(ui["buttons"].contains("storePanel/closeButton"));
    EXPECT_TRUE(ui["buttons"].contains("canvas/closeButton")) << "no panel above: the root's name tells it apart";
    EXPECT_EQ(UiKey(scene, buy->object()), "buyButtonBomb");
}

TEST_F(DumpFixture, ShownPanelsAndButtonStatesFollowTheScene) {
    nlohmann::json ui = Dump();
    EXPECT_EQ(ui["shown"], nlohmann::json::array({"hud"}));
    EXPECT_EQ(ui["buttons"]["pauseButton"], (nlohmann::json{{"interactable", true}, {"shown", true}}));
    EXPECT_EQ(ui["buttons"]["buyButtonBomb"]["shown"], false);

    store->SetActive(true);
    buy->interactable = false;
    // No Frame runs between the changes and this dump, so both flags have to come from the
    // objects' present state. They are independent: the button is now shown yet not interactable.
    ui = Dump();
    EXPECT_EQ(ui["shown"], nlohmann::json::array({"hud", "storePanel"}));
    EXPECT_EQ(ui["buttons"]["buyButtonBomb"], (nlohmann::json{{"interactable", false}, {"shown", true}}));
}

TEST_F(DumpFixture, ControlCentreFindsShownControlsByNameOrKey) {
    EXPECT_FALSE(ControlCentre(scene, "buyButtonBomb")) << "hidden";
    EXPECT_FALSE(ControlCentre(scene, "storePanel/diamondText"));
    EXPECT_FALSE(ControlCentre(scene, "noSuchButton"));
    EXPECT_FALSE(ControlCentre(scene, ""));

    auto pause = ControlCentre(scene, "pauseButton");
    ASSERT_TRUE(pause);
    // The 120 by 120 button fills the top-left corner, so its centre is (60, 60), with y counted
    // down from the top.
    EXPECT_NEAR(pause->x, 60, 0.01f);
    EXPECT_NEAR(pause->y, 60, 0.01f);
    EXPECT_EQ(ControlCentre(scene, "hud/timeText"), ControlCentre(scene, "timeText")) << "a unique name either way";

    store->SetActive(true);
    Frame();
    auto storeText = ControlCentre(scene, "storePanel/diamondText");
    auto hudText = ControlCentre(scene, "hud/diamondText");
    ASSERT_TRUE(storeText && hudText);
    EXPECT_NE(*storeText, *hudText);
    // The store starts 100 below the top and its text strip is 100 tall: 100 + 100 / 2 = 150.
    EXPECT_NEAR(storeText->y, 100 + 50, 0.01f);
}

TEST_F(DumpFixture, ClickByNameGoesThroughThePointerPathAndHonoursCovers) {
    int* pauses = CountClicks(scene.Find("pauseButton")->GetComponent<UIButton>());
    EXPECT_TRUE(ClickNamed("pauseButton"));
    EXPECT_EQ(*pauses, 1);
    // The store covers the whole screen but the corner strip around it: the pause button sits under it.
    store->GetComponent<RectTransform>()->sizeDelta = {0, 0};
    // With its margins of 100 the store would begin at (100, 100) and miss the button's centre at
    // (60, 60). A zero sizeDelta stretches it over the full canvas, and being created after the
    // button it lies on top.
    store->SetActive(true);
    Frame();
    EXPECT_TRUE(ClickNamed("pauseButton")) << "shown, so the click is made";
    EXPECT_EQ(*pauses, 1) << "but the store panel above takes it";
}
