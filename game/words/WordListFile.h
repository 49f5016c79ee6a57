#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "game/words/TextRules.h"

// The saved "Language" text "Tr", exactly, selects Turkish; anything else, "tr" and the
// empty text included, English.
WordLanguage WordLanguageFromSaved(std::string_view saved);

// "Eng" or "Tr": the folder of a language's lists under assets/words.
std::string_view WordFolder(WordLanguage language);

// The text resource of one list, for engine::Resources: "words/Eng/5", "words/Tr/5".
std::string WordListResource(WordLanguage language, int wordLength);

// One list's text to its words, in file order. Commas separate the words; empty pieces
// are skipped and every U+0020 space is removed. Editors' habits are forgiven: a leading
// byte-order mark and line breaks at either end of a word are dropped, and a piece that
// is nothing but spaces is skipped with a warning naming `source`. Case is left alone and
// words are not filtered by length.
std::vector<std::string> ParseWordList(std::string_view text, std::string_view source = "word list");

// The entries of one list that a level of `wordLength` letters can play: a word a player
// can type (IsPlayableWord) with exactly that many letters (SplitLetters: a letter and its
// combining marks count one). The rest are skipped with one warning naming `source` and
// how many went, so a designer's slip shows without flooding the log.
std::vector<std::string> UsableWords(std::vector<std::string> words, int wordLength, std::string_view source);

struct WordList {
    // The alphabet the words are in, which is not always the one asked for: the answer
    // check must upper-case by this one.
    WordLanguage language = WordLanguage::English;
    // The resource the words came from, or "built-in".
    std::string source;
    // Never empty.
    std::vector<std::string> words;
};

// The list for a language and word length, read only from a regular file of at most
// kMaxWordListBytes. A list that is missing, too large or holds no usable word of that
// length (UsableWords) falls back to the English list of that length, then to a small
// built-in list of that length, then to a single built-in word; each step down is logged
// as a warning.
inline constexpr std::size_t kMaxWordListBytes = std::size_t(256) << 10;
WordList LoadWordList(WordLanguage language, int wordLength);
