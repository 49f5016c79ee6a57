// What a self-played level costs headless, on one core: the figure that decides how long a
// balance run of the whole world takes.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/selfplay/GameAdapter.h"
#include "game/selfplay/PlayRun.h"

namespace {

void Prepare() {
    engine::Log::SetEcho(false);
    engine::Resources::SetRoot(LEXIDROP_DEFAULT_ASSETS);
}

// A whole 60 s level, start to time-out: an 8 x 8 board of five kinds whose word never
// opens (no word gems), so every play lasts the full minute of clock and the cascades
// around it. Counters: game seconds and moves a play.
void BM_SelfPlayMinuteToTimeOut(benchmark::State& state) {
    Prepare();
    selfplay::PlayRequest r;
    r.worldPath = std::string(LEXIDROP_BENCH_DIR) + "/minute.json";
    double game = 0, moves = 0, plays = 0;
    for (auto _ : state) {
        r.player.seed = uint64_t(plays) + 1;
        const selfplay::PlayResult p = selfplay::PlayLevel(r);
        benchmark::DoNotOptimize(p.moves);
        game += p.gameSeconds;
        moves += p.moves;
        ++plays;
    }
    state.counters["game_s"] = game / plays;
    state.counters["moves"] = moves / plays;
}
BENCHMARK(BM_SelfPlayMinuteToTimeOut)->Unit(benchmark::kMillisecond);

// The shipped world's first level, played to its end as a balance run plays it.
void BM_SelfPlayShippedLevelOne(benchmark::State& state) {
    Prepare();
    selfplay::PlayRequest r;
    double won = 0, plays = 0;
    for (auto _ : state) {
        r.player.seed = uint64_t(plays) + 1;
        const selfplay::PlayResult p = selfplay::PlayLevel(r);
        won += p.won ? 1 : 0;
        ++plays;
    }
    state.counters["won"] = won / plays;
}
BENCHMARK(BM_SelfPlayShippedLevelOne)->Unit(benchmark::kMillisecond);

}  // namespace
