/*
 * Converts tile kinds to and from the names and numbers of level files, checking the range so that
 * an unknown value gives an empty result.
 */
#include "game/data/TileKind.h"

#include <array>

namespace {
// Indexed by the enum's value, so the order must follow the declaration: Lock is 2 and kNames[2]
// is "Lock".
constexpr std::array<std::string_view, kTileKindCount> kNames = {
    "Breakable", "Blank", "Lock", "Concrete", "Slime", "Normal",
};
}  // namespace

std::string_view TileKindName(TileKind kind) {
    const int n = static_cast<int>(kind);
    if (n < 0 || n >= kTileKindCount) return {};
    return kNames[static_cast<size_t>(n)];
}

std::optional<TileKind> TileKindFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<TileKind>(i);
    return std::nullopt;
}

std::optional<TileKind> TileKindFromNumber(long long number) {
    if (number < 0 || number >= kTileKindCount) return std::nullopt;
    return static_cast<TileKind>(number);
}
