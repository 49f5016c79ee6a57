#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/SdlDraw.h"
#include "engine/render/ShownSize.h"
#include "engine/render/SoftwareCanvas.h"

using namespace engine;

// Nine-sliced pictures painted at the size they are shown at must land exactly where drawing
// the design-size picture in nine pieces put them: corners at the slice scale, squeezed in a
// box smaller than its borders, meeting in the middle for a picture that is all border.

namespace {

// Every design pixel says where it is: red the design x, green the design y (0..255 across the
// picture), so any piece stretched or placed wrongly shows as a wrong colour.
SpritePtr Graded(const std::string& name, int w, int h, int border) {
    return MakePaintedSprite(
        name, w, h,
        [w, h](const PaintRequest& r) {
            Image out(r.width, r.height);
            for (int y = 0; y < r.height; ++y)
                for (int x = 0; x < r.width; ++x) {
                    float u = (float(x) + 0.5f - r.origin.x) / r.scale, v = (float(y) + 0.5f - r.origin.y) / r.scale;
                    uint8_t* p = out.At(x, y);
                    p[0] = uint8_t(std::lround(std::clamp(u / float(w), 0.f, 1.f) * 255.f));
                    p[1] = uint8_t(std::lround(std::clamp(v / float(h), 0.f, 1.f) * 255.f));
                    p[2] = 128;
                    p[3] = 255;
                }
            return out;
        },
        100.f, border);
}

// The design point that box pixel centre `at` shows along one axis, as the renderer that drew
// every sliced picture from its design-size pixels in nine pieces laid it out: corners `scale`
// box pixels a design pixel, shrunk together when the box is smaller than both borders, and
// meeting in the box's middle when the borders leave the picture no middle.
float OldDesignPoint(float at, float boxStart, float boxSize, float lo, float hi, float size, float scale) {
    float dlo = lo * scale, dhi = hi * scale;
    if (dlo + dhi > boxSize) {
        float k = boxSize / (dlo + dhi);
        dlo *= k;
        dhi *= k;
    }
    if (lo + hi >= size) {
        dlo = boxSize * lo / (lo + hi);
        dhi = boxSize - dlo;
    }
    const float d[4] = {std::round(boxStart), std::round(boxStart + dlo), std::round(boxStart + boxSize - dhi),
                        std::round(boxStart + boxSize)};
    const float s[4] = {0.f, lo, size - hi, size};
    for (int i = 0; i < 3; ++i)
        if (at < d[i + 1] || i == 2) return s[i] + (at - d[i]) * (s[i + 1] - s[i]) / std::max(d[i + 1] - d[i], 1e-6f);
    return size;
}

struct SliceCase {
    const char* what;
    int w, h, border;  // the design picture
    Rect box;          // on screen
    float scale;
};

// Most levels any pixel's colour may stray from where the old layout put its design point:
// resampling blurs by a pixel or so, a whole piece in the wrong place strays by far more.
constexpr int kTolerance = 14;

// How many pixels of the case's box (only those inside `clip`, if given) stray from the old
// layout, seen through `at(x, y, r, g)` giving the red and green a pixel on screen has.
template <typename At>
int Strays(const SliceCase& c, At at, std::string& first, const Rect* clip = nullptr) {
    int strays = 0;
    const float W = float(c.w), H = float(c.h), b = float(c.border);
    const int x0 = int(std::lround(c.box.x)), y0 = int(std::lround(c.box.y));
    const int x1 = int(std::lround(c.box.x + c.box.w)), y1 = int(std::lround(c.box.y + c.box.h));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            if (clip && (float(x) < clip->x || float(x) >= clip->x + clip->w || float(y) < clip->y ||
                         float(y) >= clip->y + clip->h))
                continue;
            float u = OldDesignPoint(float(x) + 0.5f, c.box.x, c.box.w, b, b, W, c.scale);
            float v = OldDesignPoint(float(y) + 0.5f, c.box.y, c.box.h, b, b, H, c.scale);
            int wantR = int(std::lround(std::clamp(u / W, 0.f, 1.f) * 255.f));
            int wantG = int(std::lround(std::clamp(v / H, 0.f, 1.f) * 255.f));
            int r = 0, g = 0;
            at(x, y, r, g);
            if (std::abs(r - wantR) > kTolerance || std::abs(g - wantG) > kTolerance) {
                if (strays++ == 0)
                    first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " + std::to_string(r) + "/" +
                            std::to_string(g) + ", wanted " + std::to_string(wantR) + "/" + std::to_string(wantG);
            }
        }
    return strays;
}

const SliceCase kCases[] = {
    {"a box larger than its borders", 100, 60, 20, {0, 0, 200, 90}, 1.5f},
    {"a box smaller than its borders", 100, 60, 20, {0, 0, 60, 30}, 1.f},
    {"a small box at a small scale", 100, 60, 20, {0, 0, 33, 14}, 0.3f},
    {"a pill sliced at half its height", 100, 40, 20, {0, 0, 260, 90}, 1.f},
    // Painted 53 px wide, whose borders come to a hair under 53 px in float: all border still.
    {"a picture all border at a scale that rounds", 100, 100, 50, {0, 0, 80, 80}, 0.53f},
};

// A software renderer on a surface of the window's format.
struct Target {
    Target(int width, int height) : w(width), h(height) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        draw = std::make_unique<SdlDraw>(renderer);
    }
    ~Target() {
        draw.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    uint32_t At(int x, int y) const {
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch)[x];
    }
    int w, h;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlDraw> draw;
};

DrawCmd SlicedCmd(SpritePtr sprite, Rect dest, float scale) {
    DrawCmd c;
    c.sprite = std::move(sprite);
    c.dest = dest;
    c.sliced = true;
    c.sliceScale = scale;
    return c;
}

}  // namespace

TEST(SlicedDraw, APicturePaintedForItsBoxIsLaidOutAsTheNinePiecesWere) {
    for (const SliceCase& c : kCases) {
        SpritePtr s = Graded("graded", c.w, c.h, c.border);
        Image box = PaintShown(*s, ShownSize{int(c.box.w), int(c.box.h), c.scale});
        ASSERT_EQ(box.width, int(c.box.w)) << c.what;
        ASSERT_EQ(box.height, int(c.box.h)) << c.what;
        std::string first;
        int strays = Strays(
            c,
            [&](int x, int y, int& r, int& g) {
                r = box.At(x, y)[0];
                g = box.At(x, y)[1];
            },
            first);
        EXPECT_EQ(strays, 0) << c.what << ": first " << first;
    }
}

TEST(SlicedDraw, OnePictureAtSeveralSizesInAFrameKeepsItsCornersAtEach) {
    // A panel, a smaller card, a button and a card half scrolled out of its list, all one
    // picture: whichever is painted first stands in for the others until they settle, and
    // must be cut again into their pieces, not stretched whole.
    SpritePtr s = Graded("card", 100, 60, 20);
    SpritePtr pill = Graded("pill", 100, 40, 20);
    const SliceCase cases[] = {
        {"the panel", 100, 60, 20, {10.f, 10.f, 300.f, 200.f}, 2.f},
        {"a card", 100, 60, 20, {20.4f, 30.f, 120.f, 50.f}, 1.f},
        {"a button", 100, 60, 20, {150.f, 40.6f, 61.f, 33.f}, 0.8f},
        {"a long pill", 100, 40, 20, {20.f, 230.f, 280.f, 60.f}, 1.5f},
        {"a short pill", 100, 40, 20, {40.f, 300.f, 90.f, 24.f}, 0.6f},
    };
    const Rect listClip{0.f, 120.f, 320.f, 60.f};
    const SliceCase scrolled{"a card half out of its list", 100, 60, 20, {30.f, 150.f, 200.f, 70.f}, 1.f};
    Target t(320, 340);
    DrawList list;
    list.clearColor = {0, 0, 0, 255};
    for (const SliceCase& c : cases) list.cmds.push_back(SlicedCmd(c.h == 40 ? pill : s, c.box, c.scale));
    DrawCmd inList = SlicedCmd(s, scrolled.box, scrolled.scale);
    inList.clip = listClip;
    list.cmds.push_back(inList);
    t.draw->Draw(list);
    SDL_RenderFlush(t.renderer);

    auto screen = [&](int x, int y, int& r, int& g) {
        uint32_t p = t.At(x, y);
        r = int(p >> 16 & 255);
        g = int(p >> 8 & 255);
    };
    // The panel is drawn first, so later boxes overlapping it are checked where they lie on top.
    for (size_t i = 1; i < std::size(cases); ++i) {
        std::string first;
        EXPECT_EQ(Strays(cases[i], screen, first), 0) << cases[i].what << ": first " << first;
    }
    std::string first;
    int strays = Strays(scrolled, screen, first, &listClip);
    EXPECT_EQ(strays, 0) << scrolled.what << ": first " << first;
    EXPECT_EQ(t.At(100, 215) & 0xffffff, 0u) << "nothing drawn below the list's crop, past the panel";
}

TEST(SlicedDraw, AScreenshotShowsEveryPictureAsASettledScreenShowsIt) {
    // A screenshot is one frame on a canvas kept between shots: a picture painted for another
    // shot's box must not stand in for this one's.
    SpritePtr s = Graded("card", 100, 60, 20);
    DrawList big, small;
    big.cmds.push_back(SlicedCmd(s, {5.f, 5.f, 180.f, 110.f}, 1.5f));
    small.cmds.push_back(SlicedCmd(s, {20.f, 30.f, 90.f, 40.f}, 0.7f));
    SoftwareCanvas kept(200, 120), fresh(200, 120);
    ASSERT_TRUE(kept.ok() && fresh.ok());
    kept.Draw(big);
    kept.Draw(small);
    fresh.Draw(small);
    Image a = kept.ToImage(), b = fresh.ToImage();
    ASSERT_EQ(a.rgba.size(), b.rgba.size());
    EXPECT_EQ(std::memcmp(a.rgba.data(), b.rgba.data(), a.rgba.size()), 0)
        << "the second shot is the same picture as the shot taken alone";
}

TEST(SlicedDraw, OnePictureAtSeveralSizesSettlesAtEach) {
    // Each size is painted for itself once it has stayed a while, and then an unchanged screen
    // draws nothing: sizes waiting side by side must not keep resetting one another's wait.
    SpritePtr s = Graded("card", 100, 60, 20);
    DrawList list;
    list.cmds.push_back(SlicedCmd(s, {10.f, 10.f, 300.f, 200.f}, 2.f));
    list.cmds.push_back(SlicedCmd(s, {20.f, 30.f, 120.f, 50.f}, 1.f));
    list.cmds.push_back(SlicedCmd(s, {150.f, 40.f, 61.f, 33.f}, 0.8f));
    Target t(320, 240);
    t.draw = std::make_unique<SdlDraw>(t.renderer, true);
    size_t drawn = 1;
    for (int frame = 0; frame < 40; ++frame) drawn = t.draw->DrawChanges(list).size();
    EXPECT_EQ(drawn, 0u) << "the screen still changes after 40 frames";
    EXPECT_EQ(t.draw->paintCount(), 3u) << "each size painted once for itself";
}
