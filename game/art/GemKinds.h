#pragma once
#include <string_view>
#include <vector>

// The gem kinds in their declared order (0-80 ordinary, then the special kinds), and the
// themed families the ordinary ones come in. Each family has its own shapes and colours.
constexpr int kGemKindCount = 87;
constexpr int kOrdinaryGemKinds = 81;
constexpr int kGemBomb = 81, kGemBombArt = 82, kGemBombFirework = 83, kGemStone = 84, kGemStoneSabit = 85,
              kGemWord = 86;

// "" for values outside 0..86.
std::string_view GemKindName(int kind);

struct GemFamily {
    std::string_view name;
    int first;
    int count;
};
// Ordinary kinds only, in kind order.
const std::vector<GemFamily>& GemFamilies();
