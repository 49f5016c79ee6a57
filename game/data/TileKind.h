#pragma once
#include <optional>
#include <string_view>

// Stored in level files as its number or its name.
enum class TileKind : int {
    Breakable = 0,
    Blank = 1,
    Lock = 2,
    Concrete = 3,
    Slime = 4,
    Normal = 5,
};

inline constexpr int kTileKindCount = 6;

std::string_view TileKindName(TileKind kind);
// Names are matched exactly as declared ("Breakable", not "breakable").
std::optional<TileKind> TileKindFromName(std::string_view name);
std::optional<TileKind> TileKindFromNumber(long long number);
