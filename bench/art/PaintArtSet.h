#pragma once
// Every picture of the set once per iteration, at state.range(0) percent of its design size:
// one loop for whichever painter a benchmark is linked with (the engine's own, or Cairo).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/render/Image.h"
#include "game/art/ArtSet.h"

inline void PaintArtSetOnce(benchmark::State& state) {
    const ArtSet art;
    const float scale = float(state.range(0)) / 100.f;
    for (auto _ : state)
        for (const std::string& name : art.Names()) {
            engine::Image img = art.Picture(name)->PaintedAt(scale);
            benchmark::DoNotOptimize(img.rgba.data());
        }
}
