#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/paint/Filters.h"
#include "engine/paint/Painter.h"
#include "game/art/GemKinds.h"
#include "game/art/Likeness.h"
#include "tests/game/art/SharedArt.h"

// Pieces that can share a board must not look alike, also to a colour-blind player or in
// greyscale: the silhouettes must differ AND the marks inside them must differ.
//
// The thresholds, against the noise floor shown by the control cases below (the same piece
// drawn off-centre or a little smaller scores under 0.01 on both):
// - silhouette 0.035: about 9 of the 256 thumbnail cells change between solid and empty,
//   i.e. a notch, an ear or a point the size of a sixteenth of the piece;
// - marks 0.04: the brightness pattern inside differs by a tenth of black-to-white on
//   average over the area both cover.
// Across different families (which only meet on boards built from the full list) the aim is
// a clear overall difference: silhouette plus marks of at least 0.045.
namespace {
constexpr float kSilhouette = 0.035f;
constexpr float kMarks = 0.04f;
constexpr float kAnyPair = 0.045f;

const std::vector<Thumbnail>& Thumbs() {
    static const std::vector<Thumbnail> thumbs = [] {
        std::vector<Thumbnail> t;
        for (int k = 0; k < kGemKindCount; ++k) t.push_back(MakeThumbnail(*SharedArt().GemPicture(k)->image));
        return t;
    }();
    return thumbs;
}

std::string Name(int k) { return std::string(GemKindName(k)); }

struct Group {
    std::string name;
    std::vector<int> kinds;
};

// Every family, plus the families that are dealt onto one board together: the y and c
// sets for levels with eight or more kinds, and all twelve gummies.
std::vector<Group> BoardGroups() {
    std::vector<Group> groups;
    for (const GemFamily& f : GemFamilies()) {
        Group g{std::string(f.name), {}};
        for (int k = f.first; k < f.first + f.count; ++k) g.kinds.push_back(k);
        groups.push_back(g);
    }
    Group yc{"y+c", {}}, gummies{"gummy+gummyOne", {}};
    for (int k = 15; k <= 21; ++k) yc.kinds.push_back(k);
    for (int k = 43; k <= 49; ++k) yc.kinds.push_back(k);
    for (int k = 57; k <= 68; ++k) gummies.kinds.push_back(k);
    groups.push_back(yc);
    groups.push_back(gummies);
    return groups;
}
}  // namespace

TEST(Likeness, ControlCasesSetTheNoiseFloor) {
    const engine::Image& star = *SharedArt().GemPicture(20)->image;
    Thumbnail base = MakeThumbnail(star);
    engine::Image shifted(128, 128), smaller(128, 128);
    engine::Blit(shifted, star, 4, 3);
    engine::BlitScaled(smaller, star, 4.f, 4.f, 120.f, 120.f);
    for (const engine::Image* same : {&shifted, &smaller}) {
        Likeness l = Compare(base, MakeThumbnail(*same));
        EXPECT_LT(l.silhouette, 0.01f);
        EXPECT_LT(l.marks, 0.015f);
    }
    // The comparison is colour-blind: only brightness counts, so a picture and its grey
    // copy are the same, and so is a picture made uniformly brighter.
    Likeness grey = Compare(base, MakeThumbnail(engine::Greyscale(star)));
    EXPECT_EQ(grey.silhouette, 0.f);
    EXPECT_EQ(grey.marks, 0.f);
    engine::Image brighter = star;
    for (size_t i = 0; i < brighter.rgba.size(); ++i)
        if (i % 4 != 3) brighter.rgba[i] = uint8_t(std::min(255, brighter.rgba[i] + 20));
    EXPECT_LT(Compare(base, MakeThumbnail(brighter)).marks, 0.015f);
    // A plain disc against a plain square of the same colour: silhouette only.
    engine::Image disc(128, 128), square(128, 128);
    engine::Painter(disc).Fill(engine::Shape::Circle({64, 64}, 50.f), engine::Color{200, 80, 80, 255});
    engine::Painter(square).Fill(engine::Shape::Box({64, 64}, {45, 45}), engine::Color{200, 80, 80, 255});
    Likeness shape = Compare(MakeThumbnail(disc), MakeThumbnail(square));
    EXPECT_GT(shape.silhouette, kSilhouette);
    EXPECT_LT(shape.marks, 0.01f);
}

TEST(Distinctness, KindsThatShareABoardDifferInSilhouetteAndMarks) {
    const auto& thumbs = Thumbs();
    for (const Group& g : BoardGroups())
        for (size_t i = 0; i < g.kinds.size(); ++i)
            for (size_t j = i + 1; j < g.kinds.size(); ++j) {
                int a = g.kinds[i], b = g.kinds[j];
                Likeness l = Compare(thumbs[size_t(a)], thumbs[size_t(b)]);
                EXPECT_GE(l.silhouette, kSilhouette)
                    << g.name << ": " << Name(a) << " and " << Name(b) << " have alike outlines";
                EXPECT_GE(l.marks, kMarks) << g.name << ": " << Name(a) << " and " << Name(b) << " have alike marks";
            }
}

TEST(Distinctness, EveryOrdinaryKindStandsApartFromEveryOther) {
    const auto& thumbs = Thumbs();
    for (int a = 0; a < kOrdinaryGemKinds; ++a)
        for (int b = a + 1; b < kOrdinaryGemKinds; ++b)
            EXPECT_GE(Compare(thumbs[size_t(a)], thumbs[size_t(b)]).Total(), kAnyPair) << Name(a) << " and " << Name(b);
}

TEST(Distinctness, SpecialPiecesLookLikeNoOrdinaryKind) {
    // A dynamite, lollipop or firework gem, a stone or a word gem mistaken for an ordinary
    // gem is a wasted move, so these hold to the stricter same-board rule against all 81.
    const auto& thumbs = Thumbs();
    for (int s = kOrdinaryGemKinds; s < kGemKindCount; ++s)
        for (int k = 0; k < kOrdinaryGemKinds; ++k) {
            Likeness l = Compare(thumbs[size_t(s)], thumbs[size_t(k)]);
            EXPECT_GE(l.silhouette + l.marks, kSilhouette + kMarks) << Name(s) << " looks like " << Name(k);
        }
}
