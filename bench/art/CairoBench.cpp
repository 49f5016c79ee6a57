// The painter question, measured: the whole art set painted by engine::Painter on Cairo
// (PainterCairo.cpp) at the same sizes art_bench paints it with the engine's own painter.
// `cairo_bench --sheet DIR` also writes every picture Cairo painted, to compare by eye.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "engine/render/ImageIO.h"
#include "game/art/ArtSet.h"

namespace {

void BM_PaintArtSetOnCairo(benchmark::State& state) {
    const ArtSet art;
    const float scale = float(state.range(0)) / 100.f;
    for (auto _ : state)
        for (const std::string& name : art.Names()) {
            engine::Image img = art.Picture(name)->PaintedAt(scale);
            benchmark::DoNotOptimize(img.rgba.data());
        }
}
BENCHMARK(BM_PaintArtSetOnCairo)->Arg(100)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--sheet") == 0) {
            const ArtSet art;
            for (const std::string& name : art.Names())
                engine::SavePng(*art.Picture(name)->Pixels(), std::string(argv[i + 1]) + "/" + name + ".png");
            return 0;
        }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
