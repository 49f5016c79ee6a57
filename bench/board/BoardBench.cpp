// What the board costs a frame: match finding runs after every swap and refill, the deadlock
// test at the end of every cascade, and a whole cascade steps every gem and routine each frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/store/KeyValueStore.h"
#include "game/board/Board.h"
#include "game/board/GemTemplates.h"
#include "game/pieces/Gem.h"
#include "game/pieces/MatchFinder.h"
#include "tests/support/SceneDriver.h"

namespace {

// A 9 x 9 game board built the way the scene builds it, with the real templates (no pictures).
class BenchBoard {
public:
    explicit BenchBoard(unsigned seed) {
        testsupport::ResetClock();
        engine::Random::Seed(seed);
        engine::Prefs::Use(engine::CreateMemoryStore());
        engine::Prefs::SetInt("currentLevel", 0);
        Level l;
        l.width = 9;
        l.height = 9;
        l.isAutoGem = true;
        l.gemCesit = 6;
        World w;
        w.levels.push_back(l);
        scene_->BeginCreationBatch();
        scene_->Create("Main Camera")->AddComponent<engine::Camera>();
        board = scene_->Create("Board")->AddComponent<Board>();
        board->world = w;
        templates_.WireInto(*board);
        finder = scene_->Create("MatchFinder")->AddComponent<MatchFinder>();
        scene_->EndCreationBatch();
        Frame();
        board->RemoveHold(InputHold::NotStarted);
    }

    // Sets a cell's kind in place; what the finder and the deadlock test read.
    void Kind(int x, int y, GemType t) { board->allGems.Get(x, y)->type = t; }

    void Frame() { testsupport::Frame(*scene_); }

    Board* board = nullptr;
    MatchFinder* finder = nullptr;

private:
    std::unique_ptr<engine::Scene> scene_ = std::make_unique<engine::Scene>("Game");
    GemTemplates templates_;
};

GemType Ordinary(int k) { return static_cast<GemType>(k); }

// Arg 0: the board as dealt (no runs, the usual answer after a refill); arg 1: three runs of
// three, a row, a column and an L sharing its corner.
void BM_FindAllMatches9x9(benchmark::State& state) {
    engine::Log::SetEcho(false);
    BenchBoard b(11);
    if (state.range(0) == 1) {
        for (int x = 0; x < 3; ++x) b.Kind(x, 0, Ordinary(70));
        for (int y = 4; y < 7; ++y) b.Kind(6, y, Ordinary(71));
        for (int i = 0; i < 3; ++i) b.Kind(2 + i, 8, Ordinary(72)), b.Kind(2, 6 + i, Ordinary(72));
    }
    for (auto _ : state) {
        b.finder->FindAllMatches();
        benchmark::DoNotOptimize(b.finder->currentMatches.data());
    }
    state.counters["listed"] = double(b.finder->currentMatches.size());
}
BENCHMARK(BM_FindAllMatches9x9)->Arg(0)->Arg(1);

// Arg 0: the dealt board (a move turns up early in most columns); arg 1: a board with no move
// at all, the worst case, where every gem is tried against all twenty patterns.
void BM_ShuffleCheck9x9(benchmark::State& state) {
    engine::Log::SetEcho(false);
    BenchBoard b(11);
    if (state.range(0) == 1)
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 9; ++y) b.Kind(x, y, Ordinary((x + 3 * y) % 7));  // no two alike within reach
    for (auto _ : state) {
        b.board->ShuffleCheck();
        benchmark::DoNotOptimize(b.board->shuffleStart);
    }
    state.counters["shuffleStart"] = b.board->shuffleStart ? 1 : 0;
}
BENCHMARK(BM_ShuffleCheck9x9)->Arg(0)->Arg(1);

// What the idle hint does when it comes: every step the deadlock test's patterns find, then
// the first the board would take. Args as above; the second board has none to find.
void BM_IdleHintSearch9x9(benchmark::State& state) {
    engine::Log::SetEcho(false);
    BenchBoard b(11);
    if (state.range(0) == 1)
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 9; ++y) b.Kind(x, y, Ordinary((x + 3 * y) % 7));
    size_t found = 0;
    for (auto _ : state) {
        found = 0;
        for (const Board::PossibleMove& m : b.board->PossibleMoves())
            if (b.board->SwapMatches(m.from, m.to)) {
                ++found;
                break;
            }
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = double(found);
}
BENCHMARK(BM_IdleHintSearch9x9)->Arg(0)->Arg(1);

// One swap that lines up a row, stepped at 60 frames a second until the board is back in
// `move`: the swap settling, every clearing, gravity and refill of the cascade it sets off,
// and the deadlock test at the end. The rate counter is simulated frames per second.
void BM_CascadeSwapToRest(benchmark::State& state) {
    engine::Log::SetEcho(false);
    int64_t frames = 0, cascades = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto b = std::make_unique<BenchBoard>(unsigned(7 + cascades % 16));
        const GemType k = Ordinary(70);
        b->Kind(0, 0, k);
        b->Kind(1, 0, k);
        b->Kind(2, 0, Ordinary(71));
        b->Kind(2, 1, k);
        Gem* dragged = b->board->allGems.Get(2, 1);
        dragged->_swipeAngle = -90.f;
        state.ResumeTiming();
        dragged->MovePieces();
        while (b->board->currentState() != Board::BoardState::move) {
            b->Frame();
            ++frames;
        }
        ++cascades;
        state.PauseTiming();
        b.reset();
        state.ResumeTiming();
    }
    state.counters["frames_per_s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
    state.counters["frames_per_cascade"] = double(frames) / double(cascades);
}
BENCHMARK(BM_CascadeSwapToRest)->Unit(benchmark::kMillisecond);

}  // namespace
