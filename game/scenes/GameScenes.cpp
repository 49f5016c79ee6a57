#include "game/scenes/GameScenes.h"

#include "engine/app/Engine.h"
#include "engine/script/ScenarioRunner.h"
#include "game/scenes/PlaceholderScenes.h"

void RegisterGameScenes(engine::Engine& engine) {
    RegisterPlaceholderScene(engine, "Main", "Lexidrop", "LevelMap");
    RegisterPlaceholderScene(engine, "LevelMap", "Level Map", "Game");
    RegisterPlaceholderScene(engine, "Game", "Game", "Main");
}

void RegisterGameCommands(engine::ScenarioRunner&) {}
