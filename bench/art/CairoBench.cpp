// The painter question, measured: the whole art set painted by engine::Painter on Cairo
// (PainterCairo.cpp) at the same sizes art_bench paints it with the engine's own painter.
// `cairo_bench --sheet DIR` also writes every picture Cairo painted, to compare by eye.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "bench/art/PaintArtSet.h"
#include "engine/render/ImageIO.h"
#include "game/art/ArtSet.h"

namespace {

void BM_PaintArtSetOnCairo(benchmark::State& state) { PaintArtSetOnce(state); }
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
