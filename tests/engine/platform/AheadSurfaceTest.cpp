#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/platform/AheadSurface.h"
#include "engine/render/SdlDraw.h"

using namespace engine;

namespace {

constexpr int kW = 90, kH = 70;

Image Pattern(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = img.At(x, y);
            p[0] = uint8_t(x * 37);
            p[1] = uint8_t(y * 53);
            p[2] = uint8_t((x ^ y) * 7);
            p[3] = uint8_t(120 + (x + y) % 136);
        }
    return img;
}

// A background and a picture and a box that move from frame to frame.
DrawList Frame(int f) {
    static const SpritePtr back = MakeSprite("back", Pattern(kW, kH));
    static const SpritePtr gem = MakeSprite("gem", Pattern(20, 20));
    DrawList list;
    list.clearColor = {10, 20, 30, 255};
    DrawCmd c;
    c.sprite = back;
    c.dest = {0, 0, float(kW), float(kH)};
    list.cmds.push_back(c);
    c.sprite = gem;
    c.dest = {5.f + float(f) * 7.f, 30.f, 20.f, 20.f};
    list.cmds.push_back(c);
    DrawCmd box;
    box.dest = {60.f, 4.f + float(f) * 5.f, 12.f, 9.f};
    box.tint = {200, 40, 40, 160};
    list.cmds.push_back(box);
    return list;
}

std::vector<uint32_t> Rows(SDL_Surface* s) {
    std::vector<uint32_t> out(size_t(s->w) * size_t(s->h));
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&out[size_t(y) * s->w], static_cast<uint8_t*>(s->pixels) + y * s->pitch, size_t(s->w) * 4);
    return out;
}

// The frame drawn whole on a surface of the window's kind.
std::vector<uint32_t> Reference(const DrawList& list) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, AheadSurface::kFormat);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    std::vector<uint32_t> out;
    {
        SdlDraw draw(r);
        draw.Draw(list);
        SDL_RenderFlush(r);
        out = Rows(s);
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(s);
    return out;
}

}  // namespace

// The first frame drawn before the window is there lands in the window's surface whole, and the
// frames after it are drawn straight into that surface, changed boxes only, as on the window.
TEST(AheadSurface, MovesItsFrameIntoTheWindowsSurfaceAndDrawsOnThere) {
    SDL_Surface* shown = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, AheadSurface::kFormat);
    ASSERT_TRUE(shown);
    SDL_FillRect(shown, nullptr, 0);
    {
        AheadSurface ahead(kW, kH);
        ASSERT_TRUE(ahead.renderer());
        SdlDraw draw(ahead.renderer(), true);
        draw.DrawChanges(Frame(0));
        ASSERT_TRUE(ahead.MoveInto(shown));
        EXPECT_TRUE(ahead.moved());
        EXPECT_EQ(Rows(shown), Reference(Frame(0)));
        for (int f = 1; f <= 3; ++f) {
            ASSERT_FALSE(draw.DrawChanges(Frame(f)).empty());
            SDL_RenderFlush(ahead.renderer());
            EXPECT_EQ(Rows(shown), Reference(Frame(f))) << "frame " << f;
        }
    }
    SDL_FreeSurface(shown);  // still whole: the window's pixels were never the ahead surface's to free
}

// A frame as wide as the window and a little under a hundred rows spans several of the bands
// the move copies and hands back, the last one short: every row arrives, the last band's too.
TEST(AheadSurface, MovesAFrameOfManyBandsWhole) {
    constexpr int w = 540, h = 97;
    const SpritePtr back = MakeSprite("wide", Pattern(w, h));
    DrawList list;
    DrawCmd c;
    c.sprite = back;
    c.dest = {0, 0, float(w), float(h)};
    list.cmds.push_back(c);
    SDL_Surface* shown = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, AheadSurface::kFormat);
    ASSERT_TRUE(shown);
    SDL_FillRect(shown, nullptr, 0);
    SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, AheadSurface::kFormat);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(whole);
    {
        SdlDraw draw(r);
        draw.Draw(list);
        SDL_RenderFlush(r);
    }
    {
        AheadSurface ahead(w, h);
        ASSERT_TRUE(ahead.renderer());
        SdlDraw draw(ahead.renderer(), true);
        draw.DrawChanges(list);
        ASSERT_TRUE(ahead.MoveInto(shown));
        EXPECT_EQ(Rows(shown), Rows(whole));
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(whole);
    SDL_FreeSurface(shown);
}

// A window's surface laid out otherwise than guessed is left alone, and the drawing stays on
// pixels of its own (the window then gets a drawing of its own).
TEST(AheadSurface, RefusesASurfaceLaidOutOtherwise) {
    struct Case {
        const char* what;
        int w, h, pitch;
        Uint32 format;
    };
    const Case cases[] = {
        {"another format", kW, kH, kW * 4, SDL_PIXELFORMAT_ARGB8888},
        {"wider", kW + 2, kH, (kW + 2) * 4, AheadSurface::kFormat},
        {"shorter", kW, kH - 1, kW * 4, AheadSurface::kFormat},
        {"padded rows", kW, kH, kW * 4 + 64, AheadSurface::kFormat},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> pixels(size_t(c.pitch / 4) * size_t(c.h), 0x123456u);
        SDL_Surface* shown = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), c.w, c.h, 32, c.pitch, c.format);
        ASSERT_TRUE(shown) << c.what;
        AheadSurface ahead(kW, kH);
        {
            SdlDraw draw(ahead.renderer(), true);
            draw.DrawChanges(Frame(0));
            EXPECT_FALSE(ahead.MoveInto(shown)) << c.what;
            EXPECT_FALSE(ahead.moved()) << c.what;
            EXPECT_EQ(pixels[0], 0x123456u) << c.what;
            draw.DrawChanges(Frame(1));  // still drawing on its own pixels
        }
        SDL_FreeSurface(shown);
    }
    EXPECT_FALSE(AheadSurface(kW, kH).MoveInto(nullptr));
    EXPECT_FALSE(AheadSurface(0, kH).renderer());
}
