#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/paint/Painter.h"
#include "engine/paint/Panel.h"

// How the art set is put together: every picture is a named job that draws one image.
// Jobs share nothing, so they can be drawn on several threads.
struct PictureJob {
    std::string name;
    float pixelsPerUnit = 100.f;
    std::function<engine::SlicedImage()> draw;
};

// A job that paints a w x h canvas whose design grid is `designWidth` units wide (the
// painter's frame maps it onto the pixels). designWidth 0 paints in pixels.
PictureJob CanvasJob(std::string name, int w, int h, float pixelsPerUnit, float designWidth,
                     std::function<void(engine::Painter&)> paint);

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
