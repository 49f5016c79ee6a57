#pragma once
#include <string_view>

#include "game/data/GemKinds.h"

// The art speaks kind numbers; the names and the themed sets come from the one kind table
// in game/data, so a picture's name is always its kind's name and each set is drawn in the
// style of its own painter.
constexpr int kGemKindCount = kGemTypeCount;
constexpr int kOrdinaryGemKinds = kGemSets[kGemSetCount - 1].first + kGemSets[kGemSetCount - 1].count;
constexpr int kGemBomb = int(GemType::bomb), kGemBombArt = int(GemType::bombArt),
              kGemBombFirework = int(GemType::bombFirework), kGemStone = int(GemType::stone),
              kGemStoneSabit = int(GemType::stoneSabit), kGemWord = int(GemType::word);

// "" for values outside 0..86.
constexpr std::string_view GemKindName(int kind) { return InKindRange(kind) ? kGemKinds[size_t(kind)].name : ""; }

// The ordinary kinds' sets, in kind order: `name`, `first` and `count` of each.
using GemFamily = GemSetRange;
constexpr const std::array<GemSetRange, kGemSetCount>& GemFamilies() { return kGemSets; }
