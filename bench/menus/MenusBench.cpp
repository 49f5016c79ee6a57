// What a frame of the level map costs while the player scrolls it, for worlds of 12, 200 and
// 1000 levels, in both layouts: only the buttons in sight are laid out and drawn, so the cost
// should not grow with the world.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/DrawList.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/RecycledItems.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiSystem.h"
#include "game/menus/LevelChange.h"
#include "game/scenes/GameSession.h"
#include "game/scenes/LevelMapScene.h"

namespace {

std::string WorldFile(int levels) {
    auto path = std::filesystem::temp_directory_path() / ("lexidrop-bench-world-" + std::to_string(levels) + ".json");
    std::ofstream out(path);
    out << "{\"levels\": [";
    for (int i = 0; i < levels; ++i) out << (i ? "," : "") << "{\"width\": 6, \"height\": 6}";
    out << "]}";
    return path.string();
}

void LevelMapFrame(benchmark::State& state) {
    const int levels = int(state.range(0));
    const bool grid = state.range(1) == 0;
    const bool everyButton = state.range(2) == 1;  // for comparison: every button made at once
    engine::Resources::SetRoot(LEXIDROP_DEFAULT_ASSETS);
    engine::Prefs::Use(engine::CreateMemoryStore());
    engine::Prefs::SetInt("Lastlevel", levels / 2);
    engine::Prefs::SetInt("CanvasType", grid ? 0 : 1);
    GameSession::worldPath = WorldFile(levels);
    engine::Time::Reset();
    auto scene = std::make_unique<engine::Scene>("LevelMap");
    scene->BeginCreationBatch();
    BuildLevelMapScene(*scene);
    scene->EndCreationBatch();
    const engine::Vec2 screen{540.f, 960.f};
    if (everyButton)
        for (auto* items : scene->FindObjectsOfType<engine::RecycledItems>(true)) items->margin = 1e9f;
    engine::LayoutUi(*scene, screen);
    engine::ScrollView* scroll = nullptr;
    for (auto* s : scene->FindObjectsOfType<engine::ScrollView>())
        if (s->object().activeInHierarchy()) scroll = s;
    float at = 0.5f, step = 0.0007f;
    for (auto _ : state) {
        // Scrolls steadily through the list, turning at the ends.
        at += step;
        if (at > 0.98f || at < 0.02f) step = -step;
        if (scroll) scroll->SetVerticalNormalizedPosition(at);
        engine::Time::unscaledDeltaTime = engine::Time::deltaTime = 1.f / 60.f;
        scene->RunStarts();
        scene->RunUpdates();
        scene->RunRoutines();
        scene->FlushDestroys();
        engine::LayoutUi(*scene, screen);
        engine::DrawList list;
        engine::CollectUiDraws(*scene, list);
        benchmark::DoNotOptimize(list.cmds.data());
    }
    state.counters["objects"] = double(scene->objects().size());
    scene.reset();
    GameSession::worldPath.clear();
}

}  // namespace

BENCHMARK(LevelMapFrame)
    ->ArgNames({"levels", "map", "everyButton"})
    ->ArgsProduct({{12, 200, 1000}, {0, 1}, {0}})
    ->Args({200, 0, 1})
    ->Args({200, 1, 1})
    ->Unit(benchmark::kMicrosecond);
