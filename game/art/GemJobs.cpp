/*
 * Queues one drawing job per gem kind, then the opened word gem and its hint frames, with one size
 * and grid for the lot.
 */
#include "game/art/ArtJobs.h"
#include "game/art/ArtSet.h"
#include "game/art/Families.h"
#include "game/art/GemKinds.h"
#include "game/art/GemStyle.h"

using namespace engine;

void AddGemJobs(std::vector<PictureJob>& jobs) {
    const int n = ArtSet::kGemPixels;
    for (int k = 0; k < kGemKindCount; ++k)
        jobs.push_back(
            CanvasJob(std::string(GemKindName(k)), n, n, kBoardPixels, kGrid, [k](Painter& p) { PaintGem(p, k); }));
    jobs.push_back(CanvasJob("word_open", n, n, kBoardPixels, kGrid, [](Painter& p) { PaintWordOpened(p); }));
    const int hintFrames = 6;
    // The phase is i / 6, so the frames run from 0 to about 0.83 and stop short of 1.
    for (int i = 0; i < hintFrames; ++i)
        jobs.push_back(CanvasJob("word_hint_" + std::to_string(i), n, n, kBoardPixels, kGrid,
                                 [i](Painter& p) { PaintWordHint(p, float(i) / float(hintFrames)); }));
}
