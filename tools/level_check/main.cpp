// level_check WORLD.json: loads a world the way the game does and prints every problem
// the loader had to mend, one a line, so a level designer sees them before a player does.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/data/WorldLoad.h"

int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]) == "--help") {
        std::fprintf(stderr,
                     "usage: level_check WORLD.json\n"
                     "Prints one line per problem in the world and its level files; exit 1 when there is any.\n");
        return 2;
    }
    engine::Log::SetEcho(false);  // the problems are printed below, once
    std::vector<std::string> problems;
    const World world = LoadWorld(argv[1], LevelLimits{}, &problems);
    for (const auto& line : problems) std::printf("%s\n", line.c_str());
    if (!problems.empty()) return 1;
    std::printf("%s: %zu levels, no problems\n", argv[1], world.levels.size());
    return 0;
}
