// Pictures are painted on demand at the size they are shown at, so painting is what a scene's
// first frame (and a window resize) costs.
#include <benchmark/benchmark.h>

#include "bench/art/PaintArtSet.h"
#include "engine/paint/Painter.h"
#include "game/art/ArtSet.h"
#include "game/art/Families.h"
#include "game/art/GemKinds.h"
#include "game/art/GemStyle.h"

namespace {

// Every picture of the set once, at `scale` percent of its design size: 100 is what the
// sheets and tests paint, 50 about what a 540 x 960 window shows.
void BM_PaintArtSet(benchmark::State& state) { PaintArtSetOnce(state); }
BENCHMARK(BM_PaintArtSet)->Arg(100)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_AllGemKinds(benchmark::State& state) {
    for (auto _ : state) {
        for (int k = 0; k < kGemKindCount; ++k) {
            engine::Image img(ArtSet::kGemPixels, ArtSet::kGemPixels);
            engine::Painter p(img);
            PaintGem(p, k);
            benchmark::DoNotOptimize(img.rgba.data());
        }
    }
}
BENCHMARK(BM_AllGemKinds)->Unit(benchmark::kMillisecond);

}  // namespace
