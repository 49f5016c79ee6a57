// The whole art set is drawn at every start-up, so its cost is start-up time.
#include <benchmark/benchmark.h>

#include "engine/paint/Painter.h"
#include "game/art/ArtSet.h"
#include "game/art/Families.h"
#include "game/art/GemKinds.h"
#include "game/art/GemStyle.h"

namespace {

void BM_BuildArtSet(benchmark::State& state) {
    for (auto _ : state) {
        ArtSet art(int(state.range(0)));
        benchmark::DoNotOptimize(art.GemPicture(0));
    }
}
// 0 = the machine's cores (what the game does), then one thread for a single-core phone.
BENCHMARK(BM_BuildArtSet)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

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
