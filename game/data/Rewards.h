#pragma once
#include <string>
#include <string_view>
#include <vector>

// The milestone stations: each names a level that must be completed and a bundle of diamonds
// and jokers it grants once. A station's index is its place in the list; the saved key
// "Station" + index remembers that it was collected.
struct Station {
    int neededLevel = 0;  // level number, 1-based; 0 or less is open from the start
    int rewardDiamond = 0;
    int rewardHint = 0;
    int rewardBomb = 0;
    int rewardLollipop = 0;
    int rewardFirework = 0;
    bool isClaimed = false;  // in memory only; the saved key is what every reader tests
};

struct Rewards {
    std::vector<Station> stations;
};

// The shipped stations, under the assets folder.
inline constexpr const char* kRewardsResource = "rewards.json";

// Reads {"stations": [...]}, each station by its field names, a missing field being 0. Never
// fails: a file that cannot be read or parsed gives no stations; a station that is not an
// object keeps its place with nothing in it (so the saved keys of the later ones still match);
// a field that is not a whole number, or an amount below 0, reads 0. Every problem is logged
// once; pass `problems` to get them as lines too.
Rewards LoadRewards(const std::string& path, std::vector<std::string>* problems = nullptr);
Rewards LoadRewardsText(std::string_view text, const std::string& name, std::vector<std::string>* problems = nullptr);
// assets/rewards.json through engine::Resources.
Rewards LoadShippedRewards(std::vector<std::string>* problems = nullptr);
