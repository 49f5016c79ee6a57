/*
 * Measures painted pictures by their pixels, so that missing, blank or too similar art fails
 * without anyone looking at it. Each name is looked up in the shared art set, painted at its
 * design size and reduced to a number: difference, brightness, alpha total or top edge. The tests
 * compare these numbers with each other or with a threshold rather than with stored images.
 * Painted pictures stay cached for the whole run and are only read here, so the tests don't depend
 * on their order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/game/art/SharedArt.h"

using engine::Image;

namespace {
const Image& Pic(const std::string& name) { return DesignPixels(SharedArt().Picture(name)); }

// Mean absolute difference of all channels, 0..1.
float Difference(const Image& a, const Image& b) {
    // Pictures of different sizes score the maximum. The check also keeps the loop below from
    // reading past the end of b.
    if (a.width != b.width || a.height != b.height) return 1.f;
    double d = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i) d += std::abs(int(a.rgba[i]) - int(b.rgba[i]));
    // Alpha counts as a fourth channel: if only red differs, by 51 in every pixel, the result is
    // 51 / 255 / 4 = 0.05.
    return float(d / (255.0 * double(a.rgba.size())));
}

// Weighted by alpha, so the colour stored in see-through pixels doesn't count: an opaque white
// pixel beside a fully transparent black one gives 1, not 0.5.
float MeanLuma(const Image& img) {
    double l = 0, w = 0;
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
        double a = img.rgba[i + 3];
        l += a * (0.299 * img.rgba[i] + 0.587 * img.rgba[i + 1] + 0.114 * img.rgba[i + 2]);
        w += a;
    }
    // A fully transparent picture has no weight to divide by and counts as black.
    return w > 0 ? float(l / w / 255.0) : 0.f;
}

// First row, from the top, where the middle column is mostly opaque.
int TopEdge(const Image& img) {
    for (int y = 0; y < img.height; ++y)
        if (img.At(img.width / 2, y)[3] > 128) return y;
    // An empty middle column gives one past the last row, which compares as lower than any real
    // edge.
    return img.height;
}
}  // namespace

TEST(Tiles, CheckeredFloorHasTwoShadesOfOneCell) {
    const Image& light = Pic("tile_light");
    const Image& dark = Pic("tile_dark");
    EXPECT_EQ(light.width, 128);
    EXPECT_EQ(dark.width, 128);
    EXPECT_GT(MeanLuma(light), MeanLuma(dark) + 0.05f);
    // AlphaSum counts in opaque pixels, so this asks for about 11796 of the cell's 16384, or 72
    // percent.
    EXPECT_GT(AlphaSum(light), 0.9f * 128 * 128 * 0.8f);
}

TEST(Tiles, ObstaclesShowTheirRemainingHits) {
    for (const char* kind : {"tile_breakable_", "tile_lock_", "tile_concrete_"})
        for (int a = 1; a <= 3; ++a)
            for (int b = a + 1; b <= 3; ++b)
                EXPECT_GT(Difference(Pic(kind + std::to_string(a)), Pic(kind + std::to_string(b))), 0.01f)
                    << kind << a << " and " << kind << b << " look the same";
    // The lock is drawn over its gem: it loses a chain per hit and always leaves most of
    // the cell see-through.
    float l1 = AlphaSum(Pic("tile_lock_1")), l2 = AlphaSum(Pic("tile_lock_2")), l3 = AlphaSum(Pic("tile_lock_3"));
    // The number in the name is the hits left, so a higher one must cover more of the cell.
    EXPECT_LT(l1, l2);
    EXPECT_LT(l2, l3);
    EXPECT_LT(l3, 0.5f * 128 * 128);
}

TEST(Backgrounds, FarLayerIsOpaqueAndTheOthersLeaveTheBoardClear) {
    const Image& far = Pic("bg_far");
    EXPECT_GT(far.height, far.width);  // portrait
    // No pixel adds more than 1, so the sum reaches the pixel count only when the layer is opaque
    // throughout.
    EXPECT_FLOAT_EQ(AlphaSum(far), float(far.width * far.height));
    for (const char* layer : {"bg_mid", "bg_near"}) {
        const Image& img = Pic(layer);
        EXPECT_EQ(img.width, far.width) << layer;
        EXPECT_EQ(img.height, far.height) << layer;
        EXPECT_EQ(img.At(img.width / 2, img.height / 2)[3], 0) << layer << " covers the middle";
    }
}

TEST(Ui, SlicedPicturesStretchCleanly) {
    // Nine-slicing stretches the middle column and row; every pixel there must match its
    // neighbour along the stretch or stretched panels smear. The pill and the ribbon are
    // only meant to grow sideways.
    struct Case {
        const char* name;
        bool vertical;
    } cases[] = {{"panel", true},           {"button_green", true},   {"button_red_pressed", true},
                 {"button_disabled", true}, {"progress_frame", true}, {"progress_fill", true},
                 {"pill", false},           {"board_frame", true},    {"ribbon", false}};
    for (const Case& c : cases) {
        engine::SpritePtr s = SharedArt().Picture(c.name);
        const Image& img = DesignPixels(s);
        int b = s->borderLeft;
        // The left border serves as the inset on every side. These two checks make sure a middle
        // is left to test: a border of 20 in a width of 64 leaves columns 20 to 43.
        ASSERT_GT(b, 0) << c.name;
        ASSERT_LT(2 * b, img.width) << c.name;
        int bad = 0;
        // Each pixel is compared with the first middle column of its row, not with its direct
        // neighbour, so a slow drift adds up and is caught once it passes 2 levels.
        for (int y = 0; y < img.height; ++y)
            for (int x = b; x < img.width - b; ++x)
                for (int ch = 0; ch < 4; ++ch) bad += std::abs(img.At(x, y)[ch] - img.At(b, y)[ch]) > 2;
        EXPECT_EQ(bad, 0) << c.name << " is not uniform across its middle";
        if (!c.vertical) continue;
        // Down the middle a gentle gradient is fine (it stretches well); edges are not.
        ASSERT_LT(2 * b, img.height) << c.name;
        // Here the comparison is with the next row, so a gradient of up to 4 levels per row passes
        // however far it runs. The count carries on from the sideways check, so a smear found
        // there fails this one too.
        for (int x = 0; x < img.width; ++x)
            for (int y = b; y + 1 < img.height - b; ++y)
                for (int ch = 0; ch < 4; ++ch) bad += std::abs(img.At(x, y + 1)[ch] - img.At(x, y)[ch]) > 4;
        EXPECT_EQ(bad, 0) << c.name << " has an edge in its middle rows";
    }
}

TEST(Ui, ButtonsHaveColoursAPressedLookAndAGreyDisabledOne) {
    for (const char* colour : {"green", "blue", "orange", "red", "purple"}) {
        std::string base = std::string("button_") + colour;
        const Image& up = Pic(base);
        const Image& down = Pic(base + "_pressed");
        // Rows count downwards, so a larger value is a lower edge: with the raised button starting
        // at row 6, the pressed one must start at row 10 or below.
        EXPECT_GT(TopEdge(down), TopEdge(up) + 3) << base << " does not sink when pressed";
        EXPECT_LT(MeanLuma(down), MeanLuma(up)) << base;
        EXPECT_TRUE(SharedArt().Has("button_round_" + std::string(colour)));
    }
    const Image& off = Pic("button_disabled");
    const uint8_t* mid = off.At(off.width / 2, off.height / 2);
    // Grey means nearly equal channels: red and green must each be within 15 levels of blue at the
    // centre.
    EXPECT_LT(std::abs(mid[0] - mid[2]), 16);
    EXPECT_LT(std::abs(mid[1] - mid[2]), 16);
}

TEST(WordGem, HintGlowPulsesAndSlotsFlipOpen) {
    auto hint = SharedArt().Frames("word_hint");
    ASSERT_EQ(hint.size(), 6u);
    // The start values lie outside any real sum, so the first frame replaces both.
    float lo = 1e9f, hi = 0.f;
    for (const auto& f : hint) {
        lo = std::min(lo, AlphaSum(DesignPixels(f)));
        hi = std::max(hi, AlphaSum(DesignPixels(f)));
        EXPECT_GT(Difference(DesignPixels(f), Pic("word")), 0.02f);
    }
    EXPECT_GT(hi, lo * 1.05f) << "the glow does not pulse";
    EXPECT_GT(Difference(Pic("word_open"), Pic("word")), 0.05f);
    // The flip starts on the closed face and ends nearer the open one.
    auto slot = SharedArt().Frames("slot_anim");
    // An assertion, because front() and back() below need a non-empty list.
    ASSERT_EQ(slot.size(), 6u);
    EXPECT_LT(Difference(DesignPixels(slot.front()), Pic("slot_closed")), 0.03f);
    // The last frame need not match the open face, only be closer to it than to the closed one.
    EXPECT_LT(Difference(DesignPixels(slot.back()), Pic("slot_open")),
              Difference(DesignPixels(slot.back()), Pic("slot_closed")));
}

TEST(Effects, AnimationsFadeOutWithoutVanishingEarly) {
    for (const char* base : {"fx_destroy", "fx_bomb_ring", "fx_lollipop_cross", "fx_firework_burst"}) {
        auto frames = SharedArt().Frames(base);
        ASSERT_EQ(frames.size(), 6u) << base;
        for (const auto& f : frames) EXPECT_GT(AlphaSum(DesignPixels(f)), 20.f) << f->name << " is empty";
        float peak = 0.f;
        for (const auto& f : frames) peak = std::max(peak, AlphaSum(DesignPixels(f)));
        // The peak may fall in any frame. If it is the last one, this fails, since a positive sum
        // is never below 0.6 of itself.
        EXPECT_LT(AlphaSum(DesignPixels(frames.back())), peak * 0.6f) << base << " does not fade";
    }
}
