// A world file: the list of levels, inline or by path. The path is one no file sits under, so
// relative entries read as missing; absolute ones are read like any level file (regular
// files under the cap only).
#include "game/data/WorldLoad.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog quiet;
    const World world = LoadWorldText(fuzz::Text(data, size), "/nonexistent-lexidrop-fuzz/world.json");
    if (world.levels.empty()) __builtin_trap();  // the game always has a level to play
    return 0;
}
