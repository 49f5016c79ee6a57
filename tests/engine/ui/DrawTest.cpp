/*
 * Checks what a tree of UI objects turns into: the draw commands of a frame, their order and
 * rectangles, and the object found under the pointer. Each test adds images below the fixture's
 * canvas, calls Frame(), then reads Draws() and HitTestUi(), so changes to an image have to come
 * before Frame(). The centred boxes all lie around the point {540, 960}, which is why the hit
 * tests probe there and the expected rectangles are worked out from it.
 */
#include "tests/engine/ui/UiDriver.h"

using namespace uitest;

namespace {

// A border of 0 gives a plain sprite; any other value gives a sliced one with that border.
SpritePtr Picture(int w, int h, int border = 0) {
    Image img(w, h);
    return border ? MakeSlicedSprite("framed", std::move(img), border) : MakeSprite("plain", std::move(img));
}

}  // namespace

TEST_F(UiFixture, DrawOrderIsParentThenChildrenAndLaterSiblingsOnTop) {
    // The red channel serves as a serial number, so the drawing order can be read back from the
    // commands' tints.
    auto tag = [](uint8_t r) { return Color{r, 0, 0, 255}; };
    SceneObject* parent = &AddImage(canvas, "parent", Place::Fill(), {}, tag(1))->object();
    SceneObject* a = &AddImage(parent, "a", Place::Center({100, 100}), {}, tag(2))->object();
    // This child must come out as 3, before its parent's sibling "b" as 4: a whole branch is drawn
    // before the next sibling.
    AddImage(a, "a child", Place::Fill(), {}, tag(3));
    AddImage(parent, "b", Place::Center({100, 100}), {}, tag(4));
    AddImage(parent, "hidden", Place::Center({100, 100}), {}, tag(5))->object().SetActive(false);
    Frame();
    std::vector<int> order;
    for (const DrawCmd& c : Draws().cmds) order.push_back(c.tint.r);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
    // "a", its child and "b" all cover this point; the hit goes to "b", the one drawn last.
    EXPECT_EQ(HitTestUi(scene, {540, 960})->name(), "b");
}

TEST_F(UiFixture, ImagesTurnIntoTheDrawCommandsTheRendererExpects) {
    struct Case {
        const char* name;
        std::function<void(UIImage&)> set;
        Vec2 size;
        std::function<void(const std::vector<DrawCmd>&)> check;
    } cases[] = {
        {"flat box without a sprite",
         [](UIImage&) {},
         {300, 200},
         [](const auto& cmds) {
             ASSERT_EQ(cmds.size(), 1u);
             EXPECT_EQ(cmds[0].sprite, nullptr);
             // Centred on {540, 960}: 540 - 300/2 = 390 and 960 - 200/2 = 860.
             EXPECT_EQ(cmds[0].dest, (Rect{390, 860, 300, 200}));
         }},
        {"preserved aspect letterboxes",
         [](UIImage& i) {
             i.sprite = Picture(200, 100);
             i.preserveAspect = true;
         },
         {400, 400},
         [](const auto& cmds) {
             ASSERT_EQ(cmds.size(), 1u);
             // A 200x100 picture in a 400x400 box can grow by 2 before its width fills it, giving
             // 400x200. Centred, that starts at x 340 and y 860.
             EXPECT_EQ(cmds[0].dest, (Rect{340, 860, 400, 200}));
         }},
        {"sliced keeps its border",
         [](UIImage& i) {
             i.sprite = Picture(64, 64, 20);
             i.type = UIImage::Type::Sliced;
         },
         {600, 100},
         [](const auto& cmds) {
             ASSERT_EQ(cmds.size(), 1u);
             EXPECT_TRUE(cmds[0].sliced);
             // Two borders of 20 need 40 units, and both 600 and 100 have room for that, so the
             // scale stays 1.
             EXPECT_FLOAT_EQ(cmds[0].sliceScale, 1.f);
         }},
        {"sliced narrower than its borders shrinks them",
         [](UIImage& i) {
             i.sprite = Picture(64, 64, 20);
             i.type = UIImage::Type::Sliced;
         },
         {30, 100},
         [](const auto& cmds) {
             ASSERT_EQ(cmds.size(), 1u);
             // The borders need 20 + 20 = 40 but the box is 30 wide, so they shrink to 30 / 40 =
             // 0.75. The height of 100 sets no tighter limit.
             EXPECT_FLOAT_EQ(cmds[0].sliceScale, 0.75f);
         }},
        {"filled",
         [](UIImage& i) {
             i.fillMethod = FillMethod::Radial360;
             i.fillAmount = 0.25f;
         },
         {100, 100},
         [](const auto& cmds) {
             ASSERT_EQ(cmds.size(), 1u);
             EXPECT_EQ(cmds[0].fill, FillMethod::Radial360);
             EXPECT_FLOAT_EQ(cmds[0].fillAmount, 0.25f);
         }},
        {"empty fill draws nothing",
         [](UIImage& i) {
             i.fillMethod = FillMethod::Horizontal;
             i.fillAmount = 0;
         },
         {100, 100},
         [](const auto& cmds) { EXPECT_TRUE(cmds.empty()); }},
        {"transparent draws nothing",
         [](UIImage& i) { i.color.a = 0; },
         {100, 100},
         [](const auto& cmds) { EXPECT_TRUE(cmds.empty()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIImage* image = AddImage(canvas, "image", Place::Center(c.size), {});
        c.set(*image);
        Frame();
        c.check(Draws().cmds);
        // Checked for each case, including those with no draw command, so hit testing cannot be
        // based on what was drawn.
        EXPECT_EQ(HitTestUi(scene, {540, 960}), &image->object()) << "drawn or not, it catches the pointer";
        // Removed before the next case, whose command count would otherwise include this image.
        scene.Destroy(&image->object());
        Frame();
    }
}
