/*
 * Reads one level's best stars and score from saved keys that begin with its index, such as
 * "4_Star3" and "4_Score" for index 4.
 */
#include "game/menus/LevelProgress.h"

#include <string>

#include "engine/store/KeyValueStore.h"

LevelProgress ReadLevelProgress(int levelIndex) {
    const std::string prefix = std::to_string(levelIndex);
    LevelProgress p;
    // Tested from three down, so the best count wins when several keys exist.
    if (engine::Prefs::HasKey(prefix + "_Star3"))
        p.stars = 3;
    else if (engine::Prefs::HasKey(prefix + "_Star2"))
        p.stars = 2;
    else if (engine::Prefs::HasKey(prefix + "_Star1"))
        p.stars = 1;
    p.hasScore = engine::Prefs::HasKey(prefix + "_Score");
    if (p.hasScore) p.score = engine::Prefs::GetInt(prefix + "_Score");
    return p;
}
