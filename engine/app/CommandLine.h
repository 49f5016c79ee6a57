#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

struct AppOptions {
    bool headless = false;
    bool verbose = false;  // information lines on stderr too
    std::string script;    // empty: play interactively
    std::string dataDir;   // empty: the user's data folder
    std::optional<uint64_t> seed;
    std::string assetsDir;
    bool help = false;
    bool version = false;
};

// Parses argv. On a bad option returns nothing and sets `error` to a one-line message.
std::optional<AppOptions> ParseCommandLine(int argc, char** argv, std::string& error);
std::string UsageText(const std::string& program);

}  // namespace engine
