/*
 * Turns the program's arguments into an options struct and builds the help text. Parsing goes left
 * to right and stops at the first bad argument, handing back a message in place of a half-filled
 * struct. Nothing is acted on here: help and version are only flags for the caller to look at.
 */
#include "engine/app/CommandLine.h"

#include <cerrno>
#include <cstdlib>

namespace engine {

std::optional<AppOptions> ParseCommandLine(int argc, char** argv, std::string& error) {
    AppOptions o;
    // Starts at 1 because argv[0] is the program's name. A repeated option overwrites the earlier
    // one, so the last wins.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Captures i by reference and moves it on, so the loop doesn't read the value again as an
        // option. On failure the error is already set and the caller only has to return.
        auto value = [&](const char* name) -> std::optional<std::string> {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return std::nullopt;
            }
            // An empty value would quietly mean the default (the self-check, the player's
            // own saved data), which is never what a caller who wrote the option wanted.
            std::string v = argv[++i];
            if (v.empty()) {
                error = std::string(name) + " needs a value, not an empty text";
                return std::nullopt;
            }
            return v;
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--script") {
            auto v = value("--script");
            if (!v) return std::nullopt;
            o.script = *v;
        } else if (a == "--data-dir") {
            auto v = value("--data-dir");
            if (!v) return std::nullopt;
            o.dataDir = *v;
        } else if (a == "--assets") {
            auto v = value("--assets");
            if (!v) return std::nullopt;
            o.assetsDir = *v;
        } else if (a == "--seed") {
            auto v = value("--seed");
            if (!v) return std::nullopt;
            char* end = nullptr;
            // strtoull sets errno on overflow but never clears it, so an old error would reject a
            // good seed.
            errno = 0;
            unsigned long long n = std::strtoull(v->c_str(), &end, 10);
            // strtoull stops quietly at the first non-digit and wraps negatives: "12x" would give
            // 12, and "-1" would give 18446744073709551615.
            if (v->empty() || *end != '\0' || errno != 0 || (*v)[0] == '-') {
                error = "--seed needs a whole number, not '" + *v + "'";
                return std::nullopt;
            }
            o.seed = n;
        } else {
            error = "unknown option '" + a + "' (see --help)";
            return std::nullopt;
        }
    }
    return o;
}

// Written by hand apart from the parser, so a new option has to be added in both.
std::string UsageText(const std::string& program) {
    return "usage: " + program +
           " [--headless] [--script FILE] [--data-dir DIR] [--seed N] [--assets DIR] [--verbose] [--help] [--version]\n"
           "  --headless      no window and no audio device, fixed frame time\n"
           "  --script FILE   play a scenario script, then exit (0 passed, 1 an expect failed, 2 bad script)\n"
           "  --data-dir DIR  where the saved data lives (default: the user's data folder)\n"
           "  --seed N        seed every random draw\n"
           "  --assets DIR    levels, word lists and texts (default: the built-in assets folder)\n"
           "  --verbose       print information lines too, not only warnings and errors\n";
}

}  // namespace engine
