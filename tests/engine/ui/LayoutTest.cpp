/*
 * Pins down the layout arithmetic: how a window size becomes a canvas scale, how anchors, pivots
 * and margins become rectangles, and how layout groups arrange their children. The scale tests
 * call Canvas directly; the others build objects, run a Frame to lay them out and then compare
 * rectangles. Two coordinate systems are in play: ScreenRect is in window pixels with y down from
 * the top, CanvasRect in scaled units with y up from the bottom. The expected numbers rest on a
 * reference size of 1080 by 1920.
 */
#include <cmath>
#include <functional>

#include "tests/engine/ui/UiDriver.h"

using namespace uitest;

namespace {

void ExpectRectNear(const Rect& got, const Rect& want, const std::string& what) {
    const float tol = 0.05f;
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
    EXPECT_NEAR(got.w, want.w, tol) << what;
    EXPECT_NEAR(got.h, want.h, tol) << what;
}

struct ScreenShape {
    const char* name;
    Vec2 size;
};

// Expected screen rects written from the window size W x H and the canvas scale s.
struct PlacementCase {
    const char* name;
    Place place;
    std::function<Rect(float W, float H, float s)> expected;
};

}  // namespace

// The scale is the width ratio to the power 1 - match times the height ratio to the power match.
// For 1080 by 2400 the ratios are 1 and 1.25, so a match of 0.5 gives sqrt(1.25), about 1.118,
// where a plain average would give 1.125. For 1920 by 1080 they are 16/9 and 9/16, whose product
// is 1.
TEST(CanvasScale, BlendsWidthAndHeightRatiosLogarithmically) {
    struct Case {
        Vec2 screen;
        float match, scale;
        // clang-format off
    } cases[] = {
        {{1080, 1920}, 0.5f, 1.f},  {{1080, 2400}, 0.5f, std::sqrt(1.25f)},  // tall phone
        {{1920, 1080}, 0.5f, 1.f},                                           // wide window: the ratios cancel out
        {{1080, 2400}, 0.f, 1.f},                                            // follow the width
        {{1080, 2400}, 1.f, 1.25f},                                          // follow the height
        {{540, 960}, 0.5f, 0.5f},
    };
    // clang-format on
    for (const Case& c : cases) {
        Canvas canvas;
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.ScaleFor(c.screen), c.scale, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
}

TEST(CanvasScale, AWiderThanReferenceScreenMayFollowItsHeightInstead) {
    struct Case {
        Vec2 screen;
        float scale;
    } cases[] = {
        {{1920, 1080}, 1080.f / 1920.f},   // landscape: the height rules
        {{1000, 1000}, 1000.f / 1920.f},   // square: wider than the reference too
        {{1080, 1920}, 1.f},               // the reference itself: either blend agrees
        {{1080, 2400}, std::sqrt(1.25f)},  // a tall phone keeps the usual blend
    };
    for (const Case& c : cases) {
        Canvas canvas;
        // Applies to screens whose width-to-height ratio exceeds 1080 / 1920 = 0.5625. The square
        // one has ratio 1 and takes 1000 / 1920, about 0.521, where the even blend would give
        // about 0.694. The tall phone has 0.45, so this setting leaves it alone.
        canvas.matchWhenWider = 1.f;
        EXPECT_NEAR(canvas.ScaleFor(c.screen), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y;
    }
}

class PlacementOnShapes : public UiFixture, public ::testing::WithParamInterface<ScreenShape> {};

TEST_P(PlacementOnShapes, AnchorsAndPivotsLandWhereTheyShould) {
    // Set before the Frame below, which lays the canvas out for this window size.
    screen = GetParam().size;
    // Offsets count y upwards and the expected rectangles count it downwards. The raised box has
    // its centre at H / 2 - 100 * s, and half its height of 300 puts its top at H / 2 - 250 * s.
    // Padding runs left, right, top, bottom, so 10, 30, 40, 20 takes 40 off the width and 60 off
    // the height. In the last case position and size are zero, so the anchors alone set the
    // rectangle and the pivot has no effect.
    const PlacementCase cases[] = {
        {"top-right corner, inset", Place::At({1, 1}, {200, 100}, {-20, -30}),
         [](float W, float, float s) {
             return Rect{W - 220 * s, 30 * s, 200 * s, 100 * s};
         }},
        {"centred, raised", Place::Center({400, 300}, {0, 100}),
         [](float W, float H, float s) {
             return Rect{W / 2 - 200 * s, H / 2 - 250 * s, 400 * s, 300 * s};
         }},
        {"stretched with margins", Place::Fill(Padding{10, 30, 40, 20}),
         [](float W, float H, float s) {
             return Rect{10 * s, 40 * s, W - 40 * s, H - 60 * s};
         }},
        {"bottom strip", Place::Bottom(150, 50),
         [](float W, float H, float s) {
             return Rect{0, H - 200 * s, W, 150 * s};
         }},
        {"lower-left anchor, lower-left pivot", Place{{0, 0}, {0, 0}, {0, 0}, {100, 200}, {50, 60}},
         [](float, float H, float s) {
             return Rect{100 * s, H - 260 * s, 50 * s, 60 * s};
         }},
        {"half-width column, pivot off centre", Place{{0.5f, 0}, {1, 1}, {0.25f, 0.5f}, {0, 0}, {0, 0}},
         [](float W, float H, float) {
             return Rect{W / 2, 0, W / 2, H};
         }},
    };
    std::vector<RectTransform*> rects;
    for (const auto& c : cases) rects.push_back(MakeRect(*scene.Create(c.name, canvas), c.place));
    Frame();
    // Taken from the canvas after layout, so a wrong scale shows up in the CanvasScale tests and
    // not here.
    float s = canvas->GetComponent<Canvas>()->scaleFactor();
    for (size_t i = 0; i < rects.size(); ++i)
        ExpectRectNear(rects[i]->ScreenRect(), cases[i].expected(screen.x, screen.y, s), cases[i].name);
}

TEST_P(PlacementOnShapes, ChildrenSitInTheirParentsRectAndCanvasUnitsStayPortraitScaled) {
    screen = GetParam().size;
    SceneObject* panel = AddPanel(canvas, "panel", Place::Fill(Padding{10, 30, 40, 20}), {}, Color::White());
    auto* corner = MakeRect(*scene.Create("corner", panel), Place::At({0, 1}, {100, 100}));
    Frame();
    float s = canvas->GetComponent<Canvas>()->scaleFactor();
    ExpectRectNear(corner->ScreenRect(), {10 * s, 40 * s, 100 * s, 100 * s}, "corner of the panel");
    // The canvas measures itself in scaled units, so its size times s gives the window again.
    Vec2 size = canvas->GetComponent<Canvas>()->size();
    EXPECT_NEAR(size.x, screen.x / s, 0.01f);
    EXPECT_NEAR(size.y, screen.y / s, 0.01f);
    // In canvas units (lower-left origin) the corner box is where the layout put it.
    ExpectRectNear(corner->CanvasRect(), {10, size.y - 140, 100, 100}, "canvas units");
}

// The generator puts the shape's name into the test name. GoogleTest wants such names unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(TallAndWide, PlacementOnShapes,
                         ::testing::Values(ScreenShape{"tall", {1080, 2400}}, ScreenShape{"wide", {1920, 1080}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(UiFixture, ScaleAndRotationOfTheObjectApplyAboutItsPivot) {
    SceneObject* box = AddNode(canvas, "box", Place::Center({200, 100}));
    SceneObject* child = AddNode(box, "child", Place::Fill());
    box->localScale = {0.5f, 0.5f};
    Frame();
    // Unscaled, the box is 200 by 100 around (540, 960) and starts at (440, 910). Halved about its
    // centre it starts at (490, 935), and the child that fills it takes on the same scale.
    ExpectRectNear(box->GetComponent<RectTransform>()->ScreenRect(), {490, 935, 100, 50}, "scaled");
    ExpectRectNear(child->GetComponent<RectTransform>()->ScreenRect(), {490, 935, 100, 50}, "child of scaled");

    box->localScale = {1, 1};
    box->rotation = 90.f;
    Frame();
    // ScreenRect gives the upright bounds, so a quarter turn swaps the sides: 100 wide and 200
    // tall around the same centre.
    ExpectRectNear(box->GetComponent<RectTransform>()->ScreenRect(), {490, 860, 100, 200}, "rotated bounds");
    // A point inside the turned box but outside the unturned one hits it.
    box->AddComponent<UIImage>();
    EXPECT_EQ(HitTestUi(scene, {540, 880}), box);
    // The opposite case: x = 620 lies inside the unturned box, which reaches 640, but outside the
    // turned one, which ends at 590.
    EXPECT_EQ(HitTestUi(scene, {620, 960}), nullptr);
}

TEST_F(UiFixture, GridPutsSevenChildrenThreeToARowAndSkipsHiddenOnes) {
    LayoutGroup* grid = AddGrid(canvas, "grid", Place::Top(100), 3, {300, 200}, {30, 40});
    grid->padding = {15, 0, 25, 10};
    grid->childAlignment = Alignment::UpperCenter;
    grid->fitHeight = true;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 8; ++i) {
        SceneObject* c = AddNode(&grid->object(), "cell" + std::to_string(i), Place::Center({10, 10}));
        // cells skips this object, so its index is the place in the grid: cell5 is cells[4] and
        // belongs in row 1, column 1, at x = 67.5 + 330 = 397.5.
        if (i == 4)
            c->SetActive(false);  // a hidden one takes no place
        else
            cells.push_back(c->GetComponent<RectTransform>());
    }
    Frame();
    ASSERT_EQ(cells.size(), 7u);
    // Block: 3 * 300 + 2 * 30 = 960 wide, centred in the 1065 left beside the padding.
    const float left0 = 15 + (1065 - 960) / 2.f;
    for (size_t i = 0; i < cells.size(); ++i) {
        int col = int(i) % 3, row = int(i) / 3;
        // One row step is the cell height plus the spacing, 200 + 40 = 240, and one column step is
        // 300 + 30 = 330. The cells' own size of 10 by 10 is overridden by the grid.
        float top = 1920 - 25 - row * 240.f;
        ExpectRectNear(cells[i]->CanvasRect(), {left0 + col * 330.f, top - 200, 300, 200}, "cell " + std::to_string(i));
    }
    // The group grew to hold its three rows.
    EXPECT_NEAR(grid->object().GetComponent<RectTransform>()->rect().h, 25 + 3 * 200 + 2 * 40 + 10, 0.01f);
}

TEST_F(UiFixture, RowAndColumnStackChildrenByTheirSizesWithSpacingAndAlignment) {
    LayoutGroup* column =
        AddLayout(canvas, "column", Place::At({0, 1}, {400, 1000}), LayoutGroup::Kind::Column, {0, 20});
    column->childAlignment = Alignment::UpperRight;
    column->padding = {0, 10, 5, 0};
    auto* a = MakeRect(*scene.Create("a", &column->object()), Place::Center({100, 50}));
    auto* b = MakeRect(*scene.Create("b", &column->object()), Place::Center({200, 80}));

    LayoutGroup* row = AddLayout(canvas, "row", Place::At({0, 0}, {1000, 300}), LayoutGroup::Kind::Row, {25, 0});
    row->childAlignment = Alignment::MiddleCenter;
    // Fitting shrinks the row from 1000 to 275, so centring leaves no gap at the left and c starts
    // at 0. At full width it would start at 362.5.
    row->fitWidth = true;
    auto* c = MakeRect(*scene.Create("c", &row->object()), Place::Center({100, 100}));
    auto* d = MakeRect(*scene.Create("d", &row->object()), Place::Center({150, 200}));
    Frame();

    // From the right edge: 400 - 10 of padding - 100 of its own width = 290. Unlike in a grid,
    // children keep their own sizes.
    ExpectRectNear(a->CanvasRect(), {290, 1920 - 5 - 50, 100, 50}, "a: right-aligned, below the padding");
    ExpectRectNear(b->CanvasRect(), {190, 1920 - 5 - 50 - 20 - 80, 200, 80}, "b: after a and the spacing");
    EXPECT_NEAR(row->object().GetComponent<RectTransform>()->rect().w, 100 + 25 + 150, 0.01f);
    ExpectRectNear(c->CanvasRect(), {0, 100, 100, 100}, "c: middle of the row");
    // Across the row each child is centred by its own height: (300 - 200) / 2 = 50 for d and (300
    // - 100) / 2 = 100 for c.
    ExpectRectNear(d->CanvasRect(), {125, 50, 150, 200}, "d: after c");
}

TEST_F(UiFixture, PlaceFillMarginsAndStripsMatchTheirNames) {
    auto* top = MakeRect(*scene.Create("top", canvas), Place::Top(200, 50));
    auto* inset = MakeRect(*scene.Create("inset", canvas), Place::Fill(40));
    Frame();
    // The second argument is the gap above the strip, so its lower edge is 50 + 200 = 250 below
    // the top.
    ExpectRectNear(top->CanvasRect(), {0, 1920 - 250, 1080, 200}, "top strip");
    ExpectRectNear(inset->CanvasRect(), {40, 40, 1000, 1840}, "inset");
}
