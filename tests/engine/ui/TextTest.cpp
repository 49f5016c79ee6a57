/*
 * Checks the size, place, order and colour of the pictures that texts turn into. A test adds a
 * text, runs Frame to lay it out and then collects the draws; the last* values of a text are read
 * after that collecting, which is why some tests call Draws() and drop its result. The font is
 * loaded once for the suite, and without one the tests are skipped.
 */
#include <cmath>

#include "engine/render/Text.h"
#include "tests/engine/ui/UiDriver.h"

using namespace uitest;

namespace {

// Needs a font: the system's DejaVu (fonts-dejavu-core) serves when the assets have none.
class TextFixture : public UiFixture {
protected:
    static void SetUpTestSuite() { fontReady = TextRenderer::Init(""); }
    static void TearDownTestSuite() { TextRenderer::Shutdown(); }
    // Skipping returns before the canvas exists; googletest then leaves out the test body but
    // still runs TearDown, which does not touch the canvas.
    void SetUp() override {
        if (!fontReady) GTEST_SKIP() << "no font available";
        UiFixture::SetUp();
    }
    // Static because the suite's set-up runs before any fixture object exists.
    static inline bool fontReady = false;

    // Returns the text pictures of the whole scene in draw order, whichever text is passed, so a
    // caller should have just one text in the scene. Text pictures are known by the "text:" at the
    // start of their sprite name.
    std::vector<DrawCmd> PicturesOf(const UIText* text) {
        std::vector<DrawCmd> out;
        for (const DrawCmd& c : Draws().cmds)
            if (c.sprite && c.sprite->name.rfind("text:", 0) == 0) out.push_back(c);
        (void)text;
        return out;
    }
};

}  // namespace

TEST_F(TextFixture, TextRendersAtItsScreenPixelSize) {
    // Taller than the default screen, and set before Frame, which hands it to the layout that the
    // scale factor is read after.
    screen = {1080, 2400};
    UIText* t = AddText(canvas, "title", Place::Center({800, 200}), "Kİtap ılık", TextStyle{40.f});
    Frame();
    Draws();
    float s = canvas->GetComponent<Canvas>()->scaleFactor();
    EXPECT_EQ(t->lastPixelSize(), int(std::lround(40 * s)));
    TextRequest request{"Kİtap ılık", t->lastPixelSize()};
    Vec2 measured = TextRenderer::Measure(request);
    EXPECT_EQ(t->lastDrawnRect().w, measured.x) << "drawn one picture pixel to one screen pixel";
}

TEST_F(TextFixture, AlignmentPutsThePictureAtTheMatchingEdgesOfItsRect) {
    struct Case {
        HorizontalAlign h;
        VerticalAlign v;
    } cases[] = {{HorizontalAlign::Left, VerticalAlign::Top},
                 {HorizontalAlign::Center, VerticalAlign::Middle},
                 {HorizontalAlign::Right, VerticalAlign::Bottom}};
    for (const Case& c : cases) {
        TextStyle style;
        style.align = c.h;
        style.verticalAlign = c.v;
        // Keeps the font size fixed, so the picture's place depends on the alignment alone.
        style.bestFit = false;
        UIText* t = AddText(canvas, "label", Place::Center({600, 300}), "Seviye 12", style);
        Frame();
        Draws();
        Rect box = t->object().GetComponent<RectTransform>()->ScreenRect();  // 240..840 x 810..1110
        Rect pic = t->lastDrawnRect();
        ASSERT_GT(pic.w, 0.f);
        // For a picture 200 wide in the box from 240 to 840, left gives 240, centre 440 and right
        // 640.
        float wantX = c.h == HorizontalAlign::Left    ? box.x
                      : c.h == HorizontalAlign::Right ? box.x + box.w - pic.w
                                                      : box.x + (box.w - pic.w) / 2;
        float wantY = c.v == VerticalAlign::Top      ? box.y
                      : c.v == VerticalAlign::Bottom ? box.y + box.h - pic.h
                                                     : box.y + (box.h - pic.h) / 2;
        // Leaves room for a picture that is moved by up to half a pixel to sit on whole pixels.
        EXPECT_NEAR(pic.x, wantX, 0.51f) << int(c.h);
        EXPECT_NEAR(pic.y, wantY, 0.51f) << int(c.v);
        // The label goes away before the next case adds its own; the Frame after it carries out
        // the destroy.
        scene.Destroy(&t->object());
        Frame();
    }
}

TEST_F(TextFixture, BestFitShrinksALongTextIntoItsBoxAndLeavesAShortOneAlone) {
    // Best fit is left at its default, which must be on for the long text to shrink.
    TextStyle fit;
    fit.fontSize = 60;
    fit.minFontSize = 10;
    UIText* longText = AddText(canvas, "long", Place::Center({300, 80}, {0, 300}), "Tebrikler, bölümü geçtin!", fit);
    UIText* shortText = AddText(canvas, "short", Place::Center({300, 80}), "OK", fit);
    TextStyle noFit = fit;
    noFit.bestFit = false;
    UIText* overflowing =
        AddText(canvas, "over", Place::Center({300, 80}, {0, -300}), "Tebrikler, bölümü geçtin!", noFit);
    Frame();
    Draws();
    EXPECT_LT(longText->lastPixelSize(), 60);
    EXPECT_LE(longText->lastDrawnRect().w, 300.5f);
    EXPECT_LE(longText->lastDrawnRect().h, 80.5f);
    // One size up has to be too wide, or the fit stopped too early.
    TextRequest oneBigger{longText->text, longText->lastPixelSize() + 1};
    EXPECT_GT(TextRenderer::Measure(oneBigger).x, 300.f) << "the largest size that fits";
    EXPECT_EQ(shortText->lastPixelSize(), 60);
    // The same text at full size overflows, which shows that the box really is too small for it.
    EXPECT_GT(overflowing->lastDrawnRect().w, 300.f);
}

TEST_F(TextFixture, ShadowAndOutlineDrawUnderTheFill) {
    TextStyle style;
    style.outlineWidth = 4;
    style.shadow = true;
    style.color = {255, 220, 0, 255};
    UIText* t = AddText(canvas, "score", Place::Center({600, 200}), "1234", style);
    t->shadowColor = {0, 0, 0, 100};
    Frame();
    auto pics = PicturesOf(t);
    // Stops the test here if a layer is missing, since the lines below index all three.
    ASSERT_EQ(pics.size(), 3u);
    EXPECT_EQ(pics[0].tint, (Color{0, 0, 0, 100})) << "shadow first";
    EXPECT_EQ(pics[0].dest.x, pics[2].dest.x + 3);
    EXPECT_EQ(pics[0].dest.y, pics[2].dest.y + 3) << "down and to the right";
    EXPECT_EQ(pics[1].tint, (Color{0, 0, 0, 200}));
    // An outline of 4 adds 4 + 4 = 8: a fill 100 wide gets a ring 108 wide, around the same
    // centre.
    EXPECT_NEAR(pics[1].dest.w, pics[2].dest.w + 8, 1.f) << "the ring is wider by the outline on each side";
    EXPECT_NEAR(pics[1].dest.x + pics[1].dest.w / 2, pics[2].dest.x + pics[2].dest.w / 2, 0.51f);
    EXPECT_EQ(pics[2].tint, style.color);
}

TEST_F(TextFixture, ADisabledButtonFadesItsLabelToo) {
    UIButton* b = AddButton(canvas, "nextButton", Place::Center({300, 120}), "İleri");
    Frame();
    // Collects afresh on each call and takes the last picture, which is the fill, since shadow and
    // outline are drawn before it.
    auto label = [&] {
        auto pics = PicturesOf(nullptr);
        return pics.empty() ? DrawCmd{} : pics.back();
    };
    Color enabled = label().tint;
    b->interactable = false;
    Frame();
    EXPECT_LT(label().tint.a, enabled.a);
}

TEST_F(TextFixture, WrappedTextBreaksAtTheRectWidth) {
    TextStyle style;
    style.wrap = true;
    // With best fit off the text cannot shrink, so only line breaks can bring it within 400.
    style.bestFit = false;
    style.fontSize = 40;
    UIText* t =
        AddText(canvas, "howTo", Place::Center({400, 600}), "Harfleri kaydır, kelimeyi bul ve yıldızları topla", style);
    Frame();
    Draws();
    EXPECT_LE(t->lastDrawnRect().w, 400.f);
    EXPECT_GT(t->lastDrawnRect().h, 80.f) << "more than one line";
}
