/*
 * Paints the interface icons and queues them as picture jobs. AddIconJobs pairs each name with a
 * paint function and passes both to CanvasJob, so adding an icon takes one painter and one table
 * row. The button symbols build a list of shapes and hand it to Glyph for a common white look,
 * while the star, lock, diamond, clock and hand paint their own colours. Three rows reuse the
 * dynamite, lollipop and rocket painters, so those icons change along with the pieces.
 */
#include <cmath>

#include "game/art/ArtJobs.h"
#include "game/art/Families.h"
#include "game/art/GemStyle.h"
#include "game/art/Marks.h"

using namespace engine;

// Icons on the same 128 grid as the gems. Glyphs (pause, play, sound, ...) are white with a
// dark outline and a drop, so they read on any button colour.
namespace {
const Color kGlyph{255, 255, 255, 255}, kGlyphLine{40, 30, 70, 255};

// Draws the parts as one white glyph: shadow, outline, fill with a faint bottom shade.
void Glyph(Painter& p, const std::vector<Shape>& parts) {
    Mask m;
    // The grown parts are merged into one mask before anything is filled. Outlining part by part
    // would draw dark lines where shapes overlap, such as across the middle of the Close cross.
    for (const Shape& s : parts) m.Union(p.Cover(s.Grown(6.f)));
    p.ShadowMask(m, {0, 4}, 2.f, Color{0, 0, 0, 90});
    p.FillMask(m, kGlyphLine);
    // The second mask holds the parts at their true size, so the outline shows as a 6-unit border
    // around the white.
    Mask body;
    for (const Shape& s : parts) body.Union(p.Cover(s));
    p.FillMask(body, Paint::Linear({0, 20}, {0, 110}, kGlyph, Color{220, 226, 240, 255}));
}

void Star(Painter& p, bool filled) {
    // Both states use the same star, so swapping the empty icon for the filled one does not shift
    // the shape.
    Shape star = Shape::Star({64, 68}, 58.f, 27.f, 5, 0.f, 9.f);
    if (filled) {
        Mask m = DrawBody(p, {star}, ToneOf(Color{255, 200, 30, 255}, 0.6f));
        p.Fill(Shape::Star({64, 68}, 34.f, 16.f, 5, 0.f, 5.f), Color{255, 240, 150, 120});
        DrawGloss(p, m, {50, 46}, {16, 10}, 0.7f);
    } else {
        p.Fill(star.Grown(5.f), Color{255, 255, 255, 120});
        p.Fill(star, Paint::Linear({0, 10}, {0, 126}, Color{40, 30, 80, 230}, Color{80, 64, 140, 230}));
        Mask m = p.Cover(star);
        DrawInnerShading(p, m, 0.f, 0.f);
        p.PushClip(m);
        // The 6-wide stroke is moved up by 3. Along a level lower edge it falls wholly inside the
        // star, while along an upper edge it falls outside and the clip removes it, so the dark
        // band shows at the bottom.
        p.Stroke(star.Moved({0, -3}), 6.f, Color{0, 0, 0, 90});
        p.PopClip();
    }
}

void Lock(Painter& p) {
    Color gold{255, 196, 40, 255};
    Tone t = ToneOf(gold);
    // The shackle is one line: up the left leg, over a half circle from (38, 48) to (90, 48), and
    // down the right leg. The legs end at y 70, below the body's top edge at 54, so the body has
    // to be painted after them.
    std::vector<Vec2> arc{{38, 70}};
    auto top = ArcPoints({64, 48}, 26.f, kPi, 2.f * kPi, 24);
    arc.insert(arc.end(), top.begin(), top.end());
    arc.push_back({90, 70});
    Shape loop = Shape::Polyline(arc, 13.f);
    DrawShadow(p, {loop, Shape::Box({64, 86}, {40, 32}, 10.f)});
    p.Fill(loop.Grown(4.f), Color{50, 50, 70, 255});
    p.Fill(loop, Paint::Linear({30, 0}, {100, 0}, Color{240, 240, 250, 255}, Color{150, 156, 176, 255}));
    Mask m = DrawBody(p, {Shape::Box({64, 86}, {40, 32}, 10.f)}, t, {4.f, false});
    p.Fill(Shape::Circle({64, 80}, 8.f), t.line);
    p.Fill(Shape::Capsule({64, 82}, {64, 100}, 7.f), t.line);
    DrawGloss(p, m, {50, 66}, {18, 6}, 0.6f);
}

void Diamond(Painter& p) {
    // The currency: a bright blue cut gem seen from the side.
    Color blue{70, 190, 255, 255};
    Tone t = ToneOf(blue, 0.62f);
    std::vector<Vec2> o{{14, 48}, {36, 20}, {92, 20}, {114, 48}, {64, 112}};
    Shape gem = Shape::Polygon(InsetPolygon(o, 2.f)).Grown(2.f);
    Mask m = DrawBody(p, {gem}, t, {4.f, true, {40, 32}, 100.f, 0.2f, 0.f});
    p.PushClip(m);
    // The facets share these points and repeat the corners of the outline above, so they meet
    // without gaps. Moving a corner means changing it in both places.
    Vec2 g0{14, 48}, g1{46, 48}, g2{82, 48}, g3{114, 48}, tip{64, 112};
    // Tones run from light on the left to dark on the right in both rows, which places the light
    // at the upper left.
    p.Fill(Shape::Polygon({{36, 20}, {54, 20}, g1, g0}), t.light);
    p.Fill(Shape::Polygon({{54, 20}, {74, 20}, g2, g1}), Shade(blue, 0.5f));
    p.Fill(Shape::Polygon({{74, 20}, {92, 20}, g3, g2}), Shade(blue, 0.15f));
    p.Fill(Shape::Polygon({g0, g1, tip}), Shade(blue, 0.2f));
    p.Fill(Shape::Polygon({g1, g2, tip}), Shade(blue, -0.05f));
    p.Fill(Shape::Polygon({g2, g3, tip}), t.dark);
    p.Fill(Shape::Capsule(g0, g3, 2.f), Color{255, 255, 255, 150});
    p.PopClip();
    DrawSparkle(p, {40, 30}, 12.f);
}

void Clock(Painter& p) {
    Tone rim = ToneOf(Color{255, 120, 60, 255});
    DrawBody(p, {Shape::Circle({64, 68}, 50.f), Shape::Box({64, 14}, {12, 8}, 3.f)}, rim);
    p.Fill(Shape::Circle({64, 68}, 39.f).Grown(2.f), rim.line);
    p.Fill(Shape::Circle({64, 68}, 39.f), Paint::Radial({56, 58}, 50.f, Color::White(), Color{226, 230, 244, 255}));
    for (int i = 0; i < 12; ++i) {
        // Steps of 30 degrees. Every third mark, at the quarter hours, is thicker and slightly
        // longer: 5 wide and ending at 34 instead of 3 wide and ending at 33.
        float a = float(i) * kPi / 6.f;
        Vec2 d{std::cos(a), std::sin(a)};
        p.Fill(Shape::Capsule(Vec2{64, 68} + d * 30.f, Vec2{64, 68} + d * (i % 3 ? 33.f : 34.f), i % 3 ? 3.f : 5.f),
               Color{60, 50, 90, 255});
    }
    p.Fill(Shape::Capsule({64, 68}, {64, 42}, 6.f), Color{60, 50, 90, 255});
    p.Fill(Shape::Capsule({64, 68}, {84, 76}, 6.f), Color{230, 60, 60, 255});
    // The hub goes last to cover the place where the two hands meet.
    p.Fill(Shape::Circle({64, 68}, 5.f), Color{60, 50, 90, 255});
}

void HintHand(Painter& p) {
    // A pointing hand with the index finger up, and a spark at its tip.
    Color skin{255, 214, 170, 255};
    Tone t = ToneOf(skin, 0.6f);
    t.line = Color{140, 70, 40, 255};
    std::vector<Shape> parts{Shape::Capsule({58, 24}, {58, 70}, 20.f),   // index finger
                             Shape::Box({70, 86}, {26, 22}, 12.f),       // palm
                             Shape::Capsule({72, 66}, {76, 76}, 18.f),   // middle finger knuckle
                             Shape::Capsule({88, 70}, {90, 80}, 17.f),   // ring finger
                             Shape::Capsule({46, 84}, {34, 66}, 17.f)};  // thumb
    Mask m = DrawBody(p, parts, t);
    // The fingers are merged into one body, so these thin lines are what separates index from
    // middle and middle from ring finger.
    p.Fill(Shape::Capsule({68, 64}, {68, 80}, 2.f), t.line, 0.6f);
    p.Fill(Shape::Capsule({82, 68}, {82, 82}, 2.f), t.line, 0.6f);
    // The cuff spans y 105 to 123 and is painted after the hand to hide the palm's lower edge at
    // 108.
    Shape cuff = Shape::Box({72, 114}, {26, 9}, 4.f);
    Ink(p, cuff, Color{80, 150, 255, 255}, Color{20, 50, 130, 255}, 3.5f);
    DrawGloss(p, m, {54, 34}, {5, 10}, 0.6f);
    DrawSparkle(p, {60, 10}, 12.f);
}

void Pause(Painter& p) { Glyph(p, {Shape::Box({44, 64}, {12, 36}, 6.f), Shape::Box({84, 64}, {12, 36}, 6.f)}); }

void Play(Painter& p) { Glyph(p, {Shape::Polygon(InsetPolygon({{38, 22}, {104, 64}, {38, 106}}, 8.f)).Grown(8.f)}); }

// Shared by both sound icons so that toggling leaves the speaker in place. It returns a fresh
// list, to which the caller adds its own marks.
std::vector<Shape> Speaker() {
    return {Shape::Box({30, 64}, {12, 16}, 4.f),
            Shape::Polygon(InsetPolygon({{30, 58}, {62, 26}, {62, 102}, {30, 70}}, 4.f)).Grown(4.f)};
}

void SoundOn(Painter& p) {
    auto parts = Speaker();
    // The waves are centred on the cone's wide edge at x 62 and open to the right, spanning about
    // 0.8 radians above and below level.
    parts.push_back(Shape::Polyline(ArcPoints({62, 64}, 18.f, -0.8f, 0.8f, 12), 9.f));
    parts.push_back(Shape::Polyline(ArcPoints({62, 64}, 34.f, -0.85f, 0.85f, 16), 9.f));
    Glyph(p, parts);
}

void SoundOff(Painter& p) {
    auto parts = Speaker();
    parts.push_back(Shape::Capsule({78, 48}, {108, 80}, 10.f));
    parts.push_back(Shape::Capsule({78, 80}, {108, 48}, 10.f));
    Glyph(p, parts);
    // The cross goes through Glyph first to get the outline and shadow, then is painted again in
    // red over the white. Both pairs of capsules need the same coordinates or white would show at
    // the sides.
    p.Fill(Shape::Capsule({78, 48}, {108, 80}, 10.f), Color{240, 60, 70, 255});
    p.Fill(Shape::Capsule({78, 80}, {108, 48}, 10.f), Color{240, 60, 70, 255});
}

void Close(Painter& p) {
    Glyph(p, {Shape::Capsule({32, 32}, {96, 96}, 20.f), Shape::Capsule({32, 96}, {96, 32}, 20.f)});
}

void Home(Painter& p) {
    Shape roof = Shape::Polygon(InsetPolygon({{12, 62}, {64, 16}, {116, 62}}, 6.f)).Grown(6.f);
    Shape house = Shape::Box({64, 80}, {34, 30}, 6.f);
    // The chimney's foot at y 48 lies just inside the roof, so the two merge in the glyph.
    Shape chimney = Shape::Box({92, 34}, {7, 14}, 2.f);
    Glyph(p, {roof, house, chimney});
    p.Fill(Shape::Box({64, 92}, {11, 18}, 5.f), Color{80, 130, 230, 255});
}

void Replay(Painter& p) {
    // A circle running clockwise from the top right round to the top left, its arrowhead
    // pointing back into the gap.
    Vec2 c{64, 66};
    // The angles leave out 0.6 radians after the top and 0.75 before it, so the loop covers about
    // 283 degrees and leaves a gap of 77 for the arrowhead.
    float from = -kPi * 0.5f + 0.6f, to = kPi * 1.5f - 0.75f;
    Shape loop = Shape::Polyline(ArcPoints(c, 36.f, from, to, 40), 16.f);
    Vec2 end = c + Vec2{std::cos(to), std::sin(to)} * 36.f;
    // out points away from the centre and along is the direction of travel at the loop's end. The
    // head's tip lies 22 ahead on along and its base is 40 wide on out, so it follows if the end
    // angle changes.
    Vec2 along{-std::sin(to), std::cos(to)}, out{std::cos(to), std::sin(to)};
    Shape head =
        Shape::Polygon(
            InsetPolygon({end + along * 22.f, end + out * 20.f - along * 4.f, end - out * 20.f - along * 4.f}, 3.f))
            .Grown(3.f);
    Glyph(p, {loop, head});
}

void Next(Painter& p) {
    Glyph(p, {Shape::Capsule({22, 64}, {80, 64}, 24.f),
              Shape::Polygon(InsetPolygon({{62, 22}, {112, 64}, {62, 106}}, 8.f)).Grown(8.f)});
}

void Store(Painter& p) {
    Shape basket = Shape::Polygon(InsetPolygon({{26, 40}, {112, 40}, {100, 82}, {40, 82}}, 5.f)).Grown(5.f);
    Shape handle = Shape::Polyline({{14, 26}, {24, 26}, {40, 84}, {104, 94}}, 9.f);
    Glyph(p, {basket, handle, Shape::Circle({46, 108}, 10.f), Shape::Circle({96, 108}, 10.f)});
    // Glyph returns no mask, so the basket's cover is computed again here to keep the slats inside
    // it.
    p.PushClip(p.Cover(basket));
    for (float x : {50.f, 70.f, 90.f}) p.Fill(Shape::Capsule({x, 46}, {x - 2.f, 78}, 4.f), Color{170, 176, 200, 255});
    p.PopClip();
}
// A cog for the settings: its teeth round a ring, the hole in the middle in the outline's ink.
void Settings(Painter& p) {
    // The disc's radius of 42 is just over the star's inner radius of 40, so it fills the notches
    // and the teeth rise 12 units from a round rim.
    Glyph(p, {Shape::Star({64, 64}, 54.f, 40.f, 8, 0.f, 5.f), Shape::Circle({64, 64}, 42.f)});
    p.Fill(Shape::Circle({64, 64}, 17.f), kGlyphLine);
}

// Two quavers under one beam, for the music switch.
void Music(Painter& p) {
    // The stems are 10 wide at x 53 and 103, so their outer sides line up with the beam's ends at
    // 48 and 108.
    Glyph(p, {Shape::Ellipse({40, 96}, 17.f, 13.f), Shape::Ellipse({90, 86}, 17.f, 13.f),
              Shape::Capsule({53, 96}, {53, 34}, 10.f), Shape::Capsule({103, 86}, {103, 24}, 10.f),
              Shape::Polygon(InsetPolygon({{48, 26}, {108, 14}, {108, 34}, {48, 46}}, 2.f)).Grown(2.f)});
}
}  // namespace

void AddIconJobs(std::vector<PictureJob>& jobs) {
    struct Icon {
        const char* name;
        // A plain function pointer, so a lambda in the table must not capture anything. Star needs
        // a wrapper because it takes a second argument.
        void (*paint)(Painter&);
    };
    // clang-format off
    static const Icon icons[] = {
        {"icon_star", [](Painter& p) { Star(p, true); }},
        {"icon_star_empty", [](Painter& p) { Star(p, false); }},
        {"icon_lock", Lock},
        {"icon_diamond", Diamond},
        {"icon_clock", Clock},
        {"icon_dynamite", PaintDynamite},
        {"icon_lollipop", PaintSwirlLollipop},
        {"icon_firework", PaintRocket},
        {"icon_hint", HintHand},
        {"icon_pause", Pause},
        {"icon_play", Play},
        {"icon_sound_on", SoundOn},
        {"icon_sound_off", SoundOff},
        {"icon_close", Close},
        {"icon_home", Home},
        {"icon_replay", Replay},
        {"icon_next", Next},
        {"icon_store", Store},
        {"icon_settings", Settings},
        {"icon_music", Music},
    };
    // clang-format on
    for (const Icon& icon : icons) jobs.push_back(CanvasJob(icon.name, 128, 128, 100.f, kGrid, icon.paint));
    // The result panel's stars, twice the size.
    jobs.push_back(CanvasJob("star_big", 256, 256, 100.f, kGrid, [](Painter& p) { Star(p, true); }));
    // The larger stars pass the same kGrid and painter as the small ones, so the drawing
    // coordinates need no second version.
    jobs.push_back(CanvasJob("star_big_empty", 256, 256, 100.f, kGrid, [](Painter& p) { Star(p, false); }));
}
