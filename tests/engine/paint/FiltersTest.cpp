/*
 * Paints small images with Painter, runs one paint helper on each and reads single pixels back
 * through At. The filter tests mostly watch how colour and alpha travel together, since colour
 * averaged with empty pixels would turn dark. The panel test checks that the middle of a sliced
 * image can be stretched, and the digit test compares total alpha between texts.
 */
#include <gtest/gtest.h>

#include "engine/paint/Digits.h"
#include "engine/paint/Filters.h"
#include "engine/paint/Panel.h"

using namespace engine;

TEST(Filters, BlurHasNoDarkHaloAtTransparentEdges) {
    Image img(40, 40);
    Painter p(img);
    // Centre and half extents: the box covers 12 to 28 on both axes, so any alpha in row 31 was
    // spread there by the blur.
    p.Fill(Shape::Box({20, 20}, {8, 8}), Color{255, 220, 0, 255});
    BoxBlur(img, 3);
    const uint8_t* edge = img.At(20, 31);
    EXPECT_GT(edge[3], 0);
    EXPECT_LT(edge[3], 128);
    EXPECT_GE(edge[0], 250);  // still yellow, not yellow mixed with black
    EXPECT_GE(edge[1], 215);
}

TEST(Filters, GreyscaleAndTint) {
    Image img(2, 1);
    Painter p(img);
    p.Fill(Shape::Box({0.5f, 0.5f}, {0.5f, 0.5f}), Color{255, 0, 0, 255});
    p.Fill(Shape::Box({1.5f, 0.5f}, {0.5f, 0.5f}), Color{0, 255, 0, 200});
    Image g = Greyscale(img);
    // The usual luma weights: 0.299 x 255 gives 76 for red, 0.587 x 255 gives 150 for green. Alpha
    // 200 must pass through unchanged.
    EXPECT_EQ(g.At(0, 0)[0], 76);
    EXPECT_EQ(g.At(0, 0)[2], 76);
    EXPECT_EQ(g.At(1, 0)[1], 150);
    EXPECT_EQ(g.At(1, 0)[3], 200);
    Image t = g;
    Tint(t, Color{0, 0, 255, 255});
    EXPECT_EQ(t.At(1, 0)[0], 0);
    EXPECT_NEAR(t.At(1, 0)[2], 150, 1);
}

TEST(Filters, DownscaleAveragesCoverage) {
    Image img(4, 4);
    Painter p(img);
    p.Fill(Shape::Box({1, 2}, {1, 2}), Color{10, 20, 30, 255});  // left half
    Image d = Downscale(img, 1, 1);
    // Half of the 16 pixels are opaque: 255 / 2 is 127.5, hence the tolerance.
    EXPECT_NEAR(d.At(0, 0)[3], 128, 1);
    EXPECT_EQ(d.At(0, 0)[0], 10);  // colour of the covered part, not darkened
}

TEST(Filters, BlitScaledCoversItsRectangle) {
    Image src(8, 8);
    Painter(src).Clear(Color{255, 0, 0, 255});
    Image dst(40, 40);
    // The target spans 10 to 30, so 5 and 31 lie outside it.
    BlitScaled(dst, src, 10.f, 10.f, 20.f, 20.f);
    EXPECT_EQ(dst.At(20, 20)[3], 255);
    EXPECT_EQ(dst.At(5, 20)[3], 0);
    EXPECT_EQ(dst.At(31, 20)[3], 0);
}

TEST(Panel, MiddleStretchesWithoutChange) {
    // Nine-slicing repeats the middle columns and rows: every pixel there must equal its
    // neighbour along the stretch direction, or stretched panels show smears.
    PanelStyle style;
    SlicedImage panel = MakePanel(200, 160, style);
    const Image& img = panel.image;
    int b = panel.border;
    ASSERT_GT(b, 0);
    // Leaves at least one middle row between the borders on the shorter side.
    ASSERT_LT(2 * b, 160);
    for (int y = 0; y < img.height; ++y)
        for (int x = b; x < img.width - b; ++x)
            for (int c = 0; c < 4; ++c) ASSERT_NEAR(img.At(x, y)[c], img.At(b, y)[c], 1) << x << "," << y;
    for (int x = 0; x < img.width; ++x) {
        for (int c = 0; c < 4; ++c) ASSERT_NEAR(img.At(x, b)[c], img.At(x, b + 1)[c], 2) << x;
    }
    EXPECT_EQ(img.At(1, 1)[3], 0);       // corner outside the rounding
    EXPECT_EQ(img.At(100, 80)[3], 255);  // body
}

TEST(Digits, SegmentsLightUpPerDigit) {
    auto ink = [](const char* text) {
        Image img(60, 30);
        Painter p(img);
        DrawDigits(p, text, {2, 2}, 24.f, Color::White());
        float sum = 0;
        // Starts at byte 3 and steps by 4, so only alpha is summed.
        for (size_t i = 3; i < img.rgba.size(); i += 4) sum += img.rgba[i];
        return sum;
    };
    EXPECT_GT(ink("8"), ink("0"));
    EXPECT_GT(ink("0"), ink("7"));
    EXPECT_GT(ink("7"), ink("1"));
    EXPECT_EQ(ink(" "), 0.f);
    EXPECT_GT(ink("88"), ink("8") * 1.9f);
}
