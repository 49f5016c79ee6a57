#pragma once

namespace engine {
class ScenarioRunner;
}

// `selfplay N [jokers]` in a scenario script: the self-playing player takes the seat for up
// to N moves of the running round (see game/selfplay/README.md), and the `selfplay` dump key
// says what it has done in it.
void RegisterSelfPlayCommands(engine::ScenarioRunner& runner);
