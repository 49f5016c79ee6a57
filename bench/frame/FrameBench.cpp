// What one frame costs besides the game's own steps: laying the UI out, building the draw
// list, finding what changed and drawing it in software, and laying text out. All on the
// first level's running board, 540 x 960, as the game starts it.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/SdlDraw.h"
#include "engine/render/Text.h"
#include "engine/script/ScenarioRunner.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdLayerSetup.h"
#include "game/scenes/GameScenes.h"

namespace {

using namespace engine;

// The running board, a few seconds after the start button (or its start panel, before it).
class RunningBoard {
public:
    explicit RunningBoard(bool started = true)
        : RunningBoard(started ? "seed 1\nprefs int currentLevel 0\nscene Game\nframes 2\nclick startButton\nwait 4\n"
                               : "seed 1\nprefs int currentLevel 0\nscene Game\nwait 2\n") {}
    explicit RunningBoard(const char* script) {
        Log::SetEcho(false);
        Prefs::Use(CreateMemoryStore());
        Resources::SetRoot(LEXIDROP_DEFAULT_ASSETS);
        TextRenderer::Init(LEXIDROP_DEFAULT_ASSETS);
        engine_ = std::make_unique<Engine>(CreateHeadlessPlatform(540, 960));
        ConnectAdLayer();
        RegisterGameScenes(*engine_);
        runner_ = std::make_unique<ScenarioRunner>(*engine_);
        RegisterGameCommands(*runner_);
        runner_->RunText(script);
    }
    Engine& engine() { return *engine_; }
    Scene& scene() { return *engine_->scene(); }

private:
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<ScenarioRunner> runner_;
};

RunningBoard& Board() {
    static RunningBoard board;
    return board;
}

// A software renderer on a surface of the window's format: what a window draws with.
struct SoftTarget {
    SoftTarget() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGB888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        draw = std::make_unique<SdlDraw>(renderer, true);
    }
    ~SoftTarget() {
        draw.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlDraw> draw;
};

void BM_LayoutUi(benchmark::State& state) {
    Scene& scene = Board().scene();
    for (auto _ : state) LayoutUi(scene, {540.f, 960.f});
}
BENCHMARK(BM_LayoutUi)->Unit(benchmark::kMicrosecond);

void BM_BuildDrawList(benchmark::State& state) {
    Engine& eng = Board().engine();
    size_t cmds = 0;
    for (auto _ : state) {
        DrawList list = eng.BuildDrawList();
        cmds = list.cmds.size();
        benchmark::DoNotOptimize(list.cmds.data());
    }
    state.counters["commands"] = double(cmds);
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

// A whole frame of a headless run: the game's steps, the clock running, the layout.
void BM_HeadlessFrame(benchmark::State& state) {
    Engine& eng = Board().engine();
    for (auto _ : state) eng.Frame(1.f / 60.f);
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

// A whole headless frame of the main menu left alone: what a still screen costs before drawing.
// Steps a screen left alone and reports how much scene it holds.
void StepStillScreen(benchmark::State& state, RunningBoard& screen) {
    Engine& eng = screen.engine();
    for (auto _ : state) eng.Frame(1.f / 60.f);
    size_t comps = 0;
    for (auto& o : screen.scene().objects()) comps += o->components().size();
    state.counters["objects"] = double(screen.scene().objects().size());
    state.counters["components"] = double(comps);
}

void BM_MenuFrame(benchmark::State& state) {
    static RunningBoard menu("seed 1\nscene Main\nwait 2\n");
    StepStillScreen(state, menu);
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

// The first level's start panel left alone (its sparkles twinkling).
void BM_StartPanelFrame(benchmark::State& state) {
    static RunningBoard panel(false);
    StepStillScreen(state, panel);
}
BENCHMARK(BM_StartPanelFrame)->Unit(benchmark::kMicrosecond);

// An unchanged frame: what an idle screen costs the renderer.
void BM_DrawChangesIdle(benchmark::State& state) {
    SoftTarget target;
    DrawList list = Board().engine().BuildDrawList();
    target.draw->DrawChanges(list);
    for (int i = 0; i < 20; ++i) target.draw->DrawChanges(list);  // settled
    for (auto _ : state) benchmark::DoNotOptimize(target.draw->DrawChanges(list).size());
}
BENCHMARK(BM_DrawChangesIdle)->Unit(benchmark::kMicrosecond);

// Two frames drawn in turn once both have settled: what one change costs, and how many
// pixels it sends.
void DrawTurns(benchmark::State& state, SoftTarget& target, const DrawList& a, const DrawList& b) {
    for (int i = 0; i < 20; ++i) {
        target.draw->DrawChanges(a);
        target.draw->DrawChanges(b);
    }
    bool flip = false;
    long long pixels = 0;
    for (auto _ : state) {
        for (const SDL_Rect& r : target.draw->DrawChanges(flip ? a : b)) pixels += (long long)r.w * r.h;
        flip = !flip;
    }
    state.counters["pixels"] = benchmark::Counter(double(pixels), benchmark::Counter::kAvgIterations);
}

// The timer's tenths going on: one glyph of the list changes each frame.
void BM_DrawChangesTimer(benchmark::State& state) {
    SoftTarget target;
    Engine& eng = Board().engine();
    DrawList a = eng.BuildDrawList();
    for (int i = 0; i < 6; ++i) eng.Frame(1.f / 60.f);
    DrawList b = eng.BuildDrawList();
    DrawTurns(state, target, a, b);
    state.counters["still"] = double(target.draw->stillItems());
}
BENCHMARK(BM_DrawChangesTimer)->Unit(benchmark::kMicrosecond);

// The start panel's sparkles twinkling: a new pose of all six, about a twenty-fourth of a
// second apart.
void BM_DrawChangesSparkles(benchmark::State& state) {
    static RunningBoard panel(false);
    SoftTarget target;
    Engine& eng = panel.engine();
    DrawList a = eng.BuildDrawList();
    for (int i = 0; i < 3; ++i) eng.Frame(1.f / 60.f);
    DrawList b = eng.BuildDrawList();
    DrawTurns(state, target, a, b);
    state.counters["commands"] = double(a.cmds.size());
    state.counters["still"] = double(target.draw->stillItems());
}
BENCHMARK(BM_DrawChangesSparkles)->Unit(benchmark::kMicrosecond);

// Everything drawn: a scene's first frame once its pictures are painted.
void BM_DrawWhole(benchmark::State& state) {
    SoftTarget target;
    DrawList list = Board().engine().BuildDrawList();
    target.draw->Draw(list);
    for (auto _ : state) {
        target.draw->Draw(list);
        SDL_RenderFlush(target.renderer);
    }
}
BENCHMARK(BM_DrawWhole)->Unit(benchmark::kMicrosecond);

// Text layout: a timer value as glyphs, a label's size, and a best fit of a wrapped paragraph.
void BM_TextGlyphRun(benchmark::State& state) {
    Board();
    int i = 0;
    for (auto _ : state) {
        std::string t = std::to_string(50 + i % 10) + "." + std::to_string(i % 10);
        benchmark::DoNotOptimize(TextRenderer::Glyphs({t, 48, true}).glyphs.size());
        ++i;
    }
}
BENCHMARK(BM_TextGlyphRun)->Unit(benchmark::kMicrosecond);

void BM_TextMeasure(benchmark::State& state) {
    Board();
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(TextRenderer::Measure({"Level " + std::to_string(i++ % 500), 40}).x);
}
BENCHMARK(BM_TextMeasure)->Unit(benchmark::kMicrosecond);

void BM_TextBestFitParagraph(benchmark::State& state) {
    Board();
    const std::string text =
        "Match three gems to clear them. A word gem opens a letter when it reaches the bottom row. "
        "Type the word as soon as you can guess it!";
    int w = 300;
    for (auto _ : state) {
        TextRequest r{text, 24, false, 0, w};
        benchmark::DoNotOptimize(UIText::FitPixelSize(r, float(w), 160.f, 8));
        w = w == 300 ? 301 : 300;  // a new box each time: nothing remembered
    }
}
BENCHMARK(BM_TextBestFitParagraph)->Unit(benchmark::kMicrosecond);

}  // namespace
