/*
 * Draws short command lists and compares the pixels, or the file bytes, with what each command
 * should leave. Most tests go through Shot, which has a HeadlessPlatform write a PNG, loads it
 * back and removes it, so the PNG round trip is covered as well. Cases supplies a table of single
 * commands with probe points, and the other tests build lists for order, repeatability, bad input
 * and slicing. The texture test drives SdlDraw directly on a software renderer, because it needs
 * the same drawer to live across several frames.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/ImageIO.h"
#include "engine/render/SdlDraw.h"
#include "engine/render/Text.h"

using namespace engine;

namespace {

// Opaque, so a pixel that nothing touched reads back as 0,0,0,255 and can be probed like any other
// colour.
constexpr Color kClear{0, 0, 0, 255};
constexpr Color kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

// Unique per process: ctest runs the cases side by side.
std::string TempPath(const std::string& name) {
    // The counter is read at each call, so callers keep the returned string to open and remove the
    // same file.
    return (std::filesystem::temp_directory_path() /
            ("lexidrop_platform_" + std::to_string(SDL_GetPerformanceCounter()) + "_" + name))
        .string();
}

Image Solid(int w, int h, Color c) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = img.At(x, y);
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return img;
}

// The upper bounds are excluded: 4, 4, 8, 8 fills pixels 4 to 7 on both axes. Nothing is clamped
// here, so the ranges must lie inside the image.
void Paint(Image& img, int x0, int y0, int x1, int y1, Color c) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            uint8_t* p = img.At(x, y);
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
}

// 12x12 with a 4 px border: red corners, green edges, blue middle.
SpritePtr Panel() {
    Image img = Solid(12, 12, kGreen);
    Paint(img, 4, 4, 8, 8, kBlue);
    // The corner blocks cover 0 to 3 and 8 to 11, which leaves a green strip 4 px long between
    // them on each side.
    for (int cy : {0, 8})
        for (int cx : {0, 8}) Paint(img, cx, cy, cx + 4, cy + 4, kRed);
    return MakeSlicedSprite("panel", std::move(img), 4);
}

// Left half red, right half blue.
SpritePtr Halves() {
    Image img = Solid(16, 16, kRed);
    Paint(img, 8, 0, 16, 16, kBlue);
    return MakeSprite("halves", std::move(img));
}

// Top half red, bottom half blue.
SpritePtr TopBottom() {
    Image img = Solid(16, 16, kRed);
    Paint(img, 0, 8, 16, 16, kBlue);
    return MakeSprite("topbottom", std::move(img));
}

// Each call makes a sprite of its own; the texture test counts on that to get two textures from
// two calls.
SpritePtr White() { return MakeSprite("white", Solid(8, 8, kWhite)); }

// Returns an empty image when the PNG cannot be loaded, so check the width before probing pixels.
Image Shot(const DrawList& list, int w = 64, int h = 64, const std::string& name = "shot.png") {
    HeadlessPlatform platform(w, h);
    std::string path = TempPath(name);
    // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
    EXPECT_TRUE(platform.Screenshot(list, path));
    auto img = LoadPng(path);
    std::filesystem::remove(path);
    return img ? *img : Image{};
}

struct Probe {
    int x, y;
    Color expected;
};

// One command drawn alone over kClear, with the points that tell a right result from a wrong one.
struct DrawCase {
    const char* name;
    DrawCmd cmd;
    std::vector<Probe> probes;
};

// A null sprite stands for a flat box in the tint colour. Whatever is not set here keeps DrawCmd's
// defaults, and the cases change only the fields they test.
DrawCmd Cmd(SpritePtr sprite, Rect dest) {
    DrawCmd c;
    c.sprite = std::move(sprite);
    c.dest = dest;
    return c;
}

// Probes sit a pixel or more away from the expected edges, so rounding or smoothing at an edge
// does not decide a case.
std::vector<DrawCase> Cases() {
    std::vector<DrawCase> cases;
    {
        DrawCmd c = Cmd(nullptr, {10, 10, 20, 20});
        c.tint = kRed;
        cases.push_back({"flat box", c, {{20, 20, kRed}, {11, 11, kRed}, {5, 5, kClear}, {40, 20, kClear}}});
    }
    {
        DrawCmd c = Cmd(White(), {0, 0, 32, 32});
        c.tint = kGreen;
        DrawCmd half = Cmd(White(), {32, 0, 32, 32});
        // Blue at alpha 128 over black gives 255 x 128 / 255 = 128, while the target itself stays
        // opaque.
        half.tint = Color{0, 0, 255, 128};
        cases.push_back({"tinted sprite", c, {{16, 16, kGreen}, {48, 16, kClear}}});
        cases.push_back({"half-transparent tint blends over the clear colour", half, {{48, 16, {0, 0, 128, 255}}}});
    }
    {
        // Stretched five times; the corners must keep their 4 px and the edges stay green.
        DrawCmd c = Cmd(Panel(), {2, 2, 60, 60});
        // The box spans 2 to 62, so the corners cover 2 to 6 and 58 to 62. A plain stretch would
        // make them 20 px wide and turn (10, 10) red instead of blue.
        c.sliced = true;
        cases.push_back({"nine-slice",
                         c,
                         {{3, 3, kRed},
                          {5, 5, kRed},
                          {60, 3, kRed},
                          {3, 60, kRed},
                          {60, 60, kRed},
                          {32, 3, kGreen},
                          {3, 32, kGreen},
                          {60, 32, kGreen},
                          {32, 60, kGreen},
                          {10, 10, kBlue},
                          {32, 32, kBlue}}});
        DrawCmd big = c;
        // The corners now reach from 2 to 10 and from 54 to 62, so (8, 8) and (56, 56) are red
        // where the unscaled border would show blue.
        big.sliceScale = 2.f;  // corners 8 px on screen
        cases.push_back(
            {"nine-slice at twice the border", big, {{8, 8, kRed}, {56, 56, kRed}, {32, 4, kGreen}, {32, 32, kBlue}}});
    }
    {
        DrawCmd c = Cmd(White(), {0, 0, 64, 64});
        c.fill = FillMethod::Horizontal;
        // Half of 64 puts the edge at x = 32; the probes at 29 and 35 stand on either side of it.
        c.fillAmount = 0.5f;
        cases.push_back({"horizontal fill from the left",
                         c,
                         {{2, 32, kWhite}, {29, 32, kWhite}, {35, 32, kClear}, {62, 32, kClear}}});
        DrawCmd flat = c;
        flat.sprite = nullptr;
        flat.tint = kRed;
        cases.push_back({"flat bar fills the same way", flat, {{29, 32, kRed}, {35, 32, kClear}}});
    }
    {
        // The source is cropped, not squeezed: the visible part is the picture's bottom (blue).
        DrawCmd c = Cmd(TopBottom(), {0, 0, 64, 64});
        c.fill = FillMethod::Vertical;
        // A quarter of 64 is 16 rows, 48 to 63. Row 50 tells cropping from squeezing: the whole
        // picture squeezed into this strip would show its red top there.
        c.fillAmount = 0.25f;
        cases.push_back({"vertical fill from the bottom",
                         c,
                         {{32, 62, kBlue}, {32, 50, kBlue}, {32, 45, kClear}, {32, 10, kClear}}});
    }
    {
        DrawCmd c = Cmd(White(), {0, 0, 64, 64});
        c.fill = FillMethod::Radial360;
        // The sweep starts at twelve o'clock and runs clockwise around (32, 32). The probes (28,
        // 4) and (60, 36) lie just outside its two straight edges.
        c.fillAmount = 0.25f;
        cases.push_back({"radial quarter is the top-right quadrant",
                         c,
                         {{40, 8, kWhite},
                          {56, 24, kWhite},
                          {48, 16, kWhite},
                          {16, 16, kClear},
                          {16, 48, kClear},
                          {48, 48, kClear},
                          {28, 4, kClear},
                          {60, 36, kClear}}});
        DrawCmd three = c;
        three.fillAmount = 0.75f;
        three.sprite = nullptr;
        three.tint = kGreen;
        cases.push_back({"radial three quarters leaves the top-left",
                         three,
                         {{48, 16, kGreen}, {48, 48, kGreen}, {16, 48, kGreen}, {16, 16, kClear}}});
    }
    {
        DrawCmd c = Cmd(nullptr, {0, 0, 64, 64});
        c.tint = kBlue;
        // Position and size, so x from 8 to 32 stays visible; the probes at 4 and 34 are inside
        // the box but outside the clip.
        c.clip = {8, 0, 24, 64};
        cases.push_back({"clip rect", c, {{4, 32, kClear}, {10, 32, kBlue}, {30, 32, kBlue}, {34, 32, kClear}}});
    }
    {
        DrawCmd c = Cmd(Halves(), {0, 0, 64, 64});
        c.flipX = true;
        cases.push_back({"flipX mirrors", c, {{8, 32, kBlue}, {56, 32, kRed}}});
    }
    {
        // A quarter turn counter-clockwise carries the picture's top to the left.
        DrawCmd c = Cmd(TopBottom(), {0, 0, 64, 64});
        // Positive angles turn the opposite way from those of SDL_RenderCopyEx, which run
        // clockwise, so a lost sign change would swap the two probes.
        c.rotation = 90.f;
        cases.push_back({"rotation turns counter-clockwise", c, {{8, 32, kRed}, {56, 32, kBlue}}});
    }
    return cases;
}

// The bytes are promoted to int before subtracting, so a difference may go negative without
// wrapping. Alpha counts like the colours, and a difference equal to the tolerance passes.
bool Near(const uint8_t* p, Color c, int tolerance) {
    return std::abs(p[0] - c.r) <= tolerance && std::abs(p[1] - c.g) <= tolerance &&
           std::abs(p[2] - c.b) <= tolerance && std::abs(p[3] - c.a) <= tolerance;
}

// Turns the channels into decimal text; a uint8_t streamed directly would print as a character.
std::string Describe(const uint8_t* p) {
    return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]) + "," + std::to_string(p[3]);
}

}  // namespace

TEST(SdlDraw, DrawsEachKindOfCommandWhereItBelongs) {
    for (const auto& c : Cases()) {
        SCOPED_TRACE(c.name);
        DrawList list;
        list.clearColor = kClear;
        list.cmds.push_back(c.cmd);
        Image img = Shot(list);
        // Stops before At reads from an empty image when the screenshot failed.
        ASSERT_EQ(img.width, 64);
        for (const auto& p : c.probes)
            EXPECT_TRUE(Near(img.At(p.x, p.y), p.expected, 3))
                << "at " << p.x << "," << p.y << " got " << Describe(img.At(p.x, p.y));
    }
}

// Both colours are opaque, so no blending is involved and the match can be exact. The upper box
// covers 16 to 48, which leaves (4, 4) to the lower one.
TEST(SdlDraw, LaterCommandsDrawOverEarlierOnes) {
    DrawList list;
    list.clearColor = kClear;
    DrawCmd under = Cmd(nullptr, {0, 0, 64, 64});
    under.tint = kRed;
    DrawCmd over = Cmd(White(), {16, 16, 32, 32});
    over.tint = kGreen;
    list.cmds = {under, over};
    Image img = Shot(list);
    EXPECT_TRUE(Near(img.At(4, 4), kRed, 0));
    EXPECT_TRUE(Near(img.At(32, 32), kGreen, 0));
}

TEST(SdlDraw, ScreenshotsAreTheSameBytesRunAfterRun) {
    // Has to come before the Render call below; Shutdown at the end pairs with it.
    ASSERT_TRUE(TextRenderer::Init(""));
    DrawList list;
    DrawCmd gem = Cmd(Panel(), {20, 30, 200, 120});
    gem.sliced = true;
    gem.rotation = 17.f;
    gem.tint = Color{200, 180, 255, 230};
    DrawCmd dial = Cmd(Halves(), {60, 200, 150, 150});
    dial.fill = FillMethod::Radial360;
    dial.fillAmount = 0.6f;
    DrawCmd word = Cmd(TextRenderer::Render({"ÇĞİÖŞÜ çğıöşü", 30}), {10, 400, 250, 40});
    list.cmds = {gem, dial, word};

    // Each run builds a new platform, so the second picture cannot profit from anything the first
    // drawer kept.
    auto bytes = [&](const std::string& name) {
        HeadlessPlatform platform(270, 480);
        std::string path = TempPath(name);
        EXPECT_TRUE(platform.Screenshot(list, path));
        std::ifstream in(path, std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        std::vector<char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::filesystem::remove(path);
        return data;
    };
    auto first = bytes("first.png");
    auto second = bytes("second.png");
    // Two empty files would compare equal, so the size is checked first.
    EXPECT_GT(first.size(), 100u);
    EXPECT_EQ(first, second);
    TextRenderer::Shutdown();
}

TEST(SdlDraw, TexturesOfDeadPicturesAreFreed) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        // The inner scope destroys the drawer, and with it the textures it holds, before the
        // renderer they belong to.
        SdlDraw draw(renderer);
        SpritePtr kept = White();
        DrawList list;
        // The second picture is owned by the list alone on the test's side, while kept outlives
        // the clear below.
        list.cmds = {Cmd(kept, {0, 0, 8, 8}), Cmd(White(), {8, 8, 8, 8})};
        draw.Draw(list);
        draw.Draw(list);  // the same pictures again: no new textures
        EXPECT_EQ(draw.cachedTextures(), 2u);
        list.cmds.clear();  // drops the list's hold on the second picture
        draw.Draw(list);    // and a frame without it drops the drawer's
        EXPECT_EQ(draw.cachedTextures(), 1u) << "gone at the end of that frame, with no sweep";
        // A sweep must not take the texture of kept: its sprite is still alive, although the last
        // frame did not draw it.
        draw.SweepDeadTextures();
        EXPECT_EQ(draw.cachedTextures(), 1u);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

// Puts four commands that can show nothing into one list: an empty picture, a negative width, a
// clip 0.2 px wide and a fill below zero. The frame must still be written and stay at the clear
// colour.
TEST(SdlDraw, BadCommandsAreSkippedNotFatal) {
    Log::SetEcho(false);
    auto broken = std::make_shared<Sprite>();
    broken->image = std::make_shared<const Image>();  // 0x0
    DrawList list;
    list.clearColor = kClear;
    DrawCmd negative = Cmd(nullptr, {10, 10, -5, 20});
    negative.tint = kRed;
    DrawCmd emptyClip = Cmd(nullptr, {0, 0, 64, 64});
    emptyClip.tint = kRed;
    emptyClip.clip = {10, 10, 0.2f, 30};
    DrawCmd nanFill = Cmd(White(), {0, 0, 64, 64});
    nanFill.fill = FillMethod::Radial360;
    nanFill.fillAmount = -3.f;
    list.cmds = {Cmd(broken, {0, 0, 64, 64}), negative, emptyClip, nanFill};
    Image img = Shot(list);
    // Switched back before the ASSERT, which would leave the test early and keep the echo off for
    // later tests.
    Log::SetEcho(true);
    ASSERT_EQ(img.width, 64);
    EXPECT_TRUE(Near(img.At(12, 12), kClear, 0));
    EXPECT_TRUE(Near(img.At(32, 32), kClear, 0));
}

// A pill sliced at half its height has no middle row to stretch: its top and bottom halves
// meet in the middle of a taller box rather than smearing one row of texels between them.
TEST(SdlDraw, BordersWithNoMiddleMeetInsteadOfSmearing) {
    Image img = Solid(8, 8, kRed);
    Paint(img, 0, 4, 8, 8, kBlue);  // top half red, bottom half blue
    SpritePtr pill = MakeSlicedSprite("pill", std::move(img), 4);
    DrawList list;
    list.clearColor = kClear;
    // The two 4 px borders use up all 8 rows of the picture. In a box 40 high the halves meet at
    // row 20, so rows 12 and 28, both beyond a 4 px border, must differ in colour; one repeated
    // row would make them the same.
    DrawCmd cmd = Cmd(pill, {0, 0, 8, 40});
    cmd.sliced = true;
    list.cmds = {cmd};
    Image shot = Shot(list);
    EXPECT_TRUE(Near(shot.At(4, 12), kRed, 0));
    EXPECT_TRUE(Near(shot.At(4, 28), kBlue, 0));
}
