#include "game/scenes/SessionData.h"

#include <map>
#include <string>

#include "game/data/WorldLoad.h"
#include "game/scenes/GameSession.h"

const World& SessionWorld() {
    static std::map<std::string, World> read;
    const std::string& path = GameSession::worldPath;
    auto it = read.find(path);
    if (it == read.end()) it = read.emplace(path, path.empty() ? LoadShippedWorld() : LoadWorld(path, {})).first;
    return it->second;
}

Rewards SessionRewards() {
    return GameSession::rewardsPath.empty() ? LoadShippedRewards() : LoadRewards(GameSession::rewardsPath);
}
