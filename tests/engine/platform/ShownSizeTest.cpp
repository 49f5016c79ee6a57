/*
 * Paints a framed test picture at several box sizes and checks where its corners, edges and middle
 * land. It then builds the same kind of box in bands and compares it byte for byte with the one
 * made whole.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/render/ShownSize.h"

using namespace engine;

namespace {

// 40 x 40 design: a red 10 px border ring with green corners around a blue middle, painted at
// whatever scale is asked (point-sampled, so every pixel is one of the three colours).
SpritePtr Framed() {
    return MakePaintedSprite(
        "framed", 40, 40,
        [](const PaintRequest& r) {
            Image out(r.width, r.height);
            for (int y = 0; y < r.height; ++y)
                for (int x = 0; x < r.width; ++x) {
                    // Takes the pixel's centre back to design units: with origin 0 and scale 1.5,
                    // pixel 7 gives 7.5 / 1.5 = 5, inside the 10 px border.
                    float dx = (float(x) + 0.5f - r.origin.x) / r.scale, dy = (float(y) + 0.5f - r.origin.y) / r.scale;
                    bool edgeX = dx < 10.f || dx >= 30.f, edgeY = dy < 10.f || dy >= 30.f;
                    uint8_t* p = out.At(x, y);
                    p[0] = edgeX != edgeY ? 255 : 0;
                    p[1] = edgeX && edgeY ? 255 : 0;
                    p[2] = !edgeX && !edgeY ? 255 : 0;
                    p[3] = 255;
                }
            return out;
        },
        100.f, 10);
}

}  // namespace

TEST(ShownSize, APictureIsPaintedForItsBoxWithItsCornersKept) {
    SpritePtr s = Framed();
    // The far corner starts at 200 - 15 = 185 across and 60 - 15 = 45 down, so (192, 52) is inside
    // it.
    Image box = PaintShown(*s, ShownSize{200, 60, 1.5f});  // corners 15 px on screen
    ASSERT_EQ(box.width, 200);
    ASSERT_EQ(box.height, 60);
    EXPECT_EQ(box.At(7, 7)[1], 255) << "a corner stays green at its own scale";
    EXPECT_EQ(box.At(100, 7)[0], 255) << "the top edge stretches red";
    EXPECT_EQ(box.At(7, 30)[0], 255) << "the left edge stretches red";
    EXPECT_EQ(box.At(100, 30)[2], 255) << "the middle stretches blue";
    EXPECT_EQ(box.At(192, 52)[1], 255) << "the far corner";
    // With no slice scale the 40 px design doubles to 80, and its corners grow to 20 px.
    Image plain = PaintShown(*s, ShownSize{80, 80});
    EXPECT_EQ(plain.width, 80);
    EXPECT_EQ(plain.At(10, 10)[1], 255) << "unsliced: the whole picture scaled";
    EXPECT_EQ(plain.At(40, 40)[2], 255);
}

TEST(ShownSize, ABoxMadeABandAtATimeIsTheBoxMadeWhole) {
    SpritePtr s = Framed();
    const ShownSize size{150, 130, 0.8f};
    Image whole = PaintShown(*s, size);
    // Made once and shared by all bands.
    Image source = SliceSource(*s, size);
    for (int y = 0; y < size.height; y += 32) {
        // 130 rows make four bands of 32 and a last one of 2.
        int rows = std::min(32, size.height - y);
        Image band = ComposeShown(*s, source, size, y, rows);
        ASSERT_EQ(band.height, rows);
        for (int r = 0; r < rows; ++r)
            ASSERT_EQ(std::memcmp(band.At(0, r), whole.At(0, y + r), size_t(size.width) * 4), 0) << "row " << y + r;
    }
}
