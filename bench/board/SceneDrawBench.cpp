// What the game scene's world costs to put on screen each frame, with the board's clip of its
// falling gems (arg 1) and without it (arg 0): a 9 x 9 board, its tiles and backgrounds.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/KeyValueStore.h"
#include "game/board/Board.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSession.h"

namespace {

void BM_GameSceneWorldDraws(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Prefs::Use(engine::CreateMemoryStore());
    engine::Resources::SetRoot(LEXIDROP_DEFAULT_ASSETS);
    const auto world = std::filesystem::temp_directory_path() / "lexidrop-bench-world.json";
    std::ofstream(world) << R"({"levels": [{"width": 9, "height": 9, "gemCesit": 6}]})";
    GameSession::worldPath = world.string();
    engine::Engine eng(engine::CreateHeadlessPlatform(1080, 1920));
    eng.RegisterScene("Game", [](engine::Scene& s) { BuildGameScene(s); });
    eng.LoadSceneNow("Game");
    for (int i = 0; i < 10; ++i) eng.Frame(1.f / 60.f);
    auto* board = eng.scene()->FindObjectOfType<Board>(true);
    if (auto* clip = board->object().GetComponent<engine::SpriteClip>()) clip->SetEnabled(state.range(0) == 1);
    size_t draws = 0;
    for (auto _ : state) {
        engine::DrawList list = eng.BuildDrawList();
        draws = list.cmds.size();
        benchmark::DoNotOptimize(list);
    }
    state.counters["draws"] = double(draws);
    GameSession::worldPath.clear();
    std::filesystem::remove(world);
}
BENCHMARK(BM_GameSceneWorldDraws)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
