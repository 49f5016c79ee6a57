#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/paint/Painter.h"
#include "engine/paint/Panel.h"

// How the art set is put together: every picture is a named job that paints it on a painter
// whose frame maps the picture's design grid onto the pixels asked for, so that the renderer
// can have it painted at whatever size it is shown at. Jobs share nothing.
struct PictureJob {
    std::string name;
    float pixelsPerUnit = 100.f;
    int width = 0, height = 0;  // design size in pixels
    int border = 0;             // nine-slice border in design pixels; 0 for none
    std::function<void(engine::Painter&)> paint;
    // Pictures of one group take turns in one place at one size (the menu's skies, one picked
    // at random per visit): a renderer keeping pictures between runs paints them all.
    std::string turnGroup;
};

// A w x h picture whose design grid is `designWidth` units wide (the painter's frame maps it
// onto the pixels); designWidth 0 paints in design pixels.
PictureJob CanvasJob(std::string name, int w, int h, float pixelsPerUnit, float designWidth,
                     std::function<void(engine::Painter&)> paint, int border = 0);

// Pixels per world unit of everything that sits on the board: one cell is one unit.
constexpr float kBoardPixels = 128.f;

void AddGemJobs(std::vector<PictureJob>& jobs);
void AddTileJobs(std::vector<PictureJob>& jobs);
void AddBackgroundJobs(std::vector<PictureJob>& jobs);
void AddEffectJobs(std::vector<PictureJob>& jobs);
void AddUiJobs(std::vector<PictureJob>& jobs);
void AddIconJobs(std::vector<PictureJob>& jobs);
void AddMenuJobs(std::vector<PictureJob>& jobs);
void AddPrivacyJobs(std::vector<PictureJob>& jobs);
