#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/SdlDraw.h"

using namespace engine;

namespace {

constexpr int kW = 160, kH = 120;

// A software renderer on a surface of the window's format.
struct Target {
    explicit Target(bool retained, int width = kW, int height = kH) : w(width), h(height) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        draw = std::make_unique<SdlDraw>(renderer, retained);
    }
    ~Target() {
        draw.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    std::vector<uint32_t> Pixels() {
        SDL_RenderFlush(renderer);
        std::vector<uint32_t> out(size_t(w) * h);
        for (int y = 0; y < h; ++y)
            std::memcpy(&out[size_t(y) * w], static_cast<uint8_t*>(surface->pixels) + y * surface->pitch,
                        size_t(w) * 4);
        return out;
    }
    int w, h;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlDraw> draw;
};

// How many pixels two targets of one size differ in.
int Differing(Target& a, Target& b) {
    const std::vector<uint32_t> pa = a.Pixels(), pb = b.Pixels();
    int differ = 0;
    for (size_t i = 0; i < pa.size(); ++i) differ += pa[i] != pb[i];
    return differ;
}

// A picture cache's folder of its own, gone with the test whatever its end.
struct TempDir {
    explicit TempDir(const std::string& name)
        : path((std::filesystem::temp_directory_path() /
                ("lexidrop_" + name + "_" + std::to_string(SDL_GetPerformanceCounter())))
                   .string()) {}
    ~TempDir() { std::filesystem::remove_all(path); }
    operator const std::string&() const { return path; }
    std::string path;
};

// A picture with soft edges and a pattern, so that any misplaced or rescaled pixel shows.
Image Pattern(int w, int h, int seed) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = img.At(x, y);
            p[0] = uint8_t((x * 37 + seed * 11) & 255);
            p[1] = uint8_t((y * 53 + seed * 29) & 255);
            p[2] = uint8_t(((x ^ y) * 7 + seed) & 255);
            int edge = std::min({x, y, w - 1 - x, h - 1 - y});
            p[3] = uint8_t(std::min(255, 60 + edge * 40));
        }
    return img;
}

SpritePtr Painted(const std::string& name, int w, int h, int seed, int border = 0) {
    return MakePaintedSprite(
        name, w, h,
        [w, h, seed](const PaintRequest& r) {
            // The design pattern seen through the request's frame, point-sampled.
            Image full = Pattern(w, h, seed), out(r.width, r.height);
            for (int y = 0; y < r.height; ++y)
                for (int x = 0; x < r.width; ++x) {
                    int sx = int((float(x) + 0.5f - r.origin.x) / r.scale),
                        sy = int((float(y) + 0.5f - r.origin.y) / r.scale);
                    if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                    std::memcpy(out.At(x, y), full.At(sx, sy), 4);
                }
            return out;
        },
        100.f, border);
}

// The same picture with every pixel made opaque: a background that covers what is under it.
void MakeOpaque(Sprite& sprite) {
    sprite.paint = [soft = sprite.paint](const PaintRequest& r) {
        Image img = soft(r);
        for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
        return img;
    };
}

DrawCmd Cmd(SpritePtr sprite, Rect dest, Color tint = Color::White()) {
    DrawCmd c;
    c.sprite = std::move(sprite);
    c.dest = dest;
    c.tint = tint;
    return c;
}

// Frame f of a small scene in which something of every kind moves, turns, grows, fades,
// fills, appears, goes and changes places, over a still background.
DrawList Scene(int f) {
    static const SpritePtr back = MakeSprite("back", Pattern(kW, kH, 1));
    static const SpritePtr kept = MakeSprite("kept", Pattern(24, 24, 2));
    static const SpritePtr painted = Painted("painted", 32, 32, 3);
    static const SpritePtr sliced = Painted("sliced", 30, 30, 4, 8);
    static const SpritePtr wide = Painted("wide", 100, 60, 5);
    DrawList list;
    list.clearColor = {10, 20, 30, 255};
    list.cmds.push_back(Cmd(back, {0, 0, float(kW), float(kH)}));
    list.cmds.push_back(Cmd(wide, {-30.f, 20.f, 240.f, 144.f}));  // reaches past the screen: painted where seen
    DrawCmd box = Cmd(nullptr, {5.f + float(f % 7) * 3.3f, 40.f, 30.f, 20.f}, Color{200, 40, 40, 160});
    list.cmds.push_back(box);
    list.cmds.push_back(Cmd(kept, {70.f + float(f) * 1.5f, 10.f, 24.f, 24.f}));  // moves, exact
    float grow = 1.f + 0.15f * std::sin(float(f) * 0.9f);
    list.cmds.push_back(Cmd(painted, {20.f, 70.f, 32.f * grow, 32.f * grow}));  // a pulse
    DrawCmd turned = Cmd(kept, {110.f, 70.f, 24.f, 24.f});
    turned.rotation = float(f) * 17.f;
    list.cmds.push_back(turned);
    DrawCmd panel = Cmd(sliced, {60.f, 60.f, 40.f + float(f % 5) * 6.f, 36.f});
    panel.sliced = true;
    panel.sliceScale = 0.75f;
    list.cmds.push_back(panel);
    DrawCmd bar = Cmd(kept, {8.f, 100.f, 24.f, 24.f});
    bar.fill = FillMethod::Horizontal;
    bar.fillAmount = float(f % 6) / 5.f;
    list.cmds.push_back(bar);
    DrawCmd dial = Cmd(nullptr, {130.f, 5.f, 24.f, 24.f}, Color{40, 220, 90, 255});
    dial.fill = FillMethod::Radial360;
    dial.fillAmount = float(f % 8) / 8.f;
    list.cmds.push_back(dial);
    DrawCmd clipped = Cmd(painted, {40.f, 5.f, 32.f, 32.f}, Color{255, 255, 255, uint8_t(255 - f * 9)});
    clipped.clip = {44.f, 0.f, 20.f + float(f % 3) * 4.f, 30.f};
    list.cmds.push_back(clipped);
    if (f % 4 < 2) list.cmds.push_back(Cmd(kept, {95.f, 95.f, 24.f, 24.f}));  // comes and goes
    // Still pictures drawn scaled and turned, with a small box passing over each: a scaled
    // picture redrawn through part of a box would not meet its undrawn part.
    DrawCmd still = Cmd(kept, {58.f, 86.f, 26.f, 26.f});
    still.rotation = 30.f;
    list.cmds.push_back(still);
    list.cmds.push_back(Cmd(kept, {100.f, 20.f, 45.f, 17.f}));
    list.cmds.push_back(Cmd(nullptr, {50.f + float(f % 10) * 3.f, 92.f, 5.f, 5.f}, Color{250, 250, 250, 200}));
    list.cmds.push_back(Cmd(nullptr, {96.f + float(f % 10) * 4.f, 26.f, 5.f, 4.f}, Color{0, 0, 0, 220}));
    // Two overlapping pictures that swap places in the order now and then.
    DrawCmd a = Cmd(kept, {120.f, 40.f, 24.f, 24.f}, Color{255, 120, 120, 255});
    DrawCmd b = Cmd(kept, {130.f, 48.f, 24.f, 24.f}, Color{120, 120, 255, 255});
    if (f % 3 == 0) std::swap(a, b);
    list.cmds.push_back(a);
    list.cmds.push_back(b);
    return list;
}

}  // namespace

// The promise the redraw policy rests on: drawing only what changed onto the last frame gives,
// pixel for pixel, what drawing everything would.
TEST(DrawChanges, MatchDrawingEverythingPixelForPixel) {
    Target partial(true), whole(false);
    long long drawn = 0;
    for (int f = 0; f < 40; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        DrawList list = Scene(f);
        for (const SDL_Rect& r : partial.draw->DrawChanges(list)) drawn += (long long)r.w * r.h;
        whole.draw->Draw(list);
        ASSERT_EQ(Differing(partial, whole), 0);
    }
    EXPECT_LT(drawn, 40LL * kW * kH) << "and without drawing everything every frame";
}

TEST(DrawChanges, AStillFrameDrawsNothingAndAChangeDrawsItsOwnBoxes) {
    Target t(true);
    DrawList list = Scene(3);
    ASSERT_EQ(t.draw->DrawChanges(list).size(), 1u) << "the first frame is drawn whole";
    for (int i = 0; i < 30; ++i) t.draw->DrawChanges(list);  // pictures settle at their sizes
    EXPECT_TRUE(t.draw->DrawChanges(list).empty());
    list.cmds.push_back(Cmd(nullptr, {10.f, 10.f, 8.f, 6.f}, Color{255, 255, 0, 255}));
    auto boxes = t.draw->DrawChanges(list);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_LE(boxes[0].w * boxes[0].h, 12 * 12) << "a small new box redraws a small area";
    t.draw->Invalidate();
    boxes = t.draw->DrawChanges(list);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].w * boxes[0].h, kW * kH) << "a lost picture is drawn whole";
}

TEST(DrawChanges, PicturesArePaintedAtTheSizeShownAndSettleAfterAChange) {
    Target t(true);
    int paints = 0;
    auto sprite = MakePaintedSprite("counted", 40, 40, [&paints](const PaintRequest& r) {
        ++paints;
        return Image(r.width, r.height);
    });
    DrawList list;
    list.cmds.push_back(Cmd(sprite, {10.f, 10.f, 20.f, 20.f}));
    t.draw->DrawChanges(list);
    EXPECT_EQ(paints, 1) << "painted once, at 20 x 20";
    for (int i = 0; i < 20; ++i) t.draw->DrawChanges(list);
    EXPECT_EQ(paints, 1) << "and kept";
    list.cmds[0].dest = {10.f, 10.f, 15.f, 15.f};  // shown smaller for good: stands in, then painted
    for (int i = 0; i < 20; ++i) t.draw->DrawChanges(list);
    EXPECT_EQ(paints, 2);
    for (int s = 0; s < 10; ++s) {  // a growing pop-in paints a few sizes, not one a frame
        list.cmds[0].dest = {10.f, 10.f, 16.f + float(s) * 3.f, 16.f + float(s) * 3.f};
        t.draw->DrawChanges(list);
    }
    EXPECT_LE(paints, 2 + 5);
}

// A first screen shows at once with what could be painted in time; the pictures left out come
// on the frames after, until the frame is what drawing everything gives. From then on a new
// picture is painted when first drawn, as before.
TEST(DrawChanges, AFirstScreenOutOfTimeFillsInOverTheNextFrames) {
    Target partial(true), whole(false);
    partial.draw->PaintFirstScreenWithin(1e-9);  // room for one picture a frame
    auto paintedAt = [](int seed) { return Painted("late" + std::to_string(seed), 30, 30, seed); };
    const SpritePtr pictures[] = {paintedAt(11), paintedAt(12), paintedAt(13)};
    DrawList list;
    list.clearColor = {10, 20, 30, 255};
    for (int i = 0; i < 3; ++i) list.cmds.push_back(Cmd(pictures[i], {5.f + float(i) * 40.f, 20.f, 30.f, 30.f}));
    whole.draw->Draw(list);
    const std::vector<uint32_t> want = whole.Pixels();
    auto differing = [&] {
        std::vector<uint32_t> got = partial.Pixels();
        int n = 0;
        for (size_t i = 0; i < got.size(); ++i) n += got[i] != want[i];
        return n;
    };
    EXPECT_FALSE(partial.draw->DrawChanges(list).empty());
    EXPECT_EQ(partial.draw->deferredPaints(), 2u);
    EXPECT_GT(differing(), 0);
    EXPECT_FALSE(partial.draw->DrawChanges(list).empty()) << "the same list still draws what was left out";
    EXPECT_EQ(partial.draw->deferredPaints(), 1u);
    partial.draw->DrawChanges(list);
    EXPECT_EQ(partial.draw->deferredPaints(), 0u);
    EXPECT_EQ(differing(), 0);
    EXPECT_TRUE(partial.draw->DrawChanges(list).empty()) << "and then the screen is still";

    for (int i = 0; i < 3; ++i) list.cmds[size_t(i)].sprite = paintedAt(20 + i);
    whole.draw->Draw(list);
    const std::vector<uint32_t> next = whole.Pixels();
    partial.draw->DrawChanges(list);
    EXPECT_EQ(partial.draw->deferredPaints(), 0u) << "past the first screen nothing waits";
    EXPECT_EQ(partial.Pixels(), next);
}

// The still layer lets the large pictures under it go and reads them back from the picture
// cache when a change undoes it: the frames stay what drawing everything gives. An opaque one
// covering the screen goes before the layer is made, which reads it from the cache.
TEST(DrawChanges, PicturesLetGoUnderTheStillLayerComeBackFromTheCache) {
    for (const bool opaque : {false, true}) {
        SCOPED_TRACE(opaque ? "opaque background" : "soft-edged background");
        const TempDir dir("pictures");
        auto background = std::const_pointer_cast<Sprite>(Painted("sky", 100, 100, 6));
        if (opaque) {
            MakeOpaque(*background);
        }
        background->cacheKey = "test/sky";
        const int w = 420, h = 420;
        Target partial(true, w, h), whole(false, w, h);
        partial.draw->UsePictureCache(std::make_unique<PictureCache>(dir));
        const SpritePtr dot = MakeSprite("dot", Pattern(10, 10, 7));
        for (int f = 0; f < 120; ++f) {
            SCOPED_TRACE("frame " + std::to_string(f));
            DrawList list;
            list.clearColor = {0, 0, 0, 255};
            // The box above the background changes once, after a long while: the layer goes and
            // the background, unchanged, must be there again.
            list.cmds.push_back(Cmd(background, {0.f, 0.f, float(w), float(h)}));
            list.cmds.push_back(
                Cmd(nullptr, {20.f, 40.f, 60.f, 60.f}, f < 80 ? Color{0, 90, 200, 255} : Color{200, 90, 0, 255}));
            list.cmds.push_back(Cmd(dot, {float(f % 40) * 8.f, 200.f, 10.f, 10.f}));
            partial.draw->DrawChanges(list);
            whole.draw->Draw(list);
            if (f == 70) {
                EXPECT_GE(partial.draw->stillItems(), 2u) << "the background and the box stand still";
                EXPECT_LT(partial.draw->textureBytes(), size_t(w) * h * 4 * 2) << "the background's texture was let go";
            }
            ASSERT_EQ(Differing(partial, whole), 0);
        }
        EXPECT_EQ(partial.draw->cacheHits(), 1u) << "read back, not painted again";
        EXPECT_EQ(partial.draw->paintCount(), 2u) << "the background painted once and read back once";
    }
}

// A picture that takes turns with the one shown (a sky picked at random per visit) is painted
// into the picture cache on frames that change nothing, never on ones that show something new;
// a later start showing it reads back what painting it there would give.
TEST(DrawChanges, PicturesTakingTurnsArePaintedIntoTheCacheOnStillFrames) {
    const TempDir dir("turns");
    auto shown = std::const_pointer_cast<Sprite>(Painted("sky1", 100, 100, 6));
    auto other = std::const_pointer_cast<Sprite>(Painted("sky2", 100, 100, 9));
    shown->cacheKey = "test/sky1";
    other->cacheKey = "test/sky2";
    shown->takesTurnsWith = {other};
    other->takesTurnsWith = {shown};
    const int w = 420, h = 420;
    const Rect screen{0.f, 0.f, float(w), float(h)};
    const ShownSize whole{w, h};
    {
        Target first(true, w, h);
        first.draw->UsePictureCache(std::make_unique<PictureCache>(dir));
        for (int f = 0; f < 6; ++f) {
            DrawList list;
            list.cmds.push_back(Cmd(shown, screen));
            list.cmds.push_back(Cmd(nullptr, {float(f) * 10.f, 10.f, 20.f, 20.f}, Color{200, 0, 0, 255}));
            first.draw->DrawChanges(list);
        }
        EXPECT_EQ(first.draw->turnsToPaint(), 1u) << "frames that change paint no turn";
        EXPECT_FALSE(PictureCache(dir).Has(other->cacheKey, whole));
        DrawList still;
        still.cmds.push_back(Cmd(shown, screen));
        for (int f = 0; f < 20 && first.draw->turnsToPaint() > 0; ++f) first.draw->DrawChanges(still);
        EXPECT_EQ(first.draw->turnsToPaint(), 0u);
        EXPECT_TRUE(PictureCache(dir).Has(other->cacheKey, whole));
    }
    Target later(true, w, h), painted(false, w, h);
    later.draw->UsePictureCache(std::make_unique<PictureCache>(dir));
    DrawList list;
    list.cmds.push_back(Cmd(other, screen));
    later.draw->DrawChanges(list);
    painted.draw->Draw(list);
    EXPECT_EQ(later.draw->cacheHits(), 1u);
    later.draw->DrawChanges(list);
    EXPECT_EQ(later.draw->turnsToPaint(), 0u) << "the sky shown first is in the cache already";
    EXPECT_EQ(Differing(later, painted), 0);
}

// A layer that grows over a large picture settled late above it keeps what it already holds,
// the background whose texture it let go included.
TEST(DrawChanges, AStillLayerGrowsOverWhatItAlreadyHolds) {
    const TempDir dir("grow");
    auto background = std::const_pointer_cast<Sprite>(Painted("sky", 100, 100, 6));
    background->cacheKey = "test/sky";
    const SpritePtr card = MakeSprite("card", Pattern(40, 40, 3));
    const SpritePtr dot = MakeSprite("dot", Pattern(10, 10, 7));
    const int w = 420, h = 420;
    Target partial(true, w, h), whole(false, w, h);
    partial.draw->UsePictureCache(std::make_unique<PictureCache>(dir));
    size_t mostStill = 0;
    for (int f = 0; f < 240; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        DrawList list;
        list.clearColor = {0, 0, 0, 255};
        list.cmds.push_back(Cmd(background, {0.f, 0.f, float(w), float(h)}));
        list.cmds.push_back(Cmd(nullptr, {20.f, 40.f, 60.f, 60.f}, Color{0, 90, 200, 255}));
        if (f >= 50) list.cmds.push_back(Cmd(card, {100.f, 100.f, 200.f, 200.f}));  // comes late and stays
        list.cmds.push_back(Cmd(dot, {float(f % 40) * 8.f, 330.f, 10.f, 10.f}));
        partial.draw->DrawChanges(list);
        whole.draw->Draw(list);
        mostStill = std::max(mostStill, partial.draw->stillItems());
        ASSERT_EQ(Differing(partial, whole), 0);
    }
    EXPECT_EQ(mostStill, 3u) << "the layer grew over the card";
}

// A change above the backgrounds (a panel closing over them) undoes the layer: what lies below
// it becomes the new layer at once, its large pictures read back one at a time, so they are
// never all held as textures again; every frame stays what drawing everything gives.
TEST(DrawChanges, AnUndoneLayerIsMadeAgainBelowTheChange) {
    const TempDir dir("remake");
    auto far = std::const_pointer_cast<Sprite>(Painted("far", 100, 100, 6));
    MakeOpaque(*far);
    far->cacheKey = "test/far";
    auto mid = std::const_pointer_cast<Sprite>(Painted("mid", 100, 100, 8));
    mid->cacheKey = "test/mid";
    auto panel = std::const_pointer_cast<Sprite>(Painted("panel", 100, 100, 5));
    panel->cacheKey = "test/panel";
    const SpritePtr dot = MakeSprite("dot", Pattern(10, 10, 7));
    const int w = 420, h = 420;
    const size_t screenBytes = size_t(w) * h * 4;
    Target partial(true, w, h), whole(false, w, h);
    partial.draw->UsePictureCache(std::make_unique<PictureCache>(dir));
    for (int f = 0; f < 140; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        DrawList list;
        list.clearColor = {0, 0, 0, 255};
        list.cmds.push_back(Cmd(far, {0.f, 0.f, float(w), float(h)}));
        list.cmds.push_back(Cmd(mid, {-1.f, -1.f, float(w + 2), float(h + 2)}));
        if (f < 80) list.cmds.push_back(Cmd(panel, {60.f, 60.f, 300.f, 300.f}));  // goes after a while
        list.cmds.push_back(Cmd(dot, {float(f % 40) * 8.f, 380.f, 10.f, 10.f}));
        partial.draw->ResetTexturePeak();
        partial.draw->DrawChanges(list);
        whole.draw->Draw(list);
        if (f == 80) {
            // The far background is read into the new layer, the one over it blended onto it a
            // band at a time: neither is held whole beside the layer.
            EXPECT_LT(partial.draw->texturePeakBytes(), screenBytes * 2);
        }
        if (f == 4) {
            // A new screen's backgrounds are not held as textures through its first frames.
            EXPECT_EQ(partial.draw->stillItems(), 3u);
            EXPECT_LT(partial.draw->textureBytes(), screenBytes * 2);
        }
        if (f == 79) {
            EXPECT_EQ(partial.draw->stillItems(), 3u);
        }
        if (f >= 80) {
            EXPECT_EQ(partial.draw->stillItems(), 2u) << "the backgrounds stand still at once";
            EXPECT_LT(partial.draw->textureBytes(), screenBytes * 2) << "the layer alone holds them";
        }
        ASSERT_EQ(Differing(partial, whole), 0);
    }
}

// A large picture that popped in and settled is held at its own size alone from the frame it
// is painted for it: the size that stood in for it while it grew is not kept beside it.
TEST(DrawChanges, APictureThatSettlesKeepsNoStandInBesideIt) {
    Target t(true, 500, 500);
    const SpritePtr panel = Painted("panel", 100, 100, 4);
    const size_t settled = size_t(420) * 420 * 4;
    DrawList list;
    for (int f = 0; f < 40; ++f) {
        const float side = f < 10 ? 380.f + float(f) * 4.f : 420.f;  // grows past its size, then rests
        list.cmds.assign(1, Cmd(panel, {10.f, 10.f, side, side}));
        t.draw->DrawChanges(list);
        if (t.draw->paintCount() == 2) {
            EXPECT_EQ(t.draw->textureBytes(), settled) << "frame " << f;
        }
    }
    EXPECT_EQ(t.draw->paintCount(), 2u) << "painted when it came and when it settled";
}
