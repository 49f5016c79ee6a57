#pragma once

// The saved progress of one level as both level-map layouts show it. A level of index i is
// playable exactly when i <= "Lastlevel" (every completed level and the one after the highest).
struct LevelProgress {
    int stars = 0;          // best ever earned: "_Star3", else "_Star2", else "_Star1", else 0
    bool hasScore = false;  // "_Score" is present (a saved 0 still counts)
    int score = 0;
};

LevelProgress ReadLevelProgress(int levelIndex);
