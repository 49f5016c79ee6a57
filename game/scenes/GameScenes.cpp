#include "game/scenes/GameScenes.h"

#include "engine/app/Engine.h"
#include "engine/core/Scene.h"
#include "engine/script/ScenarioRunner.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/LevelMapScene.h"
#include "game/scenes/MainScene.h"

void RegisterGameScenes(engine::Engine& engine) {
    // The first scene holds the saved-data keeper (first-run defaults); its menu starts the ad layer.
    engine.RegisterScene("Main", BuildMainScene);
    engine.RegisterScene("LevelMap", BuildLevelMapScene);
    engine.RegisterScene("Game", [](engine::Scene& scene) { BuildGameScene(scene); });
}
