#pragma once

namespace engine {
class Engine;
class ScenarioRunner;
}  // namespace engine

inline constexpr const char* kFirstScene = "Main";

// Every scene the game can open, by name.
void RegisterGameScenes(engine::Engine& engine);
// The game's own script commands and dump keys on top of the engine's.
void RegisterGameCommands(engine::ScenarioRunner& runner);
// The menus' part of them (rewards files, the app's quit request).
void RegisterMenuCommands(engine::ScenarioRunner& runner);
