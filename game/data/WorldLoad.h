#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/data/Level.h"

// The shipped world, as a path under the assets folder (engine::Resources).
inline constexpr const char* kWorldResource = "world.json";

// Reads a world file: {"levels": [...]}, each entry a level object or the path of a level
// file relative to the world file. Never fails: a level that cannot be read keeps its
// place with new-asset values, a world that cannot be read or lists no levels becomes
// BuiltInWorld(). Every problem is logged; pass `problems` to get them as lines too.
World LoadWorld(const std::string& path, const LevelLimits& limits = {}, std::vector<std::string>* problems = nullptr);

// The same from text already in memory; `path` names it in messages and anchors the
// relative level paths.
World LoadWorldText(std::string_view text, const std::string& path, const LevelLimits& limits = {},
                    std::vector<std::string>* problems = nullptr);

// How many levels LoadWorld gives for this file, from the world file alone: its level files
// are not read (their problems are reported when the world is loaded to play).
int WorldLength(const std::string& path, std::vector<std::string>* problems = nullptr);

// assets/world.json through engine::Resources.
World LoadShippedWorld(const LevelLimits& limits = {}, std::vector<std::string>* problems = nullptr);

// One plain level with new-asset values: what the game plays when there is no world.
World BuiltInWorld();
