/*
 * Picks this run's world length and rewards, where an empty path in `GameSession` means the
 * shipped data; lengths are remembered by path, while rewards are loaded again on each call.
 */
#include "game/scenes/SessionData.h"

#include <map>
#include <string>

#include "engine/core/Resources.h"
#include "game/data/WorldLoad.h"
#include "game/scenes/GameSession.h"

int SessionWorldLength() {
    static std::map<std::string, int> read;
    const std::string& path = GameSession::worldPath;
    auto it = read.find(path);
    if (it == read.end())
        it = read.emplace(path, WorldLength(path.empty() ? engine::Resources::FullPath(kWorldResource) : path)).first;
    return it->second;
}

Rewards SessionRewards() {
    return GameSession::rewardsPath.empty() ? LoadShippedRewards() : LoadRewards(GameSession::rewardsPath);
}
