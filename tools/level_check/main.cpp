// level_check WORLD.json: loads a world the way the game does and prints every problem
// the loader had to mend, one a line, so a level designer sees them before a player does.
// With --picture or --pictures it also draws levels' layouts in the game's art.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Text.h"
#include "game/art/ArtSet.h"
#include "game/data/WorldLoad.h"
#include "tools/level_check/LevelPicture.h"

namespace {
constexpr const char* kUsage =
    "usage: level_check WORLD.json [--picture N OUT.png] [--pictures DIR]\n"
    "Prints one line per problem in the world and its level files; exit 1 when there is any.\n"
    "  --picture N OUT.png  draws level N (as the map numbers them, from 1) into OUT.png\n"
    "  --pictures DIR       draws every level into DIR/level-NN.png\n";

// Accepts a whole decimal number from 1 to 100000 and leaves `out` alone otherwise. "12a" fails
// because parsing stops at the 'a', an empty string because no digit was read, and a number too
// large for long because strtol then returns the limit, which is out of range.
bool ParseNumber(const char* text, int& out) {
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || n < 1 || n > 100000) return false;
    out = int(n);
    return true;
}
}  // namespace

// Returns 0 for a world without problems, 1 when the loader reported some, and 2 for bad usage or
// a picture that could not be made; 2 replaces 1. Options are all read before the world is loaded,
// so a bad one stops the run early.
int main(int argc, char** argv) {
    if (argc < 2 || std::string(argv[1]) == "--help") {
        std::fprintf(stderr, "%s", kUsage);
        return 2;
    }
    std::vector<std::pair<int, std::string>> pictures;  // level number, file
    std::string allInto;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        int n = 0;
        // A missing file name or a bad number fails this test too, and ends up in the bad option
        // message.
        if (a == "--picture" && i + 2 < argc && ParseNumber(argv[i + 1], n)) {
            pictures.emplace_back(n, argv[i + 2]);
            i += 2;
        } else if (a == "--pictures" && i + 1 < argc) {
            allInto = argv[++i];
        } else {
            std::fprintf(stderr, "level_check: bad option '%s'\n%s", a.c_str(), kUsage);
            return 2;
        }
    }
    engine::Log::SetEcho(false);  // the problems are printed below, once
    std::vector<std::string> problems;
    const World world = LoadWorld(argv[1], LevelLimits{}, &problems);
    for (const auto& line : problems) std::printf("%s\n", line.c_str());

    int rc = problems.empty() ? 0 : 1;
    if (!pictures.empty() || !allInto.empty()) {
        // The whole set is queued behind the single pictures already asked for, so both options
        // can be used in one run.
        if (!allInto.empty()) {
            std::error_code ec;
            std::filesystem::create_directories(allInto, ec);
            for (size_t i = 0; i < world.levels.size(); ++i) {
                char name[32];
                // Numbers start at 1 and are padded to at least two digits: index 0 gives
                // level-01.png, index 99 gives level-100.png.
                std::snprintf(name, sizeof name, "/level-%02zu.png", i + 1);
                pictures.emplace_back(int(i + 1), allInto + name);
            }
        }
        // The font must be set up before the first picture, as captions are measured and rendered
        // while it is laid out. Failure here is only reported and doesn't change the exit code.
        if (!engine::TextRenderer::Init(LEXIDROP_DEFAULT_ASSETS))
            std::fprintf(stderr, "level_check: no font; the pictures have no captions\n");
        const ArtSet art;
        for (const auto& [number, file] : pictures) {
            // Only the upper end needs a test, since ParseNumber refuses numbers below 1 and the
            // queued set counts from 1. A number past the end skips that picture and the rest are
            // still drawn.
            if (number > int(world.levels.size())) {
                std::fprintf(stderr, "level_check: the world has %zu levels, not %d\n", world.levels.size(), number);
                rc = 2;
                continue;
            }
            if (!SaveLevelPicture(world.levels[size_t(number - 1)], number, art, file)) rc = 2;
        }
        engine::TextRenderer::Shutdown();
    }
    // Depends on the loader's problems alone, so it is printed even when a picture failed and the
    // exit code is 2.
    if (problems.empty()) std::printf("%s: %zu levels, no problems\n", argv[1], world.levels.size());
    return rc;
}
