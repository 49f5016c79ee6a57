/*
 * Queues the interface pictures. Most go through one path: a PanelStyle is filled in, by
 * ButtonStyle or by hand, and Sliced or Round wraps it in a job that calls PaintPanel. Ribbon and
 * Pill are painted by hand instead, so AddUiJobs gives their slice borders as plain numbers that
 * must follow the shapes' measurements.
 */
#include <cmath>

#include "game/art/ArtJobs.h"
#include "game/art/GemStyle.h"

using namespace engine;

// Panels, buttons, bars and ribbons for the 1080 x 1920 reference canvas. Everything that
// stretches is nine-sliced (see Sprite's border).
namespace {

struct ButtonColors {
    // Becomes part of the picture names: "green" yields button_green, button_round_green and a
    // _pressed version of both.
    const char* name;
    Color top, bottom, outline;
};
// clang-format off
const ButtonColors kButtons[] = {
    {"green", {140, 232, 96, 255}, {46, 168, 52, 255}, {18, 88, 30, 255}},
    {"blue", {110, 200, 255, 255}, {32, 112, 232, 255}, {14, 50, 130, 255}},
    {"orange", {255, 208, 90, 255}, {248, 128, 20, 255}, {136, 60, 0, 255}},
    {"red", {255, 128, 128, 255}, {218, 38, 52, 255}, {116, 10, 24, 255}},
    {"purple", {206, 150, 255, 255}, {138, 70, 228, 255}, {62, 22, 124, 255}},
};
// clang-format on
const ButtonColors kDisabled{"disabled", {214, 214, 220, 255}, {150, 150, 162, 255}, {86, 86, 100, 255}};

// Pressing darkens the face, halves the gloss and sinks the button by 7, less than the shadow drop
// of 10, so that some of the base is left. The outline and the base keep their colours.
PanelStyle ButtonStyle(const ButtonColors& c, bool pressed) {
    PanelStyle s;
    s.top = pressed ? Shade(c.top, -0.12f) : c.top;
    s.bottom = pressed ? Shade(c.bottom, -0.12f) : c.bottom;
    s.outline = c.outline;
    s.radius = 34.f;
    s.outlineWidth = 6.f;
    s.gloss = pressed ? 0.25f : 0.5f;
    s.rim = Color{255, 255, 255, 110};
    // The thick dark base under a button is its shadow; pressing pushes the button onto it.
    s.shadow = Shade(c.outline, -0.2f);
    s.shadowBlur = 1.f;
    s.shadowDrop = 10.f;
    s.sink = pressed ? 7.f : 0.f;
    return s;
}

// PaintPanel and PanelBorder must get the same size and style, since the border has to match the
// corners as painted. The lambda holds its own copy of the style, so the caller may change or drop
// its own afterwards.
PictureJob Sliced(std::string name, int w, int h, PanelStyle style) {
    return CanvasJob(
        std::move(name), w, h, 100.f, 0.f, [w, h, style](Painter& p) { PaintPanel(p, w, h, style); },
        PanelBorder(w, h, style));
}

// Round buttons keep their size: drawn like a panel, but not sliced.
PictureJob Round(std::string name, PanelStyle style) {
    // Replaces the radius from ButtonStyle. 100 is more than half of the 160 px side, so no
    // straight edge is left.
    style.radius = 100.f;
    return CanvasJob(std::move(name), 160, 160, 100.f, 0.f, [style](Painter& p) { PaintPanel(p, 160, 160, style); });
}

// A 640 x 200 banner with folded tails; the middle stretches, the tails sit in the border.
void Ribbon(Painter& p) {
    Color red{236, 54, 76, 255}, dark{150, 20, 44, 255}, line{90, 10, 30, 255};
    // Left tail, then right, mirrored about x 320: 6 pairs with 634 and 116 with 524. The fifth
    // point notches the outer end 34 px inwards, at x 40 and x 600.
    for (int s : {-1, 1}) {
        float x0 = s < 0 ? 6.f : 634.f, x1 = s < 0 ? 116.f : 524.f;
        std::vector<Vec2> tail{{x0, 70}, {x1, 70}, {x1, 160}, {x0, 160}, {x0 + float(-s) * 34.f, 115}};
        Shape t = Shape::Polygon(InsetPolygon(tail, 4.f)).Grown(4.f);
        p.Shadow(t, {0, 6}, 4.f, Color{0, 0, 0, 80});
        p.Fill(t.Grown(5.f), line);
        p.Fill(t, Paint::Linear({0, 70}, {0, 160}, Shade(red, -0.1f), dark));
        Shape fold =
            Shape::Polygon({{s < 0 ? 86.f : 554.f, 130}, {s < 0 ? 116.f : 524.f, 130}, {s < 0 ? 116.f : 524.f, 160}});
        p.Fill(fold, Shade(dark, -0.3f));
    }
    // Drawn after the tails to hide their inner ends: the band starts at x 88, while the left tail
    // runs on to 116.
    Shape band = Shape::Box({320, 92}, {232, 56}, 16.f);
    p.Shadow(band, {0, 8}, 5.f, Color{0, 0, 0, 90});
    p.Fill(band.Grown(6.f), line);
    p.Fill(band, Paint::Linear({0, 36}, {0, 148}, Shade(red, 0.3f), Shade(red, -0.15f)));
    p.PushClip(band);
    // This highlight has square corners and spans the band's full width; the clip rounds it off.
    p.Fill(Shape::Box({320, 52}, {232, 14}), Color{255, 255, 255, 70});
    p.Stroke(Shape::Box({320, 92}, {222, 46}, 10.f), 3.f, Color{255, 220, 160, 170});
    p.PopClip();
}

// A 320 x 100 dark counter pill.
void Pill(Painter& p) {
    // The radius equals the half height of 40, which makes both ends half circles.
    Shape pill = Shape::Box({160, 48}, {152, 40}, 40.f);
    p.Shadow(pill, {0, 4}, 3.f, Color{0, 0, 0, 90});
    p.Fill(pill.Grown(4.f), Color{255, 255, 255, 200});
    p.Fill(pill, Paint::Linear({0, 8}, {0, 88}, Color{40, 26, 90, 230}, Color{70, 48, 140, 230}));
    p.PushClip(pill);
    p.Stroke(pill.Moved({0, -3}), 6.f, Color{0, 0, 0, 70});
    p.PopClip();
}
}  // namespace

void AddUiJobs(std::vector<PictureJob>& jobs) {
    for (const ButtonColors& c : kButtons) {
        jobs.push_back(Sliced(std::string("button_") + c.name, 360, 150, ButtonStyle(c, false)));
        jobs.push_back(Sliced(std::string("button_") + c.name + "_pressed", 360, 150, ButtonStyle(c, true)));
        jobs.push_back(Round(std::string("button_round_") + c.name, ButtonStyle(c, false)));
        jobs.push_back(Round(std::string("button_round_") + c.name + "_pressed", ButtonStyle(c, true)));
    }
    // Disabled buttons get no _pressed pictures, so there is no such name to ask for.
    jobs.push_back(Sliced("button_disabled", 360, 150, ButtonStyle(kDisabled, false)));
    jobs.push_back(Round("button_round_disabled", ButtonStyle(kDisabled, false)));

    PanelStyle panel;
    panel.top = Color{255, 250, 240, 255};
    panel.bottom = Color{246, 226, 200, 255};
    panel.outline = Color{96, 54, 130, 255};
    panel.outlineWidth = 8.f;
    panel.radius = 44.f;
    panel.rim = Color{255, 255, 255, 200};
    panel.rimWidth = 5.f;
    panel.gloss = 0.f;
    panel.shadow = Color{20, 0, 40, 110};
    panel.shadowBlur = 8.f;
    panel.shadowDrop = 10.f;
    jobs.push_back(Sliced("panel", 256, 256, panel));

    PanelStyle track;
    track.top = Color{30, 20, 70, 220};
    track.bottom = Color{60, 40, 120, 220};
    track.outline = Color{255, 255, 255, 220};
    track.outlineWidth = 4.f;
    track.radius = 24.f;
    track.rim = Color{0, 0, 0, 80};
    track.gloss = 0.f;
    track.shadow = Color{0, 0, 0, 70};
    track.shadowBlur = 3.f;
    track.shadowDrop = 4.f;
    jobs.push_back(Sliced("progress_frame", 400, 84, track));
    // At 64 px high against the frame's 84, the fill leaves 10 px above and below when centred.
    // Its shadow is switched off entirely, so it lays no dark edge on the track.
    PanelStyle fill;
    fill.top = Color{170, 250, 110, 255};
    fill.bottom = Color{50, 180, 60, 255};
    fill.outline = Color{20, 100, 40, 255};
    fill.outlineWidth = 3.f;
    fill.radius = 24.f;
    fill.gloss = 0.6f;
    fill.shadow = Color{0, 0, 0, 0};
    fill.shadowBlur = 0.f;
    fill.shadowDrop = 0.f;
    jobs.push_back(Sliced("progress_fill", 400, 64, fill));

    // The border of 130 takes in the tails, which reach 116 px in from either end, so stretching
    // leaves their notches and folds undistorted.
    jobs.push_back(CanvasJob("ribbon", 640, 200, 100.f, 0.f, Ribbon, 130));
    // The pill begins at x 8 and its round end is 40 wide, so 48 is where the straight part
    // starts.
    jobs.push_back(CanvasJob("pill", 320, 100, 100.f, 0.f, Pill, 48));
}
