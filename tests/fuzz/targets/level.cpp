// A level object of a level file or a world entry: the JSON reader, then every field's check.
#include <string>

#include "engine/core/JsonText.h"
#include "game/data/LevelParse.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog quiet;
    std::string error;
    const auto parsed = engine::ParseJsonText(fuzz::Text(data, size), true, error);
    if (!parsed) return 0;
    LoadReport report;
    const Level level = ParseLevel(*parsed, "level.json", LevelLimits{}, report);
    // What the board relies on once a level is loaded.
    if (level.width < 1 || level.width > kMaxBoardWidth || level.height < 1 || level.height > kMaxBoardHeight ||
        level.gemCesit < 1 || level.gemCesit > kMaxGemCesit || level.wordLength < kShortestWordList ||
        level.wordLength > kLongestWordList || !(level.roundTime > 0) || !(level.wordChanceRange > 0))
        __builtin_trap();
    for (const TileType& t : level.tileLayout)
        if (t.x < 0 || t.x >= level.width || t.y < 0 || t.y >= level.height) __builtin_trap();
    return 0;
}
