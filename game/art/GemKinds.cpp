/*
 * Keeps a table of names indexed by kind number, and a list of families that cuts the same numbers
 * into runs. The two must stay in step: moving or inserting a name shifts the runs after it.
 */
#include "game/art/GemKinds.h"

#include <array>

namespace {
// The position is the kind number: "choOne" is 0, "x1" is 8 and "word" is 86.
constexpr std::array<std::string_view, kGemKindCount> kNames{
    "choOne", "choTwo", "choThree", "choFour", "donutOne", "donutTwo", "donutThree", "donutFour",
    "x1", "x2", "x3", "x4", "x5", "x6", "x7", "y1", "y2", "y3", "y4", "y5", "y6", "y7",
    "z1", "z2", "z3", "z4", "z5", "z6", "z7", "a1", "a2", "a3", "a4", "a5", "a6", "a7",
    "b1", "b2", "b3", "b4", "b5", "b6", "b7", "c1", "c2", "c3", "c4", "c5", "c6", "c7",
    "d1", "d2", "d3", "d4", "d5", "d6", "d7", "gummyOne", "gummyTwo", "gummyThree", "gummyFour",
    "gummyOne2", "gummyOne3", "gummyOne4", "gummyOne5", "gummyOne6", "gummyOne7", "gummyOne8", "gummyOne9",
    "hardOne", "hardTwo", "hardThree", "hardFour", "iceOne", "iceTwo", "iceThree", "iceFour",
    "lolOne", "lolTwo", "lolThree", "lolFour", "bomb", "bombArt", "bombFirework", "stone", "stoneSabit", "word"};
} // namespace

std::string_view GemKindName(int kind) {
    if (kind < 0 || kind >= kGemKindCount) return {};
    return kNames[size_t(kind)];
}

const std::vector<GemFamily>& GemFamilies() {
    // Each run starts where the one before ends, as with x at 8 + 7 = 15 for y. The last ends at
    // 77 + 4 = 81, which leaves 81..86, "bomb" to "word", in no family.
    static const std::vector<GemFamily> families{
        {"cho", 0, 4},   {"donut", 4, 4},     {"x", 8, 7},      {"y", 15, 7},    {"z", 22, 7},
        {"a", 29, 7},    {"b", 36, 7},        {"c", 43, 7},     {"d", 50, 7},    {"gummy", 57, 4},
        {"gummyOne", 61, 8}, {"hard", 69, 4}, {"ice", 73, 4},   {"lol", 77, 4},
    };
    return families;
}
