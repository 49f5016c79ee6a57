#include "game/art/ArtJobs.h"
#include "game/art/GemStyle.h"

using namespace engine;

// The privacy controls: the on/off switch of the consent dialog, the shield of the privacy
// button and the little "opens a page" mark beside links. Same light and outlines as the
// buttons and icons.
namespace {

constexpr int kSwitchW = 220, kSwitchH = 120;

void Switch(Painter& p, bool on) {
    const Shape track = Shape::Capsule({60, 58}, {160, 58}, 84.f);
    p.Shadow(track, {0, 5}, 3.f, Color{0, 0, 0, 90});
    const Color line = on ? Color{18, 88, 30, 255} : Color{70, 48, 120, 255};
    p.Fill(track.Grown(5.f), line);
    const Color top = on ? Color{140, 232, 96, 255} : Color{170, 160, 200, 255};
    const Color bottom = on ? Color{46, 168, 52, 255} : Color{118, 100, 160, 255};
    p.Fill(track, Paint::Linear({0, 16}, {0, 100}, top, bottom));
    p.PushClip(track);
    p.Stroke(track.Moved({0, 4}), 6.f, Color{0, 0, 0, 60});  // the track is a groove
    p.PopClip();
    // The knob sits at the end the switch points to.
    const Vec2 knob{on ? 160.f : 60.f, 56.f};
    const Shape ball = Shape::Circle(knob, 36.f);
    p.Shadow(ball, {0, 5}, 3.f, Color{0, 0, 0, 110});
    p.Fill(ball.Grown(4.f), line);
    p.Fill(ball, Paint::Radial(knob + Vec2{-10, -12}, 46.f, Color::White(), Color{222, 222, 236, 255}));
    p.Gloss(knob + Vec2{-8, -16}, {18, 9}, 0.6f);
}

// A shield with a tick: "your data is looked after".
void Shield(Painter& p) {
    std::vector<Vec2> outline{{64, 10}, {108, 26}, {104, 70}, {64, 118}, {24, 70}, {20, 26}};
    Shape shield = Shape::Polygon(InsetPolygon(outline, 6.f)).Grown(6.f);
    Tone t = ToneOf(Color{120, 90, 235, 255}, 0.55f);
    t.line = Color{40, 30, 70, 255};
    Mask m = DrawBody(p, {shield}, t, {5.f, true});
    p.Fill(Shape::Polyline({{42, 64}, {58, 80}, {88, 46}}, 13.f).Grown(4.f), Color{40, 30, 70, 255});
    p.Fill(Shape::Polyline({{42, 64}, {58, 80}, {88, 46}}, 13.f), Color::White());
    DrawGloss(p, m, {48, 34}, {18, 9}, 0.6f);
}

// A box with an arrow out of its corner, in ink for the cream windows.
void LinkMark(Painter& p) {
    const Color ink{32, 112, 232, 255};
    std::vector<Vec2> box{{74, 30}, {30, 30}, {30, 98}, {98, 98}, {98, 54}};
    p.Fill(Shape::Polyline(box, 12.f), ink);
    p.Fill(Shape::Capsule({56, 72}, {104, 24}, 12.f), ink);
    p.Fill(Shape::Polygon({{78, 18}, {110, 18}, {110, 50}}).Grown(3.f), ink);
}

}  // namespace

void AddPrivacyJobs(std::vector<PictureJob>& jobs) {
    jobs.push_back(CanvasJob("switch_on", kSwitchW, kSwitchH, 100.f, 0.f, [](Painter& p) { Switch(p, true); }));
    jobs.push_back(CanvasJob("switch_off", kSwitchW, kSwitchH, 100.f, 0.f, [](Painter& p) { Switch(p, false); }));
    jobs.push_back(CanvasJob("icon_privacy", 128, 128, 100.f, kGrid, Shield));
    jobs.push_back(CanvasJob("icon_link", 128, 128, 100.f, kGrid, LinkMark));
}
