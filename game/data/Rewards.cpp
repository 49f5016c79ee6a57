/*
 * Reads the reward stations from JSON text into a Rewards list in file order. LoadRewards fetches
 * the text from a path and LoadShippedRewards from the game's resources; both hand it to
 * LoadRewardsText, which does the parsing. Bad input costs a report rather than an error: an
 * unreadable source or malformed text gives an empty list, and a field of the wrong type reads 0.
 */
#include "game/data/Rewards.h"

#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace {

// problems may be null; the log gets the line either way.
void Problem(std::vector<std::string>* problems, const std::string& line) {
    engine::Log::Warning(line);
    if (problems) problems->push_back(line);
}

// A whole number within int range; anything else is reported and reads 0.
int ReadField(const nlohmann::json& station, const char* field, bool amount, const std::string& where,
              std::vector<std::string>* problems) {
    // A missing field reads 0 without a report, so a station need only name what it gives.
    auto it = station.find(field);
    if (it == station.end()) return 0;
    // 5.0 is refused too, as the library holds it as a float.
    if (!it->is_number_integer()) {
        Problem(problems, where + ": \"" + field + "\" is not a whole number; it reads 0");
        return 0;
    }
    const long long v = it->get<long long>();
    if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min()) {
        Problem(problems, where + ": \"" + field + "\" is out of range; it reads 0");
        return 0;
    }
    // Only amounts are held at 0 or more; neededLevel passes amount as false and may be negative.
    if (amount && v < 0) {
        Problem(problems, where + ": \"" + field + "\" is below 0; it reads 0");
        return 0;
    }
    return int(v);
}

}  // namespace

Rewards LoadRewardsText(std::string_view text, const std::string& name, std::vector<std::string>* problems) {
    Rewards out;
    // With exceptions turned off, malformed text gives a discarded value, which is tested next.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Problem(problems, "rewards: " + name + " is not a JSON object; no reward stations");
        return out;
    }
    auto list = json.find("stations");
    if (list == json.end() || !list->is_array()) {
        Problem(problems, "rewards: " + name + " has no \"stations\" list; no reward stations");
        return out;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& s = (*list)[i];
        const std::string where = "rewards: " + name + ": station " + std::to_string(i);
        Station station;
        if (!s.is_object()) {
            Problem(problems, where + " is not an object; it keeps its place with nothing in it");
            // The blank entry keeps later stations at their own index.
            out.stations.push_back(station);
            continue;
        }
        station.neededLevel = ReadField(s, "neededLevel", false, where, problems);
        station.rewardDiamond = ReadField(s, "rewardDiamond", true, where, problems);
        station.rewardHint = ReadField(s, "rewardHint", true, where, problems);
        station.rewardBomb = ReadField(s, "rewardBomb", true, where, problems);
        station.rewardLollipop = ReadField(s, "rewardLollipop", true, where, problems);
        station.rewardFirework = ReadField(s, "rewardFirework", true, where, problems);
        out.stations.push_back(station);
    }
    return out;
}

Rewards LoadRewards(const std::string& path, std::vector<std::string>* problems) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Problem(problems, "rewards: cannot read " + path + "; no reward stations");
        return {};
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    // The temporary string lives until the call returns, so the view into it stays valid while
    // parsing.
    return LoadRewardsText(ss.str(), path, problems);
}

Rewards LoadShippedRewards(std::vector<std::string>* problems) {
    auto text = engine::Resources::LoadText(kRewardsResource);
    if (!text) {
        Problem(problems, std::string("rewards: cannot read ") + kRewardsResource + "; no reward stations");
        return {};
    }
    return LoadRewardsText(*text, kRewardsResource, problems);
}
