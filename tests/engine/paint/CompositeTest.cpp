/*
 * Draws shapes into small images and reads single pixels back to check colour and alpha. The cases
 * cover blending with straight alpha, gradients, the design-unit frame, nested clips, erasing,
 * shadows and gloss. Pixels are sampled at their centres, so pixel 50 stands for coordinate 50.5,
 * and many expected values rest on that half. Tolerances leave room for rounding.
 */
#include <gtest/gtest.h>

#include "engine/paint/Painter.h"

using namespace engine;

namespace {
Color Pixel(const Image& img, int x, int y) {
    const uint8_t* p = img.At(x, y);
    return {p[0], p[1], p[2], p[3]};
}
void ExpectColor(Color got, Color want, int tolerance, const char* what) {
    EXPECT_NEAR(got.r, want.r, tolerance) << what;
    EXPECT_NEAR(got.g, want.g, tolerance) << what;
    EXPECT_NEAR(got.b, want.b, tolerance) << what;
    EXPECT_NEAR(got.a, want.a, tolerance) << what;
}
}  // namespace

TEST(Composite, OverUsesStraightAlpha) {
    Image img(4, 1);
    Painter p(img);
    // Pixel 0 opaque blue, pixel 1 transparent, pixel 2 half-transparent green.
    p.Fill(Shape::Box({0.5f, 0.5f}, {0.5f, 0.5f}), Color{0, 0, 255, 255});
    p.Fill(Shape::Box({2.5f, 0.5f}, {0.5f, 0.5f}), Color{0, 255, 0, 128});
    p.Fill(Shape::Box({2.f, 0.5f}, {2.f, 0.5f}), Color{255, 0, 0, 128});
    ExpectColor(Pixel(img, 0, 0), {128, 0, 127, 255}, 1, "half red over opaque blue");
    // Over nothing the colour stays full strength; only alpha drops.
    ExpectColor(Pixel(img, 1, 0), {255, 0, 0, 128}, 1, "half red over transparent");
    // 0.5 + 0.5 * 0.5 alpha; colour weighted 0.5 red : 0.25 green.
    ExpectColor(Pixel(img, 2, 0), {170, 85, 0, 191}, 2, "half red over half green");
}

TEST(Composite, GradientsHitTheirEndpoints) {
    Image img(101, 101);
    Painter p(img);
    p.Fill(Shape::Box({50.5f, 10.f}, {50.5f, 10.f}),
           Paint::Linear({0.5f, 0}, {100.5f, 0}, Color{255, 0, 0, 255}, Color{0, 0, 255, 255}));
    ExpectColor(Pixel(img, 0, 5), {255, 0, 0, 255}, 2, "linear start");
    ExpectColor(Pixel(img, 100, 5), {0, 0, 255, 255}, 2, "linear end");
    ExpectColor(Pixel(img, 50, 5), {128, 0, 128, 255}, 3, "linear middle");
    p.Fill(Shape::Circle({50.5f, 70.5f}, 30.f),
           Paint::Radial({50.5f, 70.5f}, 30.f, Color{255, 255, 0, 255}, Color{0, 128, 0, 255}));
    ExpectColor(Pixel(img, 50, 70), {255, 255, 0, 255}, 2, "radial centre");
    // The pixel centre is 29 units from the middle of a radius of 30, so t is about 0.967: red
    // falls to about 8 and green to about 132.
    ExpectColor(Pixel(img, 79, 70), {8, 132, 0, 255}, 10, "radial rim");
}

TEST(Composite, FadingToTransparentKeepsTheColour) {
    // Blending in premultiplied space: a white highlight fading out must not turn grey.
    Image img(100, 1);
    Painter p(img);
    Color white{255, 255, 255, 255};
    p.Fill(Shape::Box({50, 0.5f}, {50, 0.5f}), Paint::Linear({0, 0}, {100, 0}, white, white.WithAlpha(0)));
    Color mid = Pixel(img, 50, 0);
    EXPECT_EQ(mid.r, 255);
    // At x = 50.5 the fade is 50.5% done, which leaves an alpha of about 126.
    EXPECT_NEAR(mid.a, 125, 3);
}

TEST(Composite, FrameMapsDesignUnitsToPixels) {
    Image img(256, 256);
    Painter p(img);
    p.SetFrame(2.f, {10.f, 0.f});
    p.Fill(Shape::Circle({64, 64}, 10.f), Color::White());
    // The centre lands at 64 * 2 + 10 = 138 across and 64 * 2 = 128 down.
    EXPECT_EQ(Pixel(img, 138, 128).a, 255);
    EXPECT_EQ(Pixel(img, 138, 150).a, 0);  // beyond 2 * 10 px
    EXPECT_GT(Pixel(img, 138, 146).a, 250);
    // A stroke width scales with the frame too.
    p.Stroke(Shape::Capsule({0, 100}, {50, 100}, 0.f), 4.f, Color::White());
    // The line lies at y = 200 and its width of 4 becomes 8 pixels, so it covers 196 to 204. Row
    // 203 is inside and row 205 outside.
    EXPECT_EQ(Pixel(img, 60, 203).a, 255);
    EXPECT_EQ(Pixel(img, 60, 205).a, 0);
}

TEST(Composite, ClipsLimitAndNest) {
    Image img(100, 100);
    Painter p(img);
    p.PushClip(Shape::Box({25, 50}, {25, 50}));  // left half
    p.PushClip(Shape::Box({50, 25}, {50, 25}));  // top half
    // The fill covers the whole image, so only the overlap of the two clips, the top left quarter,
    // may be painted.
    p.Fill(Shape::Box({50, 50}, {50, 50}), Color::White());
    p.PopClip();
    p.PopClip();
    EXPECT_EQ(Pixel(img, 10, 10).a, 255);
    EXPECT_EQ(Pixel(img, 90, 10).a, 0);
    EXPECT_EQ(Pixel(img, 10, 90).a, 0);
    // After popping, drawing is free again.
    p.Fill(Shape::Box({90, 90}, {5, 5}), Color::White());
    EXPECT_EQ(Pixel(img, 90, 90).a, 255);
}

TEST(Composite, EraseCutsHoles) {
    Image img(50, 50);
    Painter p(img);
    p.Fill(Shape::Circle({25, 25}, 20.f), Color{200, 100, 0, 255});
    p.Erase(Shape::Circle({25, 25}, 8.f));
    EXPECT_EQ(Pixel(img, 25, 25).a, 0);
    // This pixel is 14.5 units from the centre: outside the erased radius of 8 but still within
    // the disc of 20.
    EXPECT_EQ(Pixel(img, 25, 10).a, 255);
}

TEST(Composite, ShadowIsSoftAndOffset) {
    Image img(100, 100);
    Painter p(img);
    p.Shadow(Shape::Circle({50, 50}, 20.f), {0, 8}, 4.f, Color{0, 0, 0, 200});
    // Below the shape the shadow is dense, above it thin, and it fades out smoothly.
    EXPECT_GT(Pixel(img, 50, 75).a, Pixel(img, 50, 25).a + 60);
    // The shadow's centre moves down to y = 58 and its edge to 78. Row 80 is beyond that edge, so
    // the alpha found there comes from the blur alone.
    EXPECT_GT(Pixel(img, 50, 80).a, 0);
    EXPECT_LT(Pixel(img, 50, 80).a, 200);
    // Far enough inside the shape that the blur does not reduce the shadow's full alpha.
    EXPECT_EQ(Pixel(img, 50, 50).a, 200);
}

TEST(Composite, GlossIsWhiteAndFades) {
    Image img(100, 100);
    Painter p(img);
    p.Fill(Shape::Box({50, 50}, {50, 50}), Color{40, 40, 160, 255});
    p.Gloss({50, 30}, {30, 12}, 0.8f);
    Color centre = Pixel(img, 50, 30), rim = Pixel(img, 78, 30), out = Pixel(img, 50, 60);
    EXPECT_GT(centre.r, 200);
    EXPECT_GT(centre.r, rim.r + 100);
    // This pixel is 30 units below the gloss centre, well past its vertical radius of 12, so the
    // base colour must be unchanged.
    EXPECT_EQ(out.r, 40);
}
