#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

// Decodes the code point starting at text[i]. On success returns its byte length and sets
// codePoint; returns 0 for anything that is not well-formed UTF-8 (stray continuation bytes,
// truncated sequences, overlong forms, surrogates, values above U+10FFFF).
size_t Decode(std::string_view text, size_t i, char32_t& codePoint);

bool IsValid(std::string_view text);
size_t CodePointCount(std::string_view text);  // of valid text; an invalid byte counts as one
void Append(std::string& out, char32_t codePoint);

// Removes the last code point (all of its bytes); false when the text was empty.
bool PopBack(std::string& text);

// The first `maxCodePoints` code points of valid text.
std::string Truncate(std::string_view text, size_t maxCodePoints);

// Keeps the well-formed, printable code points of typed text; `rejected` counts what was dropped.
std::string SanitizeTyped(std::string_view text, size_t& rejected);

}  // namespace engine::utf8
