#pragma once
#include <vector>

#include "game/data/TileKind.h"

// One hole or obstacle of a level's layout.
struct TileType {
    int x = 0;
    int y = 0;
    TileKind tileKind = TileKind::Breakable;

    bool operator==(const TileType&) const = default;
};

// A level as a new asset starts out; shipped level files override what they name.
struct Level {
    int width = 5;
    int height = 5;
    bool isAutoGem = true;
    int gemCesit = 3;
    float bombChance = 2.0f;
    float wordChance = 3.0f;
    float wordChanceRange = 50.0f;
    float roundTime = 60.0f;
    int wordLength = 3;
    std::vector<TileType> tileLayout;
    // Beyond the first rules, where only chance and jokers bring special gems: a run of 4
    // makes a firework, an L or T a dynamite, a run of 5 a lollipop (game/data/README.md).
    bool matchSpecials = false;

    bool operator==(const Level&) const = default;
};

// The game's levels in play order. A level's index here is the number the saved
// progress keys use ("currentLevel", "4_Score"), so entries are never dropped or moved
// by the loader: a broken entry stays in its place with new-asset values.
struct World {
    std::vector<Level> levels;

    // nullptr for an index outside the world; the caller decides what to play instead.
    const Level* LevelAt(int index) const {
        if (index < 0 || index >= static_cast<int>(levels.size())) return nullptr;
        return &levels[static_cast<size_t>(index)];
    }
};

// The largest board the game camera shows whole on a tall phone (9:19.5) with the
// margins of its width table: 10 columns still leave a sliver on each side, 11 do not.
// Height is bounded by the camera's height table, which ends at 12 rows.
inline constexpr int kMaxBoardWidth = 10;
inline constexpr int kMaxBoardHeight = 12;

// Each themed gem pool of the board holds seven ordinary kinds. A level below eight kinds
// draws all of them from one pool; from eight on the board mixes two pools, so fourteen
// is the most a level can ask for.
inline constexpr int kThemedPoolKinds = 7;
inline constexpr int kMaxGemCesit = 2 * kThemedPoolKinds;

// Word lists ship for these lengths in every language.
inline constexpr int kShortestWordList = 3;
inline constexpr int kLongestWordList = 6;

// What the loader accepts; the board may pass its real pool sizes instead of the default.
struct LevelLimits {
    int maxWidth = kMaxBoardWidth;
    int maxHeight = kMaxBoardHeight;
    int maxGemCesit = kMaxGemCesit;
    int shortestWord = kShortestWordList;
    int longestWord = kLongestWordList;
};
