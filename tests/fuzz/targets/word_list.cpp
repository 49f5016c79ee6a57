// A word list file, and what the hidden word then does with its words: the letters of the
// slots, upper-casing by both alphabets and the answer check (the input doubles as typing).
#include <string>

#include "game/data/Level.h"
#include "game/words/TextRules.h"
#include "game/words/WordLetters.h"
#include "game/words/WordListFile.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog quiet;
    const std::string_view text = fuzz::Text(data, size);
    const auto entries = ParseWordList(text, "words/Eng/5");
    for (int length = kShortestWordList; length <= kLongestWordList; ++length) {
        for (const std::string& word : UsableWords(entries, length, "words/Eng/5")) {
            if (SplitLetters(word).size() != size_t(length) || !IsPlayableWord(word)) __builtin_trap();
            for (WordLanguage language : {WordLanguage::English, WordLanguage::Turkish}) {
                // A player typing the word itself, in lower or upper case, gets it right.
                if (!AnswerMatches(word, word, language)) __builtin_trap();
                if (!AnswerMatches(ToUpper(word, language), word, language)) __builtin_trap();
                AnswerMatches(text.substr(0, 64), word, language);
            }
        }
    }
    (void)Utf16Length(text);
    (void)CodePointLength(text);
    (void)ToUpper(text.substr(0, 4096), WordLanguage::Turkish);
    return 0;
}
