/*
 * Turns one JSON object into a Level, mending what it can and reporting each mend rather than
 * failing. ParseLevel starts from a default Level and passes it field by field through Fields,
 * whose readers leave a value alone when its key is missing, and fall back or clamp when it is
 * bad. The tile layout is read last, since ReadTileLayout measures its entries against the width
 * and height already settled. Complaints go to the LoadReport handed in, tagged with the caller's
 * `where`.
 */
#include "game/data/LevelParse.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>
#include <utility>

using nlohmann::json;

namespace {

// Must name every key ParseLevel reads: a key that is read but left out here would take effect and
// still be reported as ignored.
constexpr std::array<std::string_view, 11> kLevelFields = {
    "width",           "height",    "isAutoGem",  "gemCesit",   "bombChance",    "wordChance",
    "wordChanceRange", "roundTime", "wordLength", "tileLayout", "matchSpecials",
};

std::string Number(double value) {
    // What the JSON reader makes of a number too large for a double (1e999).
    if (value >= DBL_MAX) return "1.8e308 or more";
    if (value <= -DBL_MAX) return "-1.8e308 or less";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

std::string TypeName(const json& value) {
    if (value.is_number_integer()) return "a whole number";
    if (value.is_number()) return "a number with a fraction";
    return value.type_name();
}

// Whole numbers only, and 5.0 counts as one; far too large values saturate so that the
// range check below reports them instead of wrapping round.
std::optional<long long> WholeNumber(const json& value) {
    // Unsigned goes first: the library's integer test is true for unsigned values as well, and
    // those above LLONG_MAX would wrap to negatives if read as signed.
    if (value.is_number_unsigned()) {
        const auto u = value.get<unsigned long long>();
        return u > static_cast<unsigned long long>(LLONG_MAX) ? LLONG_MAX : static_cast<long long>(u);
    }
    if (value.is_number_integer()) return value.get<long long>();
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // 5.0 passes; 2.5 gives nothing, and the caller reports it.
        if (!std::isfinite(d) || d != std::floor(d)) return std::nullopt;
        // 9.0e18 sits just under LLONG_MAX, about 9.22e18, so the cast below only sees values that
        // a long long can hold.
        if (d >= 9.0e18) return LLONG_MAX;
        if (d <= -9.0e18) return LLONG_MIN;
        return static_cast<long long>(d);
    }
    return std::nullopt;
}

// Reads named fields of one object into variables that already hold their fallback. It keeps
// references only, so the object, `where` and the report must outlive it.
class Fields {
public:
    Fields(const json& object, const std::string& where, LoadReport& report)
        : object_(object), where_(where), report_(report) {}

    // The incoming value is kept when the key is missing or not a whole number; otherwise the
    // result lies in min..max. With limits 1..10 a width of 14 becomes 10, with a warning. min
    // must not exceed max, as std::clamp requires.
    void Int(const char* key, int& field, int min, int max, const std::string& why) {
        const json* value = Find(key);
        if (!value) return;
        const auto n = WholeNumber(*value);
        if (!n) {
            WrongType(key, *value, "a whole number", Number(field));
            return;
        }
        // Compared as long long, before narrowing, so 4294967301 is caught here instead of turning
        // into 5.
        if (*n < min || *n > max) {
            const int clamped = static_cast<int>(std::clamp<long long>(*n, min, max));
            // A saturated float is named as written, not as the whole number it was cut to.
            const std::string seen = value->is_number_float() ? Number(value->get<double>()) : std::to_string(*n);
            report_.Warning(where_, std::string(key) + " " + seen + " is outside " + std::to_string(min) + ".." +
                                        std::to_string(max) + ", " + why + "; using " + std::to_string(clamped));
            field = clamped;
            return;
        }
        field = static_cast<int>(*n);
    }

    // For a number, `check` returns the value to use and, when it had to mend it, a note.
    template <class Check>
    void Float(const char* key, float& field, Check check) {
        const json* value = Find(key);
        if (!value) return;
        if (!value->is_number()) {
            WrongType(key, *value, "a number", Number(field));
            return;
        }
        // The negated test below also refuses NaN, for which `<=` is false; the field then keeps
        // its incoming value.
        const double d = value->get<double>();
        // Past this a float turns to infinity, and no level wants a day-long round.
        if (!(std::fabs(d) <= 1.0e9)) {
            report_.Warning(where_, std::string(key) + " " + Number(d) + " is far too large; using " + Number(field));
            return;
        }
        // `use` is stored even without a note, so a check must hand d back when it has nothing to
        // mend.
        auto [use, note] = check(d);
        if (!note.empty())
            report_.Warning(where_, std::string(key) + " " + Number(d) + " " + note + "; using " + Number(use));
        field = static_cast<float>(use);
    }

    void Bool(const char* key, bool& field) {
        const json* value = Find(key);
        if (!value) return;
        if (!value->is_boolean()) {
            WrongType(key, *value, "true or false", field ? "true" : "false");
            return;
        }
        field = value->get<bool>();
    }

    // Points into the object, so it is valid only while that lives. A key holding JSON null is
    // still found, and the typed readers then report a wrong type.
    const json* Find(const char* key) const {
        auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }

    void WrongType(const char* key, const json& value, const char* wanted, const std::string& fallback) {
        report_.Warning(
            where_, std::string(key) + " should be " + wanted + " but is " + TypeName(value) + "; using " + fallback);
    }

private:
    const json& object_;
    const std::string& where_;
    LoadReport& report_;
};

std::optional<TileKind> ReadTileKind(const json& value) {
    if (value.is_string()) return TileKindFromName(value.get<std::string>());
    if (const auto n = WholeNumber(value)) return TileKindFromNumber(*n);
    return std::nullopt;
}

// Slime and Normal change nothing on the board, so they neither claim a cell nor clash.
bool ClaimsCell(TileKind kind) { return kind != TileKind::Slime && kind != TileKind::Normal; }

// Appends the usable entries to out in file order. Width and height must already be in range,
// since they size the claim table and bound the coordinates.
void ReadTileLayout(const json& layout, const Level& level, const std::string& where, LoadReport& report,
                    std::vector<TileType>& out) {
    // One slot per cell, row after row, holding the first kind that claimed it; on a 5-wide board
    // cell (2, 3) is slot 3 * 5 + 2 = 17.
    std::vector<std::optional<TileKind>> owner(static_cast<size_t>(level.width * level.height));
    for (size_t i = 0; i < layout.size(); ++i) {
        const json& entry = layout[i];
        const std::string at = "tileLayout[" + std::to_string(i) + "]";
        if (!entry.is_object()) {
            report.Warning(where, at + " should be an object {\"x\", \"y\", \"tileKind\"} but is " + TypeName(entry) +
                                      "; entry dropped");
            continue;
        }
        for (auto it = entry.begin(); it != entry.end(); ++it)
            if (it.key() != "x" && it.key() != "y" && it.key() != "tileKind")
                report.Warning(where, at + " has an unknown field '" + it.key() + "'; ignored");

        std::optional<long long> xy[2];
        // A fault clears this flag instead of leaving at once, so one pass reports every bad part
        // of an entry: {"x": 1.5} draws three warnings, for x, y and tileKind.
        bool complete = true;
        const char* names[2] = {"x", "y"};
        for (int k = 0; k < 2; ++k) {
            auto it = entry.find(names[k]);
            if (it == entry.end()) {
                report.Warning(where, at + " has no " + names[k] + "; entry dropped");
                complete = false;
            } else if (!(xy[k] = WholeNumber(*it))) {
                report.Warning(where, at + "." + names[k] + " should be a whole number but is " + TypeName(*it) +
                                          "; entry dropped");
                complete = false;
            }
        }
        std::optional<TileKind> kind;
        auto kindIt = entry.find("tileKind");
        if (kindIt == entry.end()) {
            report.Warning(where, at + " has no tileKind; entry dropped");
            complete = false;
        } else if (!(kind = ReadTileKind(*kindIt))) {
            report.Warning(where, at + ".tileKind " + kindIt->dump() +
                                      " is not a tile kind (0-5 or Breakable, Blank, Lock, Concrete, Slime, Normal)"
                                      "; entry dropped");
            complete = false;
        }
        // Past here both coordinates and the kind are known to hold values, which the dereferences
        // below rely on.
        if (!complete) continue;

        // Kept as long long until the bounds check is done, so a huge coordinate cannot narrow
        // into a valid one.
        const long long x = *xy[0], y = *xy[1];
        if (x < 0 || x >= level.width || y < 0 || y >= level.height) {
            report.Warning(where, at + " (" + std::to_string(x) + ", " + std::to_string(y) + ") lies outside the " +
                                      std::to_string(level.width) + "x" + std::to_string(level.height) +
                                      " board; entry dropped");
            continue;
        }
        const TileType tile{static_cast<int>(x), static_cast<int>(y), *kind};
        // Two Locks on one cell clash and the later is dropped, while a Slime there is kept beside
        // the Lock, whichever comes first.
        if (ClaimsCell(tile.tileKind)) {
            auto& first = owner[static_cast<size_t>(tile.y * level.width + tile.x)];
            if (first) {
                report.Warning(where, at + " " + std::string(TileKindName(tile.tileKind)) + " at (" +
                                          std::to_string(tile.x) + ", " + std::to_string(tile.y) +
                                          ") repeats a cell that already has " + std::string(TileKindName(*first)) +
                                          "; entry dropped, the first one stays");
                continue;
            }
            first = tile.tileKind;
        }
        out.push_back(tile);
    }
}

}  // namespace

Level ParseLevel(const json& object, const std::string& where, const LevelLimits& limits, LoadReport& report) {
    Level level;
    if (!object.is_object()) {
        report.Warning(where, "a level should be an object but is " + TypeName(object) +
                                  "; the level plays with new-asset values");
        return level;
    }
    for (auto it = object.begin(); it != object.end(); ++it)
        if (std::find(kLevelFields.begin(), kLevelFields.end(), it.key()) == kLevelFields.end())
            report.Warning(where, "unknown field '" + it.key() + "' ignored");

    Fields fields(object, where, report);
    fields.Int("width", level.width, 1, limits.maxWidth, "the widths the camera shows whole");
    fields.Int("height", level.height, 1, limits.maxHeight, "the heights the camera shows whole");
    fields.Bool("isAutoGem", level.isAutoGem);
    fields.Bool("matchSpecials", level.matchSpecials);
    fields.Int("gemCesit", level.gemCesit, 1, limits.maxGemCesit, "the kinds a gem pool holds");
    fields.Int("wordLength", level.wordLength, limits.shortestWord, limits.longestWord,
               "the lengths that have word lists");

    using Mend = std::pair<double, std::string>;
    // -5 becomes 0 and 300 becomes 250; 250 itself passes.
    fields.Float("bombChance", level.bombChance, [](double d) {
        if (d < 0) return Mend{0.0, "is below 0"};
        if (d > 250) return Mend{250.0, "is above 250, the range of its draw"};
        return Mend{d, ""};
    });
    fields.Float("wordChance", level.wordChance, [](double d) {
        return d < 0 ? Mend{0.0, "is below 0"} : Mend{d, ""};
    });
    // There is no nearest value above 0 to clamp to, so a bad range goes back to the default of
    // 50; 1e-50, which a float stores as 0, does too.
    const float defaultRange = Level{}.wordChanceRange;
    fields.Float("wordChanceRange", level.wordChanceRange, [defaultRange](double d) {
        // So small that it is 0 once stored counts as 0.
        return static_cast<float>(d) <= 0 ? Mend{defaultRange, "must be above 0"} : Mend{d, ""};
    });
    const float defaultTime = Level{}.roundTime;
    fields.Float("roundTime", level.roundTime, [defaultTime](double d) {
        return static_cast<float>(d) <= 0 ? Mend{defaultTime, "must be above 0 seconds"} : Mend{d, ""};
    });

    // A null layout counts as no tiles and draws no warning, unlike null in the other fields.
    if (const json* layout = fields.Find("tileLayout"); layout && !layout->is_null()) {
        if (layout->is_array())
            ReadTileLayout(*layout, level, where, report, level.tileLayout);
        else
            fields.WrongType("tileLayout", *layout, "a list of tiles", "no tiles");
    }
    return level;
}
