/*
 * Looks gem kinds up by name or number in the shared table, and stops the build if the list's
 * numbering shifts.
 */
#include "game/data/GemType.h"

// The rules test these numbers as ranges (81-86, 84-86, 85-86) and saved boards store them.
static_assert(kGemTypeCount == 87);
static_assert(kOrdinaryGemCount == 81);
static_assert(static_cast<int>(GemType::bomb) == kOrdinaryGemCount);
static_assert(static_cast<int>(GemType::word) == kGemTypeCount - 1);

std::string_view GemTypeName(GemType type) {
    if (!InKindRange(static_cast<int>(type))) return {};
    return KindOf(type).name;
}

// Names must match exactly, case included: "x1" gives kind 8, "X1" gives nothing.
std::optional<GemType> GemTypeFromName(std::string_view name) {
    for (const GemKind& k : kGemKinds)
        if (k.name == name) return k.type;
    return std::nullopt;
}

std::optional<GemType> GemTypeFromNumber(int number) {
    if (!InKindRange(number)) return std::nullopt;
    return static_cast<GemType>(number);
}
