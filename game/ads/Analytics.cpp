/*
 * Records gameplay events as JSON text in a journal and, on request, writes them with the saved
 * keys into an HTML page. The event functions go through Record, which stamps the wall-clock time
 * and appends to the journal held by service(). Open or Use chooses that journal and the page's
 * folder; events recorded before then stay in the journal being replaced and are not carried over.
 * FetchDashboardUrl reads the events back through Events and answers with a file address or an
 * error text.
 */
#include "game/ads/Analytics.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/store/Journal.h"
#include "engine/store/KeyValueStore.h"
#include "game/ads/Dashboard.h"
#include "game/ads/LinkOpener.h"

namespace analytics {
namespace {

struct Service {
    std::unique_ptr<engine::Journal> journal;
    std::string dataDir;
};

Service& service() {
    static Service s;
    return s;
}

engine::Journal& journal() {
    Service& s = service();
    // Made on first use, so events can be recorded and read without Open or Use having been
    // called.
    if (!s.journal) s.journal = engine::CreateMemoryJournal(kMaxEvents);
    return *s.journal;
}

int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void Record(const char* kind, nlohmann::json data) { journal().Append(NowMs(), kind, data.dump()); }

// A time that is not a number (a broken clock, a bad level asset) is kept as 0, not as null.
double Finite(float s) { return std::isfinite(s) ? double(s) : 0.0; }

// Written beside the old page and moved over it, so a page open in the browser is never half
// written; the answer says what went wrong in the player's terms.
bool WritePage(const std::filesystem::path& target, const std::string& html, std::string& error) {
    namespace fs = std::filesystem;
    // The temporary file sits in the target's own folder, so the rename stays within one file
    // system.
    const fs::path temp = target.string() + ".part";
    {
        // The inner block closes the stream before the file is renamed.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot write " + temp.string() + ": " + std::strerror(errno);
            return false;
        }
        out << html;
        // Pushes the buffered text out now, so that a failed write, for example on a full disk,
        // shows in the check below and the old page stays in place.
        out.flush();
        if (!out) {
            error = "cannot write " + temp.string() + ": " + std::strerror(errno);
            std::error_code ec;
            fs::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) {
        error = "cannot put the page at " + target.string() + ": " + ec.message();
        // This overwrites ec, so the message has to be built before it.
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace

void Open(const std::string& databasePath, const std::string& dataDir) {
    Use(engine::OpenSqliteJournal(databasePath, kTable, kMaxEvents), dataDir);
}

void Use(std::unique_ptr<engine::Journal> j, const std::string& dataDir) {
    // The previous journal is destroyed here. A null one makes the next use create a memory
    // journal.
    service().journal = std::move(j);
    service().dataDir = dataDir;
}

void Reset() { service() = Service{}; }

void LevelStarted(int levelIndex) { Record("levelStarted", {{"level", levelIndex}}); }

void LevelCompleted(int levelIndex, float secondsUsed, int score, int stars) {
    Record("levelCompleted",
           {{"level", levelIndex}, {"seconds", Finite(secondsUsed)}, {"score", score}, {"stars", stars}});
}

void LevelFailed(int levelIndex, float secondsPlayed) {
    Record("levelFailed", {{"level", levelIndex}, {"seconds", Finite(secondsPlayed)}});
}

void Purchase(const std::string& item, int price) { Record("purchase", {{"item", item}, {"price", price}}); }

void AdShown(const std::string& kind) { Record("adShown", {{"kind", kind}}); }

void AdRewarded(const std::string& rewardType) { Record("adRewarded", {{"reward", rewardType}}); }

void ConsentChanged(bool personalisedAds) { Record("consent", {{"personalisedAds", personalisedAds}}); }

void TermsAccepted() { Record("termsAccepted", nlohmann::json::object()); }

std::vector<Event> Events() {
    std::vector<Event> out;
    for (const engine::Journal::Entry& e : journal().Entries()) {
        // With exceptions switched off, broken text gives a discarded value. That is not an
        // object, so the next line turns it into {} and the event keeps its id, time and kind.
        nlohmann::json data = nlohmann::json::parse(e.data, nullptr, false);
        if (!data.is_object()) data = nlohmann::json::object();
        out.push_back({e.id, e.timeMs, e.kind, std::move(data)});
    }
    return out;
}

DashboardAddress FetchDashboardUrl() {
    DashboardAddress answer;
    const std::string& dir = service().dataDir;
    if (dir.empty()) {
        answer.error = "there is no data folder to write the dashboard into";
        return answer;
    }
    DashboardData data;
    data.events = Events();
    for (auto& [key, value] : engine::Prefs::Store().All()) data.saved.emplace_back(key, value);
    data.generatedAtMs = NowMs();
    data.dataFolder = dir;
    data.eventLimit = journal().limit();

    std::error_code ec;
    // The path is made absolute because a file address cannot be relative to the working
    // directory.
    const std::filesystem::path target = std::filesystem::absolute(std::filesystem::path(dir) / kDashboardFile, ec);
    if (ec) {
        answer.error = "cannot find the data folder " + dir + ": " + ec.message();
        return answer;
    }
    // WritePage puts its reason straight into the answer, whose ok is still false at this point.
    if (!WritePage(target, BuildDashboardPage(data), answer.error)) return answer;
    answer.ok = true;
    answer.url = FileUrl(target.string());
    return answer;
}

}  // namespace analytics
