#include "game/scenes/GameScenes.h"

#include "engine/app/Engine.h"
#include "engine/core/Scene.h"
#include "engine/script/ScenarioRunner.h"
#include "game/ads/AdMediation.h"
#include "game/save/SaveDataManager.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/PlaceholderScenes.h"

void RegisterGameScenes(engine::Engine& engine) {
    // The first scene holds the saved-data keeper (first-run defaults) and starts the ad layer.
    engine.RegisterScene("Main", [](engine::Scene& scene) {
        scene.Create("SaveDataManager")->AddComponent<SaveDataManager>();
        AdMediation::Initialize();
        BuildPlaceholderScene(scene, "Lexidrop", "Play", "LevelMap");
    });
    engine.RegisterScene("LevelMap", [](engine::Scene& scene) { BuildPlaceholderScene(scene, "Level Map", "Level 1", "Game"); });
    engine.RegisterScene("Game", [](engine::Scene& scene) { BuildGameScene(scene); });
}


