/*
 * Checks a scrolling list that keeps objects for the rows near the view and rebinds them as it
 * scrolls. The fixture supplies placeOf for positions, make for new objects and bind to name a row
 * and count the call; the tests scroll, run frames, then look rows up by name.
 */
#include "engine/ui/RecycledItems.h"

#include <map>

#include "tests/engine/ui/UiDriver.h"

using namespace uitest;

namespace {

// A 1000-tall view over 500 rows of 100, one button each: the list a long level map makes.
class RecycledFixture : public UiFixture {
protected:
    ScrollView* scroll = nullptr;
    RecycledItems* items = nullptr;
    std::map<int, int> binds;  // index -> times bound

    void SetUp() override {
        UiFixture::SetUp();
        scroll = AddScrollView(canvas, "list", Place::Center({800, 1000}), 500 * 100.f);
        items = scroll->object().AddComponent<RecycledItems>();
        items->scroll = scroll;
        items->count = 500;
        items->itemSize = {700.f, 90.f};
        items->margin = 100.f;
        // Gives row centres measured down from the top of the content: 50, 150, 250 and so on.
        items->placeOf = [](int i) { return Vec2{0.f, 50.f + float(i) * 100.f}; };
        items->make = [](SceneObject& content) {
            return &AddButton(&content, "", Place::Center({700, 90}), "")->object();
        };
        items->bind = [this](SceneObject& item, int i) {
            // Objects are made without a name and get one here, so finding "row40" means that item
            // is bound now.
            item.SetName("row" + std::to_string(i));
            ++binds[i];
        };
        Frames(2);
    }
};

}  // namespace

TEST_F(RecycledFixture, HoldsObjectsOnlyForTheItemsInSightAndReusesThemAsTheViewScrolls) {
    auto shown = items->Shown();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), 0);
    EXPECT_LE(shown.back(), 11) << "the view and its margin hold about 12 rows";
    EXPECT_TRUE(ControlCentre(scene, "row0").has_value());
    EXPECT_FALSE(ControlCentre(scene, "row40").has_value());
    const size_t made = items->pooled();
    EXPECT_LT(made, 16u);

    scroll->SetVerticalNormalizedPosition(0.5f);
    Frames(2);
    shown = items->Shown();
    ASSERT_FALSE(shown.empty());
    // Scrolling covers 50000 - 1000 = 49000, so halfway puts the view at 24500 to 25500, rows 245
    // to 254. The bounds leave room for the margin.
    EXPECT_GE(shown.front(), 235);
    EXPECT_LE(shown.back(), 265);
    EXPECT_LE(items->pooled(), made + 1) << "the rows that left are the ones that came in";
    EXPECT_FALSE(ControlCentre(scene, "row0").has_value());
    EXPECT_EQ(scene.Find("row0"), nullptr) << "a spare keeps no name";
    // An item in sight sits where the whole list would have it.
    auto centre = ControlCentre(scene, "row250");
    ASSERT_TRUE(centre.has_value());
    auto* rt = scene.Find("row250")->GetComponent<RectTransform>();
    // Negative because placeOf counts down while anchored positions count up: row 250 is at
    // -25050.
    EXPECT_NEAR(rt->anchoredPosition.y, -(50.f + 250 * 100.f), 0.01f);
}

TEST_F(RecycledFixture, ScrollToPutsAnItemInTheMiddleOfTheViewAsFarAsTheEndsAllow) {
    items->ScrollTo(300);
    Frames(3);
    auto centre = ControlCentre(scene, "row300");
    ASSERT_TRUE(centre.has_value());
    EXPECT_NEAR(centre->y, 960.f, 60.f);  // the view's middle on the 1920-tall screen
    items->ScrollTo(499);
    Frames(3);
    // Centring row 499 would need an offset of 49950 - 500 = 49450, past the limit of 49000, so
    // the scroll stops there. Position 0 is the bottom.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.f, 1e-3f) << "the last item: the list's end, not past it";
    EXPECT_TRUE(ControlCentre(scene, "row499").has_value());
}

TEST_F(RecycledFixture, ACallerRebindsEveryShownItemAfterItsDataChanged) {
    // Row 0 may have been bound more than once during SetUp, so the test compares with a count
    // taken now.
    const int before = binds[0];
    items->Refresh(true);
    // No Frame runs in between: Refresh(true) has to rebind within the call, even though the row
    // never left the view.
    EXPECT_EQ(binds[0], before + 1);
}
