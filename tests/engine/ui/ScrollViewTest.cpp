/*
 * Drives a scroll view with drags, flings, pulls and the wheel, and compares the content's screen
 * rect with the normalized position. Screen y grows downwards, so scrolling towards the end makes
 * ContentTop smaller. The content is 3000 tall in a 1000 tall viewport, which leaves 2000 to
 * travel: position 1 puts its top at 460, position 0 at -1540. Positions set from code take effect
 * at the next layout, hence the Frame before a rect is read.
 */
#include "tests/engine/ui/UiDriver.h"

using namespace uitest;

namespace {

// An 800 x 1000 viewport in the middle of the reference screen over a 3000 tall list whose
// first row is a button.
class ScrollFixture : public UiFixture {
protected:
    ScrollView* scroll = nullptr;
    UIButton* firstRow = nullptr;
    UIButton* lastRow = nullptr;
    UIButton* middleRow = nullptr;  // screen 860..1060 at the top
    int* clicks = nullptr;
    // The viewport is centred: (1920 - 1000) / 2 = 460, and 460 + 1000 = 1460.
    const float viewTop = 460, viewBottom = 1460;  // screen y of the viewport's edges

    void SetUp() override {
        UiFixture::SetUp();
        scroll = AddScrollView(canvas, "list", Place::Center({800, 1000}), 3000);
        // The rows are children of the content, so they move with it and are placed relative to
        // its edges.
        SceneObject* content = &scroll->content->object();
        firstRow = AddButton(content, "rowButton0", Place::Top(200), "Row 0");
        middleRow = AddButton(content, "rowButton2", Place::Top(200, 400), "Row 2");
        lastRow = AddButton(content, "rowButton9", Place::Bottom(200), "Row 9");
        clicks = CountClicks(firstRow);
        Frame();
    }
    float ContentTop() const { return scroll->content->ScreenRect().y; }
    float ContentBottom() const {
        Rect r = scroll->content->ScreenRect();
        return r.y + r.h;
    }
};

}  // namespace

TEST_F(ScrollFixture, NormalizedPositionIsOneAtTheTopAndZeroAtTheBottom) {
    EXPECT_NEAR(ContentTop(), viewTop, 0.01f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.f, 1e-4f);

    scroll->SetVerticalNormalizedPosition(0.f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.f) << "reads back before the layout applies it";
    Frame();
    EXPECT_NEAR(ContentBottom(), viewBottom, 0.01f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.f, 1e-4f);

    scroll->SetVerticalNormalizedPosition(0.5f);
    Frame();
    EXPECT_NEAR(ContentTop(), viewTop - 1000, 0.01f);  // half of the 2000 it can travel
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4f);
}

TEST_F(ScrollFixture, APositionSetWithANewContentSizeInTheSameFrameUsesTheNewSize) {
    scroll->content->sizeDelta.y = 5000;
    // The position is kept as a fraction until the layout: with the new height the top lands at
    // 1460 - 5000 = -3540, while the old one would give -1540.
    scroll->SetVerticalNormalizedPosition(0.f);
    Frame();
    EXPECT_NEAR(ContentBottom(), viewBottom, 0.01f);
    EXPECT_NEAR(ContentTop(), viewBottom - 5000, 0.01f);
}

TEST_F(ScrollFixture, ADragOverAButtonScrollsAndDoesNotClick) {
    // The row moves with the finger, so the release lands on the row that was pressed.
    int* middleClicks = CountClicks(middleRow);
    // The press lands on the centre of the middle row, which spans 860 to 1060 while the list is
    // at the top.
    Press({540, 960});
    for (int i = 1; i <= 10; ++i) MoveTo({540, 960.f - 30.f * float(i)});
    // The whole 300 px count, including the first pixels that decide whether the press is a drag.
    EXPECT_NEAR(ContentTop(), viewTop - 300, 0.01f) << "the list follows the finger";
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.f - 300.f / 2000.f, 1e-4f);
    EXPECT_EQ(HitTestUi(scene, {540, 660}), &middleRow->object());
    Release({540, 660});
    EXPECT_EQ(*middleClicks, 0);
    Vec2 onRow{540, 560};
    // A wobble within a few pixels is still a tap.
    scroll->SetVerticalNormalizedPosition(1.f);
    // Ends the glide the drag may have left; otherwise the first row could slide away from onRow
    // before the press.
    scroll->StopMovement();
    Frame();
    Press(onRow);
    // 4 px across and 3 px down, so 5 px from the press.
    MoveTo({544, 563});
    Release({544, 563});
    EXPECT_EQ(*clicks, 1);
}

TEST_F(ScrollFixture, AFlingGlidesOnSlowsDownAndComesToRest) {
    Drag({540, 1300}, {540, 700}, 6);  // 100 px a frame upwards
    float released = ContentTop();
    std::vector<float> tops;
    for (int i = 0; i < 240; ++i) {
        Frame();
        tops.push_back(ContentTop());
    }
    EXPECT_LT(tops[0], released) << "keeps moving after the finger lifts";
    // The list moves up, so the earlier top is the larger one and both steps come out positive.
    float firstStep = tops[0] - tops[1], laterStep = tops[10] - tops[11];
    EXPECT_GT(firstStep, laterStep) << "slows down";
    // Exact equality on purpose: the glide has to end within these 240 frames (4 seconds), not
    // just become very slow.
    EXPECT_EQ(tops[238], tops[239]) << "comes to rest";
    EXPECT_GE(scroll->verticalNormalizedPosition(), 0.f);
    EXPECT_EQ(scroll->velocity(), 0.f);
}

TEST_F(ScrollFixture, PullingPastTheTopStretchesLessThanTheFingerAndSpringsBack) {
    Press({540, 600});
    // 20 moves of 20 px take the finger 400 px down while the list already sits at its top.
    for (int y = 620; y <= 1000; y += 20) MoveTo({540, float(y)});
    float pulled = ContentTop() - viewTop;
    EXPECT_GT(pulled, 0.f);
    EXPECT_LT(pulled, 400.f * 0.7f) << "rubber band";
    Release({540, 1000});
    Frames(90);
    EXPECT_NEAR(ContentTop(), viewTop, 0.01f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.f, 1e-4f);
}

TEST_F(ScrollFixture, ContentOutsideTheViewportIsClippedFromDrawingHitsAndClicks) {
    int* lastClicks = CountClicks(lastRow);
    // The last row has a rect although it is out of sight: it spans 3260 to 3460, so its centre is
    // at 3360.
    Vec2 lastCentre = lastRow->object().GetComponent<RectTransform>()->ScreenCenter();
    EXPECT_GT(lastCentre.y, viewBottom);
    EXPECT_EQ(HitTestUi(scene, lastCentre), nullptr);
    EXPECT_FALSE(ControlCentre(scene, "rowButton9").has_value()) << "scrolled out of sight is not clickable";
    Click(lastCentre);
    EXPECT_EQ(*lastClicks, 0);

    // The canvas holds nothing but the scroll view, so the checks can run over all draw commands.
    DrawList list = Draws();
    for (const DrawCmd& c : list.cmds) {
        EXPECT_GT(c.clip.w, 0.f) << "every row draws clipped to the viewport";
        EXPECT_LT(c.dest.y, viewBottom) << "rows out of sight are not drawn at all";
    }

    scroll->SetVerticalNormalizedPosition(0.f);
    Frame();
    auto centre = ControlCentre(scene, "rowButton9");
    ASSERT_TRUE(centre.has_value());
    Click(*centre);
    EXPECT_EQ(*lastClicks, 1);
}

TEST_F(ScrollFixture, AShortListSitsAtTheTopAndReadsOne) {
    scroll->content->sizeDelta.y = 600;
    // Anchored to the bottom of a 600 tall content, the last row would land exactly on the middle
    // row, 400 to 600 from the top.
    lastRow->object().SetActive(false);
    Frame();
    Drag({540, 800}, {540, 500});
    Frames(90);
    EXPECT_NEAR(ContentTop(), viewTop, 0.01f);
    // The content is shorter than the viewport, so there is no travel to divide by, and the
    // position has to read 1.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.f);
}

TEST_F(ScrollFixture, TheWheelGlidesANotchAtATimeAndStopsAtTheEnds) {
    scroll->wheelStep = 200.f;
    PlatformEvent down{PlatformEvent::Type::Wheel, {540.f, 960.f}, Key::None, {}, -2.f};
    Frame({down});
    Frames(60);
    EXPECT_NEAR(ContentTop(), viewTop - 400.f, 0.5f) << "two notches towards the player scroll down 400";
    // Ten notches ask for 2000 px, but only 400 are left to the top.
    PlatformEvent up{PlatformEvent::Type::Wheel, {540.f, 960.f}, Key::None, {}, 10.f};
    Frame({up});
    Frames(60);
    EXPECT_NEAR(ContentTop(), viewTop, 0.5f) << "no further than the top, and no spring past it";
    EXPECT_EQ(*clicks, 0) << "the wheel presses nothing";
    // Outside the view it scrolls nothing.
    PlatformEvent outside{PlatformEvent::Type::Wheel, {20.f, 20.f}, Key::None, {}, -3.f};
    // The point lies left of the viewport, which starts at x = 140; inside it, three notches would
    // scroll 600 px.
    Frame({outside});
    Frames(30);
    EXPECT_NEAR(ContentTop(), viewTop, 0.5f);
}
