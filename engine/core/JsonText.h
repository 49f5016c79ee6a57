#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// JSON from outside the program (asset and settings files), parsed so that no text can
// end the game: every parser failure comes back as nothing with a one-line `error`.
// Two things plain nlohmann parsing does not forgive are mended first:
//  - a number too large for a double (1e999, -1e309) would stop the parse as a whole;
//    it reads as the largest double of its sign instead, so the field's own range check
//    names it and picks the field's fallback like for any other bad value;
//  - nesting deeper than kMaxJsonDepth is refused, since copying or printing such a value
//    recurses once per level.
// `comments`: allow // and /* */ comments (the designers' level files).
inline constexpr int kMaxJsonDepth = 64;
std::optional<nlohmann::json> ParseJsonText(std::string_view text, bool comments, std::string& error);

// For logs and the state dump: never throws, bytes that are not UTF-8 become U+FFFD.
std::string DumpJson(const nlohmann::json& value, int indent = -1);

}  // namespace engine
