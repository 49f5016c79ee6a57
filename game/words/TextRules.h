#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The two alphabets the word lists are written in. Upper case differs between them for
// one pair only: Turkish i/İ and ı/I are two letters, English i/I one.
enum class WordLanguage { English, Turkish };

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Strict UTF-8: overlong forms, surrogates, values past U+10FFFF, stray continuation
// bytes and cut-off sequences all make the whole text invalid.
std::optional<std::u32string> DecodeUtf8(std::string_view text);
// The same, but each bad byte becomes U+FFFD, so text from outside can still be shown.
std::u32string DecodeUtf8Lossy(std::string_view text);
bool IsValidUtf8(std::string_view text);

// Surrogates and values past U+10FFFF are written as U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);
std::string EncodeUtf8(std::u32string_view text);

// Letters of Latin-1 and Latin Extended-A get their capital; everything else stays.
// Turkish maps i to İ; both languages map ı to I.
char32_t ToUpper(char32_t codePoint, WordLanguage language);
// Invalid bytes come out as U+FFFD. A capital followed by a combining mark
// (I + U+0307, C + U+0327, ...) is joined into the one Turkish letter it spells, so
// text from a keyboard that sends decomposed letters reads like everyone else's.
std::string ToUpper(std::string_view text, WordLanguage language);

// Letters as a player counts them (code points; bad bytes count one each).
std::size_t CodePointLength(std::string_view text);
// 16-bit text units: what the hidden word's slot count is measured in.
std::size_t Utf16Length(std::string_view text);

// Without leading and trailing spaces, tabs, line breaks and no-break spaces.
std::string_view TrimSpaces(std::string_view text);

// The hidden word's answer check: the typed text, trimmed and upper-cased by the rules of
// the list's language, must equal the word (also upper-cased, in case a list was written
// in lower case). Turkish is strict about the dot: "KITAP" is not "KİTAP", because I and
// İ are different letters there; "kitap" is, since Turkish upper-cases i to İ.
// Invalid UTF-8 never matches.
bool AnswerMatches(std::string_view typed, std::string_view word, WordLanguage language);
