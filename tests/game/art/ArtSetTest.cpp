/*
 * Checks the game's drawn pictures, which are looked up by name or by gem kind in one shared
 * ArtSet. The first tests measure the pixels of each picture: its size, how much it covers, and
 * whether it is cut off at the edge. Others ask for pictures that don't exist and count the
 * warnings, or compare the set with the name list in the README in both directions. The last calls
 * a picture's paint function directly, because the renderer relies on it giving the same result
 * again, whole or in part.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "game/art/GemKinds.h"
#include "tests/game/art/SharedArt.h"

using engine::Log;
using engine::LogLevel;

namespace {
// Counts the lines instead of just finding one, so a warning repeated for the same name shows up.
int WarningsMentioning(const std::vector<engine::LogLine>& lines, const std::string& text) {
    int n = 0;
    for (const auto& l : lines)
        if (l.level == LogLevel::Warning && l.text.find(text) != std::string::npos) ++n;
    return n;
}

// Names written as `name` in the README's "## Picture names" section; a pair of frames
// written `base_0` ... `base_5` stands for every frame between.
std::set<std::string> DocumentedNames() {
    std::ifstream in(ART_README);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Without this heading the result is empty, which the calling test treats as a failure. The
    // section runs to the next heading of the same level, or to the end of the file.
    size_t from = text.find("## Picture names");
    if (from == std::string::npos) return {};
    size_t to = text.find("\n## ", from + 4);
    std::string section = text.substr(from, to == std::string::npos ? std::string::npos : to - from);
    std::set<std::string> names;
    // Takes only single words of letters, digits and underscores; a path or phrase in backquotes
    // is passed over.
    std::regex name("`([a-zA-Z0-9_]+)`");
    for (auto it = std::sregex_iterator(section.begin(), section.end(), name); it != std::sregex_iterator(); ++it)
        names.insert((*it)[1]);
    std::regex frame("^(.*)_([0-9]+)$");
    // The frames go into a copy, so the loop visits only names that the README really spells out.
    std::set<std::string> all = names;
    for (const std::string& n : names) {
        std::smatch m;
        // The split falls at the last underscore: fx_bomb_ring_5 gives fx_bomb_ring and 5. It is
        // expanded only if fx_bomb_ring_0 is listed too, so a lone name that happens to end in a
        // number stays as it is. The loop then adds 0 to 4, as 5 is already there.
        if (!std::regex_match(n, m, frame) || !names.count(m[1].str() + "_0")) continue;
        for (int i = 0; i < std::stoi(m[2]); ++i) all.insert(m[1].str() + "_" + std::to_string(i));
    }
    return all;
}
}  // namespace

TEST(ArtSet, EveryGemKindHasItsOwnPictureAtGemSize) {
    const ArtSet& art = SharedArt();
    std::set<const engine::Image*> seen;
    for (int k = 0; k < kGemKindCount; ++k) {
        engine::SpritePtr s = art.GemPicture(k);
        ASSERT_TRUE(s && *s) << k;
        EXPECT_NE(s, art.Fallback()) << GemKindName(k);
        EXPECT_EQ(DesignPixels(s).width, ArtSet::kGemPixels) << GemKindName(k);
        EXPECT_EQ(DesignPixels(s).height, ArtSet::kGemPixels) << GemKindName(k);
        // One cell is one world unit.
        EXPECT_FLOAT_EQ(s->pixelsPerUnit, float(ArtSet::kGemPixels)) << GemKindName(k);
        // The share of the cell that is covered: a piece must fill more than a fifth of it and
        // less than nine tenths.
        float area = AlphaSum(DesignPixels(s)) / float(ArtSet::kGemPixels * ArtSet::kGemPixels);
        EXPECT_GT(area, 0.2f) << GemKindName(k) << " is too small or empty";
        EXPECT_LT(area, 0.9f) << GemKindName(k) << " fills its whole square";
        // Compares the addresses of the images, so it catches two kinds that use one image, not
        // two images that look alike.
        EXPECT_TRUE(seen.insert(&DesignPixels(s)).second) << GemKindName(k) << " shares a picture";
        EXPECT_EQ(s, art.Picture(GemKindName(k))) << "kind name lookup";
    }
}

TEST(ArtSet, NothingIsCutOffAtTheEdgeOfAPiece) {
    // Solid paint on the outermost pixels means a shape ran past its canvas and got sliced
    // off; soft shadows and glows may reach the edge, solid bodies may not.
    const ArtSet& art = SharedArt();
    std::vector<std::string> names;
    for (int k = 0; k < kGemKindCount; ++k) names.emplace_back(GemKindName(k));
    for (const char* n : {"word_open", "icon_star", "icon_lock", "icon_diamond", "icon_clock", "icon_hint",
                          "icon_store", "icon_replay", "fx_sparkle"})
        names.emplace_back(n);
    for (const std::string& n : names) {
        const engine::Image& img = DesignPixels(art.Picture(n));
        int solid = 0;
        for (int i = 0; i < img.width; ++i)
            for (int j : {0, img.height - 1}) {
                // The first check walks the top and bottom rows. The second swaps the roles of i
                // and j: on a square picture of 100 pixels, j = 99 becomes column 99 and i the
                // row, which covers the left and right sides.
                solid += img.At(i, j)[3] > 200;
                solid += img.At(j * img.width / img.height, i * img.height / img.width)[3] > 200;
            }
        EXPECT_EQ(solid, 0) << n;
    }
}

TEST(ArtSet, MissingPicturesAreLoudButHarmless) {
    const ArtSet& art = SharedArt();
    Log::SetEcho(false);
    // Empties the log so that only warnings from the calls below are counted.
    Log::TakeRecent();
    EXPECT_EQ(art.Picture("no_such_picture"), art.Fallback());
    EXPECT_EQ(art.Picture("no_such_picture"), art.Fallback());
    EXPECT_EQ(art.GemPicture(-1), art.Fallback());
    EXPECT_EQ(art.GemPicture(kGemKindCount), art.Fallback());
    EXPECT_TRUE(art.Frames("no_such_animation").empty());
    auto lines = Log::TakeRecent();
    Log::SetEcho(true);
    // One warning per missing name, not one per frame that asks for it.
    EXPECT_EQ(WarningsMentioning(lines, "no_such_picture"), 1);
    EXPECT_EQ(WarningsMentioning(lines, "gem kind -1"), 1);
    // 87 is kGemKindCount written out, the first number past the last kind, so this text has to
    // change along with the number of kinds.
    EXPECT_EQ(WarningsMentioning(lines, "gem kind 87"), 1);
    EXPECT_EQ(WarningsMentioning(lines, "no_such_animation"), 1);
    // The fallback is an unmistakable magenta checkerboard.
    const engine::Image& f = DesignPixels(art.Fallback());
    EXPECT_EQ(f.At(0, 0)[0], 255);
    EXPECT_EQ(f.At(0, 0)[1], 0);
    EXPECT_EQ(f.At(0, 0)[2], 255);
    EXPECT_NE(f.At(20, 0)[0], 255);
}

TEST(ArtSet, FramesComeInOrder) {
    const ArtSet& art = SharedArt();
    for (const char* base :
         {"word_hint", "fx_destroy", "fx_bomb_ring", "fx_lollipop_cross", "fx_firework_burst", "slot_anim"}) {
        auto frames = art.Frames(base);
        ASSERT_EQ(frames.size(), 6u) << base;
        // Each sprite carries its own number, so frames[3] of fx_bomb must be the one whose name
        // ends in _3; a gap or a swap fails here.
        for (size_t i = 0; i < frames.size(); ++i)
            EXPECT_EQ(frames[i]->name, std::string(base) + "_" + std::to_string(i));
    }
}

TEST(ArtSet, ReadmeListsExactlyThePicturesThatExist) {
    std::set<std::string> documented = DocumentedNames();
    // An empty list would let the second loop below pass without checking anything.
    ASSERT_FALSE(documented.empty()) << "no name list in " << ART_README;
    const ArtSet& art = SharedArt();
    std::vector<std::string> names = art.Names();
    for (const std::string& name : names) EXPECT_TRUE(documented.count(name)) << name << " is missing from the README";
    for (const std::string& name : documented) EXPECT_TRUE(art.Has(name)) << name << " is in the README but not drawn";
}

TEST(ArtSet, PaintingIsRepeatableAndAPartMatchesTheWhole) {
    // The renderer paints a picture again whenever it is shown at a new size, and paints only
    // the seen part of a picture larger than the screen: both must give what the whole did.
    const ArtSet& art = SharedArt();
    for (const char* name : {"bg_far", "bg_mid", "x1", "panel"}) {
        engine::SpritePtr s = art.Picture(name);
        const float scale = 0.75f;
        const int w = int(std::lround(float(s->width) * scale)), h = int(std::lround(float(s->height) * scale));
        engine::Image whole = s->paint({w, h, scale, {}});
        ASSERT_EQ(s->paint({w, h, scale, {}}).rgba, whole.rgba) << name << " paints differently the second time";
        // The part always lies inside the whole, since a third plus a half is less than one. With
        // w = 300 and h = 200 it covers columns 100 to 249 and rows 50 to 149.
        const int x0 = w / 3, y0 = h / 4, cw = w / 2, ch = h / 2;
        // The negative offset shifts the picture so that the whole's pixel (x0, y0) lands on (0,
        // 0) of the part.
        engine::Image part = s->paint({cw, ch, scale, {-float(x0), -float(y0)}});
        int off = 0;
        for (int y = 0; y < ch; ++y)
            for (int x = 0; x < cw; ++x)
                for (int c = 0; c < 4; ++c)
                    off += std::abs(int(part.At(x, y)[c]) - int(whole.At(x0 + x, y0 + y)[c])) > 8;
        // The count is of colour channels, not pixels, that differ by more than 8 levels. Half a
        // percent may: for a part of 150 by 100, that is 300 of 60000.
        EXPECT_LE(off, cw * ch * 4 / 200) << name << ": the painted part differs from the same part of the whole";
    }
}
