#pragma once
#include <string>

namespace engine {
class ScenarioRunner;
}

// Script commands from a layer above the scenes (the self-playing player's `selfplay`).
using MoreScriptCommands = void (*)(engine::ScenarioRunner&);

// The whole program behind the thin executable: options, saved data, assets, scenes,
// then either an interactive window or a scenario script.
int RunGame(int argc, char** argv, MoreScriptCommands more = nullptr);

// The assets folder: `requested` when given, else the one next to the binary, else the
// source tree's.
std::string FindAssetsDir(const std::string& requested, const char* argv0);
