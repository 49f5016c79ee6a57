#include "game/scenes/GameScenes.h"

#include "engine/app/Engine.h"
#include "engine/script/ScenarioRunner.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/PlaceholderScenes.h"
#include "game/scenes/WordUi.h"

void RegisterGameScenes(engine::Engine& engine) {
    RegisterPlaceholderScene(engine, "Main", "Lexidrop", "LevelMap");
    RegisterPlaceholderScene(engine, "LevelMap", "Level Map", "Game");
    engine.RegisterScene("Game", BuildGameScene);
}


