#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Journal;
}

// The analytics data-privacy service, local and our own: the game notes its own gameplay
// events in the player's data file (a table of its own beside the saved keys, bounded to the
// latest kMaxEvents), and the "dashboard" is a page written from them into the data folder
// for the player to read. Nothing leaves the machine. Main thread only.
namespace analytics {

inline constexpr size_t kMaxEvents = 2000;
inline constexpr const char* kTable = "analytics_events";
inline constexpr const char* kDashboardFile = "my-lexidrop-data.html";

// Keeps the events in the SQLite file at `databasePath` (the saved data's file) and writes the
// dashboard into `dataDir`. Before this (tests, tools) events are kept in memory and there is
// no dashboard to write.
void Open(const std::string& databasePath, const std::string& dataDir);
// The same with a journal from elsewhere; an empty `dataDir` has no dashboard.
void Use(std::unique_ptr<engine::Journal> journal, const std::string& dataDir);
// Back to a fresh memory journal and no data folder.
void Reset();

// The events, one line each at the place they happen. Levels are 0-based indexes, as saved.
void LevelStarted(int levelIndex);
void LevelCompleted(int levelIndex, float secondsUsed, int score, int stars);
void LevelFailed(int levelIndex, float secondsPlayed);
void Purchase(const std::string& item, int price);
void AdShown(const std::string& kind);
void AdRewarded(const std::string& rewardType);
void ConsentChanged(bool personalisedAds);
void TermsAccepted();

struct Event {
    int64_t id = 0;
    int64_t timeMs = 0;  // wall clock, milliseconds since 1970
    std::string kind;
    nlohmann::json data;  // an object; {} when the stored text was not one
};
std::vector<Event> Events();

// "Fetch the dashboard address": writes the page of everything recorded about this player and
// answers its file:// address, or the reason it could not.
struct DashboardAddress {
    bool ok = false;
    std::string url;
    std::string error;
};
DashboardAddress FetchDashboardUrl();

}  // namespace analytics
