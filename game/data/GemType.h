#pragma once
#include <optional>
#include <string_view>

#include "game/data/GemKinds.h"

// Kinds 0..kOrdinaryGemCount-1 only ever match by identity.
inline constexpr int kOrdinaryGemCount = kGemSets[kGemSetCount - 1].first + kGemSets[kGemSetCount - 1].count;

// The name as declared ("choOne", "stoneSabit"); "" for a number outside the enum.
std::string_view GemTypeName(GemType type);
std::optional<GemType> GemTypeFromName(std::string_view name);
std::optional<GemType> GemTypeFromNumber(int number);
