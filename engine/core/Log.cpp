/*
 * Collects log lines in memory until they are taken, and echoes those at or above a set level to
 * stderr. The three level functions all go through Write.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
// Held inside a function so the list is built on first use, even when something logs during static
// initialisation.
std::vector<LogLine>& Recent() {
    static std::vector<LogLine> lines;
    return lines;
}
bool& Echo() {
    static bool echo = true;
    return echo;
}
LogLevel& EchoLevel() {
    static LogLevel least = LogLevel::Warning;
    return least;
}
}  // namespace

void Log::Write(LogLevel level, const std::string& text) {
    // A runaway loop must not eat memory when no dump ever drains the list.
    auto& lines = Recent();
    // Drops the oldest half in one move, so the costly shift happens once per about 5000 lines.
    if (lines.size() > 10000) lines.erase(lines.begin(), lines.begin() + 5000);
    lines.push_back({level, text});
    if (Echo() && int(level) >= int(EchoLevel())) {
        const char* tag = level == LogLevel::Info ? "info" : level == LogLevel::Warning ? "warning" : "error";
        std::fprintf(stderr, "[%s] %s\n", tag, text.c_str());
    }
}
void Log::Info(const std::string& text) { Write(LogLevel::Info, text); }
void Log::Warning(const std::string& text) { Write(LogLevel::Warning, text); }
void Log::Error(const std::string& text) { Write(LogLevel::Error, text); }

std::vector<LogLine> Log::TakeRecent() {
    // Swapping hands over the lines without copying and leaves the list empty.
    std::vector<LogLine> out;
    out.swap(Recent());
    return out;
}
void Log::SetEcho(bool on) { Echo() = on; }
void Log::SetEchoLevel(LogLevel least) { EchoLevel() = least; }

}  // namespace engine
