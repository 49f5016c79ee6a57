#pragma once
#include <array>
#include <string_view>

// The one list of gem kinds. A kind's number is its place in this list: saved boards,
// scripts, the state dump, the templates and the pictures all speak these numbers and these
// names, and every one of them reads them from here.
//
// Each row: the name as the code writes it, the themed set the kind belongs to (the art draws
// a set in one style; `none` for the kinds that belong to no set), and its role in the rules.
// clang-format off
#define LEXIDROP_GEM_KINDS(X)                                                                              \
    X(choOne, cho, ordinary) X(choTwo, cho, ordinary) X(choThree, cho, ordinary) X(choFour, cho, ordinary) \
    X(donutOne, donut, ordinary) X(donutTwo, donut, ordinary) X(donutThree, donut, ordinary)               \
    X(donutFour, donut, ordinary)                                                                          \
    X(x1, x, ordinary) X(x2, x, ordinary) X(x3, x, ordinary) X(x4, x, ordinary) X(x5, x, ordinary)         \
    X(x6, x, ordinary) X(x7, x, ordinary)                                                                  \
    X(y1, y, ordinary) X(y2, y, ordinary) X(y3, y, ordinary) X(y4, y, ordinary) X(y5, y, ordinary)         \
    X(y6, y, ordinary) X(y7, y, ordinary)                                                                  \
    X(z1, z, ordinary) X(z2, z, ordinary) X(z3, z, ordinary) X(z4, z, ordinary) X(z5, z, ordinary)         \
    X(z6, z, ordinary) X(z7, z, ordinary)                                                                  \
    X(a1, a, ordinary) X(a2, a, ordinary) X(a3, a, ordinary) X(a4, a, ordinary) X(a5, a, ordinary)         \
    X(a6, a, ordinary) X(a7, a, ordinary)                                                                  \
    X(b1, b, ordinary) X(b2, b, ordinary) X(b3, b, ordinary) X(b4, b, ordinary) X(b5, b, ordinary)         \
    X(b6, b, ordinary) X(b7, b, ordinary)                                                                  \
    X(c1, c, ordinary) X(c2, c, ordinary) X(c3, c, ordinary) X(c4, c, ordinary) X(c5, c, ordinary)         \
    X(c6, c, ordinary) X(c7, c, ordinary)                                                                  \
    X(d1, d, ordinary) X(d2, d, ordinary) X(d3, d, ordinary) X(d4, d, ordinary) X(d5, d, ordinary)         \
    X(d6, d, ordinary) X(d7, d, ordinary)                                                                  \
    X(gummyOne, gummy, ordinary) X(gummyTwo, gummy, ordinary) X(gummyThree, gummy, ordinary)               \
    X(gummyFour, gummy, ordinary) X(gummyOne2, gummy, ordinary) X(gummyOne3, gummy, ordinary)              \
    X(gummyOne4, gummy, ordinary) X(gummyOne5, gummy, ordinary) X(gummyOne6, gummy, ordinary)              \
    X(gummyOne7, gummy, ordinary) X(gummyOne8, gummy, ordinary) X(gummyOne9, gummy, ordinary)              \
    X(hardOne, hard, ordinary) X(hardTwo, hard, ordinary) X(hardThree, hard, ordinary)                     \
    X(hardFour, hard, ordinary)                                                                            \
    X(iceOne, ice, ordinary) X(iceTwo, ice, ordinary) X(iceThree, ice, ordinary) X(iceFour, ice, ordinary) \
    X(lolOne, lol, ordinary) X(lolTwo, lol, ordinary) X(lolThree, lol, ordinary) X(lolFour, lol, ordinary) \
    X(bomb, none, special) X(bombArt, none, special) X(bombFirework, none, special)                        \
    X(stone, none, stone) X(stoneSabit, none, fixedStone) X(word, none, word)
// clang-format on

// Every kind of piece a cell can hold, numbered from 0 in the list's order.
enum class GemType : int {
#define LEXIDROP_GEM_ENUM(name, set, role) name,
    LEXIDROP_GEM_KINDS(LEXIDROP_GEM_ENUM)
#undef LEXIDROP_GEM_ENUM
};

// The themed sets the ordinary kinds come in, in the list's order.
enum class GemSet : int { cho, donut, x, y, z, a, b, c, d, gummy, hard, ice, lol, none };
inline constexpr int kGemSetCount = 13;  // not counting `none`

// What the rules make of a kind.
//   ordinary    differs from the others only by identity: lines up, swaps, counts for moves
//   special     the dynamite, lollipop and firework gems: go off next to a match
//   stone       lines up with nothing, swaps, taken by special gems' areas
//   fixedStone  lines up, but can't be pressed or swapped; spared by areas
//   word        the word gem: opens a letter, lines up with nothing, spared by areas
enum class GemRole : int { ordinary, special, stone, fixedStone, word };

struct GemKind {
    GemType type;
    std::string_view name;
    GemSet set;
    int member;  // place within its set, from 0 (0 for kinds of no set)
    GemRole role;
};

namespace gemkinds_detail {
struct Row {
    std::string_view name;
    GemSet set;
    GemRole role;
};
inline constexpr Row kRows[] = {
#define LEXIDROP_GEM_ROW(name, set, role) {#name, GemSet::set, GemRole::role},
    LEXIDROP_GEM_KINDS(LEXIDROP_GEM_ROW)
#undef LEXIDROP_GEM_ROW
};
inline constexpr int kRowCount = int(sizeof kRows / sizeof kRows[0]);

constexpr std::array<GemKind, kRowCount> MakeKinds() {
    std::array<GemKind, kRowCount> out{};
    for (int i = 0; i < kRowCount; ++i) {
        int member = 0;
        if (kRows[i].set != GemSet::none)
            for (int j = 0; j < i; ++j) member += kRows[j].set == kRows[i].set;
        out[size_t(i)] = {GemType(i), kRows[i].name, kRows[i].set, member, kRows[i].role};
    }
    return out;
}
}  // namespace gemkinds_detail

inline constexpr std::array<GemKind, gemkinds_detail::kRowCount> kGemKinds = gemkinds_detail::MakeKinds();
inline constexpr int kGemTypeCount = gemkinds_detail::kRowCount;

// The kind's row; the last row (never reached for a GemType the list declares) stands in for
// a number outside the list, so a bad number never reads outside the table.
constexpr const GemKind& KindOf(GemType type) {
    const int n = static_cast<int>(type);
    return kGemKinds[size_t(n >= 0 && n < kGemTypeCount ? n : kGemTypeCount - 1)];
}

constexpr bool InKindRange(int number) { return number >= 0 && number < kGemTypeCount; }

constexpr std::string_view GemSetName(GemSet set) {
    constexpr std::string_view names[] = {"cho", "donut", "x",     "y",    "z",   "a",   "b",
                                          "c",   "d",     "gummy", "hard", "ice", "lol", "none"};
    return names[size_t(set)];
}

// A set's kinds lie side by side in the list: the first and how many.
struct GemSetRange {
    GemSet set;
    std::string_view name;
    int first;
    int count;
};

constexpr std::array<GemSetRange, kGemSetCount> MakeGemSets() {
    std::array<GemSetRange, kGemSetCount> out{};
    for (int s = 0; s < kGemSetCount; ++s) out[size_t(s)] = {GemSet(s), GemSetName(GemSet(s)), -1, 0};
    for (const GemKind& k : kGemKinds) {
        if (k.set == GemSet::none) continue;
        GemSetRange& r = out[size_t(k.set)];
        if (r.first < 0) r.first = int(k.type);
        ++r.count;
    }
    return out;
}
inline constexpr std::array<GemSetRange, kGemSetCount> kGemSets = MakeGemSets();

// The rules' questions, answered from the roles.
constexpr bool IsOrdinary(GemType t) { return KindOf(t).role == GemRole::ordinary && InKindRange(int(t)); }
constexpr bool IsSpecial(GemType t) { return KindOf(t).role == GemRole::special && InKindRange(int(t)); }
// Lines up in runs of three (match finding).
constexpr bool FormsRuns(GemType t) {
    return InKindRange(int(t)) && KindOf(t).role != GemRole::stone && KindOf(t).role != GemRole::word;
}
// Keeps its cell through a shuffle.
constexpr bool StaysInPlace(GemType t) {
    const GemRole r = KindOf(t).role;
    return InKindRange(int(t)) && (r == GemRole::stone || r == GemRole::fixedStone || r == GemRole::word);
}
// Left standing by the dynamite's and the lollipop's areas.
constexpr bool SparedByAreas(GemType t) {
    const GemRole r = KindOf(t).role;
    return InKindRange(int(t)) && (r == GemRole::fixedStone || r == GemRole::word);
}
