#pragma once
#include <optional>
#include <string_view>

// Every kind of piece a cell can hold, numbered from 0 in this exact order: saved
// boards, scripts and the templates all speak these numbers.
enum class GemType : int {
    choOne, choTwo, choThree, choFour,
    donutOne, donutTwo, donutThree, donutFour,
    x1, x2, x3, x4, x5, x6, x7,
    y1, y2, y3, y4, y5, y6, y7,
    z1, z2, z3, z4, z5, z6, z7,
    a1, a2, a3, a4, a5, a6, a7,
    b1, b2, b3, b4, b5, b6, b7,
    c1, c2, c3, c4, c5, c6, c7,
    d1, d2, d3, d4, d5, d6, d7,
    gummyOne, gummyTwo, gummyThree, gummyFour,
    gummyOne2, gummyOne3, gummyOne4, gummyOne5, gummyOne6, gummyOne7, gummyOne8, gummyOne9,
    hardOne, hardTwo, hardThree, hardFour,
    iceOne, iceTwo, iceThree, iceFour,
    lolOne, lolTwo, lolThree, lolFour,
    bomb,
    bombArt,
    bombFirework,
    stone,
    stoneSabit,
    word,
};

inline constexpr int kGemTypeCount = 87;
// Kinds 0..kOrdinaryGemCount-1 only ever match by identity.
inline constexpr int kOrdinaryGemCount = 81;

constexpr bool IsOrdinary(GemType type) {
    return static_cast<int>(type) >= 0 && static_cast<int>(type) < kOrdinaryGemCount;
}

// The name as declared ("choOne", "stoneSabit"); "" for a number outside the enum.
std::string_view GemTypeName(GemType type);
std::optional<GemType> GemTypeFromName(std::string_view name);
std::optional<GemType> GemTypeFromNumber(int number);
