#include "game/data/GemType.h"

#include <array>

namespace {
constexpr std::array<std::string_view, kGemTypeCount> kNames = {
    "choOne", "choTwo", "choThree", "choFour",
    "donutOne", "donutTwo", "donutThree", "donutFour",
    "x1", "x2", "x3", "x4", "x5", "x6", "x7",
    "y1", "y2", "y3", "y4", "y5", "y6", "y7",
    "z1", "z2", "z3", "z4", "z5", "z6", "z7",
    "a1", "a2", "a3", "a4", "a5", "a6", "a7",
    "b1", "b2", "b3", "b4", "b5", "b6", "b7",
    "c1", "c2", "c3", "c4", "c5", "c6", "c7",
    "d1", "d2", "d3", "d4", "d5", "d6", "d7",
    "gummyOne", "gummyTwo", "gummyThree", "gummyFour",
    "gummyOne2", "gummyOne3", "gummyOne4", "gummyOne5", "gummyOne6", "gummyOne7", "gummyOne8", "gummyOne9",
    "hardOne", "hardTwo", "hardThree", "hardFour",
    "iceOne", "iceTwo", "iceThree", "iceFour",
    "lolOne", "lolTwo", "lolThree", "lolFour",
    "bomb",
    "bombArt",
    "bombFirework",
    "stone",
    "stoneSabit",
    "word",
};
static_assert(static_cast<int>(GemType::word) == kGemTypeCount - 1);
static_assert(static_cast<int>(GemType::bomb) == kOrdinaryGemCount);
} // namespace

std::string_view GemTypeName(GemType type) {
    const int n = static_cast<int>(type);
    if (n < 0 || n >= kGemTypeCount) return {};
    return kNames[static_cast<size_t>(n)];
}

std::optional<GemType> GemTypeFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<GemType>(i);
    return std::nullopt;
}

std::optional<GemType> GemTypeFromNumber(int number) {
    if (number < 0 || number >= kGemTypeCount) return std::nullopt;
    return static_cast<GemType>(number);
}
