/*
 * Follows pointer presses, moves and releases through hit testing to button clicks, and checks how
 * a button looks meanwhile. Each test arranges objects, runs a Frame so that they have their
 * places, then drives the pointer at screen points and reads a click counter. Press also leaves in
 * lastTaken whether the UI kept the press or let it through to the world. What lies on top takes
 * the pointer even if it cannot be clicked, and a click needs press and release on the same
 * button.
 */
#include "tests/engine/ui/UiDriver.h"

using namespace uitest;

namespace {

class ButtonFixture : public UiFixture {
protected:
    UIButton* button = nullptr;
    int* clicks = nullptr;
    const Vec2 centre{540, 960};

    void SetUp() override {
        UiFixture::SetUp();
        button = AddButton(canvas, "okButton", Place::Center({300, 120}), "OK");
        clicks = CountClicks(button);
        Frame();
    }
};

}  // namespace

TEST_F(ButtonFixture, PressAndReleaseOnTheSameButtonClicksOnce) {
    Press(centre);
    EXPECT_EQ(*clicks, 0) << "a press alone is not a click";
    EXPECT_TRUE(lastTaken);
    Release(centre);
    EXPECT_EQ(*clicks, 1);
    Release(centre);  // a release with no press before it
    EXPECT_EQ(*clicks, 1);
}

TEST_F(UiFixture, WhatIsHiddenCoveredOrDisabledDoesNotClick) {
    // Zero clicks is the common result; what differs is who gets the press. A hidden button leaves
    // nothing to hit, so the press passes through, while a cover or a disabled button still takes
    // it. The invisible blocker has an alpha of 0, so hit testing must not depend on colour.
    struct Case {
        const char* name;
        std::function<void(SceneObject* root, UIButton* button)> arrange;
        bool takesPress;  // whether the UI keeps the press from the world
                          // clang-format off
    } cases[] = {
        {"hidden", [](SceneObject*, UIButton* b) { b->object().SetActive(false); }, false},
        {"hidden parent", [](SceneObject* root, UIButton* b) {
             SceneObject* group = AddNode(root, "group", Place::Fill());
             b->object().SetParent(group);
             group->SetActive(false);
         }, false},
        {"covered by a later panel", [](SceneObject* root, UIButton*) {
             AddPanel(root, "dialog", Place::Fill(), {}, Color{0, 0, 0, 128});
                          // clang-format on
         },
         true},
        {"covered by an invisible blocker",
         [](SceneObject* root, UIButton*) {
             AddImage(root, "blocker", Place::Fill(), {}, Color{0, 0, 0, 0});
         },
         true},
        {"not interactable", [](SceneObject*, UIButton* b) { b->interactable = false; }, true},
        {"component disabled", [](SceneObject*, UIButton* b) { b->SetEnabled(false); }, true},
    };
    const Vec2 centre{540, 960};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own canvas, since arrange may hide, move or cover things in ways the
        // next case must not inherit.
        SceneObject* root = AddCanvas(scene, "caseCanvas");
        UIButton* button = AddButton(root, "okButton", Place::Center({300, 120}), "OK");
        int* clicks = CountClicks(button);
        c.arrange(root, button);
        Frame();
        Click(centre);
        EXPECT_EQ(*clicks, 0);
        // A separate press, because lastTaken has to be read before a release follows.
        Press(centre);
        EXPECT_EQ(lastTaken, c.takesPress);
        Release(centre);
        scene.Destroy(root);
        // Lets a frame pass after the destruction before the next case builds its canvas in the
        // same place.
        Frame();
    }
}

TEST_F(ButtonFixture, ADisabledButtonStillShieldsWhatLiesBeneath) {
    // Same place and size as okButton, but created later, so it lies on top.
    UIButton* top = AddButton(canvas, "topButton", Place::Center({300, 120}), "Top");
    int* topClicks = CountClicks(top);
    top->interactable = false;
    Frame();
    Click(centre);
    EXPECT_EQ(*topClicks, 0);
    EXPECT_EQ(*clicks, 0) << "the button beneath got the click through a disabled one";
    EXPECT_EQ(HitTestUi(scene, centre), &top->object());
}

TEST_F(ButtonFixture, PressingOneButtonAndReleasingOnAnotherClicksNeither) {
    UIButton* other = AddButton(canvas, "otherButton", Place::Center({300, 120}, {0, -400}), "Other");
    int* otherClicks = CountClicks(other);
    Frame();
    Press(centre);
    // An offset of -400 counts downwards on the canvas, so the other button's centre is at 960 +
    // 400 = 1360 on the screen.
    MoveTo({540, 1360});
    Release({540, 1360});
    EXPECT_EQ(*clicks, 0);
    EXPECT_EQ(*otherClicks, 0);
    // Sliding off and back again before letting go still clicks, as players expect.
    Press(centre);
    MoveTo({540, 1360});
    MoveTo(centre);
    Release(centre);
    EXPECT_EQ(*clicks, 1);
}

TEST_F(ButtonFixture, ClickOnAChildLabelReachesTheButton) {
    UIText* label = ButtonLabel(*button);
    ASSERT_NE(label, nullptr);
    label->raycastTarget = true;
    Frame();
    // The hit is the label itself, so the click below has to be passed up from the child to its
    // button.
    EXPECT_EQ(HitTestUi(scene, centre), &label->object());
    Click(centre);
    EXPECT_EQ(*clicks, 1);
}

TEST_F(ButtonFixture, AHandlerMayHideItsOwnPanel) {
    SceneObject* panel = AddPanel(canvas, "panel", Place::Fill(), {}, Color::White());
    UIButton* close = AddButton(panel, "closeButton", Place::Center({200, 100}), "X");
    // The button and its panel go inactive while the click is still being handled, so the code
    // that calls the listeners must cope with its target vanishing.
    close->onClick.AddListener([panel] { panel->SetActive(false); });
    Frame();
    Click(centre);
    EXPECT_FALSE(panel->activeSelf());
    Click(centre);
    // Exactly one: the first click must not also reach okButton after the panel has closed.
    EXPECT_EQ(*clicks, 1) << "once the panel is gone the button beneath is reachable";
}

TEST_F(ButtonFixture, HigherSortingOrderCanvasIsOnTopWhateverTheCreationOrder) {
    // The lower canvas is created later, which would put it on top if creation order decided.
    // Sorting order 5 against 1 must win for clicks and for drawing alike.
    canvas->GetComponent<Canvas>()->sortingOrder = 5;
    SceneObject* lower = AddCanvas(scene, "lowerCanvas", 1);
    UIButton* under = AddButton(lower, "underButton", Place::Center({300, 120}), "Under");
    int* underClicks = CountClicks(under);
    Frame();
    Click(centre);
    EXPECT_EQ(*clicks, 1);
    EXPECT_EQ(*underClicks, 0);
    DrawList list = Draws();
    ASSERT_GE(list.cmds.size(), 2u);
    EXPECT_EQ(list.cmds.back().tint, ButtonTint(ButtonColor::Green)) << "the top canvas draws last";
}

TEST_F(ButtonFixture, HeldButtonShrinksAndDarkensAndADisabledOneLooksGreyAndFaded) {
    auto imageDraw = [&] {
        for (const DrawCmd& c : Draws().cmds)
            if (!c.sprite) return c;  // the button's flat box (no label picture without a font)
        return DrawCmd{};
    };
    DrawCmd idle = imageDraw();
    Press(centre);
    DrawCmd held = imageDraw();
    // The 300 by 120 box becomes 282 by 112.8, and its left edge moves from 390 to 399, which
    // keeps the centre at 540.
    EXPECT_NEAR(held.dest.w, idle.dest.w * 0.94f, 0.01f);
    EXPECT_NEAR(held.dest.h, idle.dest.h * 0.94f, 0.01f);
    EXPECT_NEAR(held.dest.x + held.dest.w / 2, idle.dest.x + idle.dest.w / 2, 0.01f) << "shrinks about its centre";
    EXPECT_LT(held.tint.g, idle.tint.g);
    EXPECT_EQ(held.tint.a, idle.tint.a);
    // The finger is still down here, so the normal size returns on leaving the button and does not
    // wait for the release.
    MoveTo({100, 100});
    EXPECT_EQ(imageDraw().dest, idle.dest) << "the look follows the finger off the button";
    Release({100, 100});

    button->interactable = false;
    Frame();
    DrawCmd off = imageDraw();
    EXPECT_EQ(off.dest, idle.dest);
    EXPECT_LT(off.tint.a, idle.tint.a);
    // The gap between the strongest and the weakest channel measures how colourful a tint is; a
    // pure grey has 0. Less than half the idle gap counts as greyed, without fixing an exact
    // colour.
    int spreadIdle =
        std::max({idle.tint.r, idle.tint.g, idle.tint.b}) - std::min({idle.tint.r, idle.tint.g, idle.tint.b});
    int spreadOff = std::max({off.tint.r, off.tint.g, off.tint.b}) - std::min({off.tint.r, off.tint.g, off.tint.b});
    EXPECT_LT(spreadOff, spreadIdle / 2) << "greyed";
    Press(centre);
    EXPECT_EQ(imageDraw().dest, idle.dest) << "a disabled button does not react to a press";
    Release(centre);
}
