/*
 * Finds the words a level can draw for a language and a length. A list's text is split at its
 * commas into cleaned entries, those are filtered to words of the wanted length, and LoadWordList
 * runs that chain for the asked language, then for English, before it turns to the words compiled
 * in here. A step that yields nothing returns an empty vector, and that emptiness is what sends
 * the loader on to the next source.
 */
#include "game/words/WordListFile.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/words/WordLetters.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr const char* kBuiltInWord = "WORD";

bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }

// Returns a view into the caller's text, so that text has to outlive the result.
std::string_view StripLineBreaks(std::string_view text) {
    while (!text.empty() && IsLineBreak(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsLineBreak(text.back())) text.remove_suffix(1);
    return text;
}

// Enough to play a level when the shipped lists are gone; English, so any keyboard types them.
const std::vector<std::string>* BuiltInList(int wordLength) {
    // clang-format off
    static const std::vector<std::string> lists[] = {
        {"CAT", "DOG", "SUN", "CUP", "HAT", "BOX", "EGG", "TEA"},
        {"BOOK", "TREE", "FISH", "STAR", "CAKE", "MOON", "BOAT", "LAMP"},
        {"APPLE", "HOUSE", "WATER", "PLANT", "CLOUD", "BREAD", "CHAIR", "SMILE"},
        {"GARDEN", "FLOWER", "BANANA", "ORANGE", "WINDOW", "CASTLE", "PLANET", "COOKIE"},
    };
    // clang-format on
    const int index = wordLength - 3;
    // The table covers lengths 3 to 6: length 5 gives index 2, the APPLE row, while length 7 gives
    // index 4 and null.
    if (index < 0 || index >= static_cast<int>(std::size(lists))) return nullptr;
    return &lists[index];
}

std::vector<std::string> ReadList(const std::string& resource, int wordLength) {
    std::string why;
    const auto text = engine::Resources::LoadText(resource, &why, kMaxWordListBytes);
    if (!text) {
        engine::Log::Warning("word list " + resource + " " + why);
        return {};
    }
    auto words = UsableWords(ParseWordList(*text, resource), wordLength, resource);
    if (words.empty())
        engine::Log::Warning("word list " + resource + " has no usable " + std::to_string(wordLength) +
                             "-letter words");
    return words;
}

// Enough of a skipped word to find it in the file, cut where a letter starts.
std::string Quote(std::string_view word) {
    constexpr size_t kShown = 40;
    if (word.size() <= kShown) return "\"" + std::string(word) + "\"";
    // A byte of the form 10xxxxxx continues a letter, so the cut steps back to the byte that
    // starts one. With a two-byte letter at bytes 39 and 40, the cut moves from 40 to 39 and
    // leaves the whole letter out.
    size_t cut = kShown;
    while (cut > 0 && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80) --cut;
    return "\"" + std::string(word.substr(0, cut)) + "...\"";
}

}  // namespace

WordLanguage WordLanguageFromSaved(std::string_view saved) {
    return saved == "Tr" ? WordLanguage::Turkish : WordLanguage::English;
}

std::string_view WordFolder(WordLanguage language) { return language == WordLanguage::Turkish ? "Tr" : "Eng"; }

std::string WordListResource(WordLanguage language, int wordLength) {
    return "words/" + std::string(WordFolder(language)) + "/" + std::to_string(wordLength);
}

std::vector<std::string> ParseWordList(std::string_view text, std::string_view source) {
    // Left in place, the mark would stick to the first word, and IsPlayableWord would then reject
    // that word for holding U+FEFF.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    std::vector<std::string> words;
    std::size_t number = 0;
    // The number advances for empty pieces too, so a warning gives the position between commas: in
    // "CAT,,DOG" the entry DOG is word 3.
    for (std::size_t start = 0;; ++number) {
        const std::size_t comma = text.find(',', start);
        const std::string_view piece = text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
        if (!piece.empty()) {
            std::string word(piece);
            // Spaces go first, because a space in front of a line break would hide it from the
            // stripping: " \nCAT" has to become "\nCAT" before it can become "CAT".
            std::erase(word, ' ');
            // The stripped view points into the word itself, so it is copied to a new string
            // before the word is overwritten.
            word = std::string(StripLineBreaks(word));
            if (!word.empty()) {
                // The entry is reported but still returned; UsableWords drops it later.
                if (std::any_of(word.begin(), word.end(), IsLineBreak))
                    engine::Log::Warning(std::string(source) + ": word " + std::to_string(number + 1) +
                                         " holds a line break; words are separated by commas only");
                words.push_back(std::move(word));
            } else if (piece.find(' ') != std::string_view::npos) {
                // Reached only when the piece held a space. A piece of bare line breaks, such as
                // the newline after a final comma, is dropped silently.
                engine::Log::Warning(std::string(source) + ": word " + std::to_string(number + 1) +
                                     " is only spaces; skipped");
            }
        }
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return words;
}

std::vector<std::string> UsableWords(std::vector<std::string> words, int wordLength, std::string_view source) {
    // No letter is spelt in more than a few bytes, so a far longer entry is skipped before it
    // is decoded: one stray megabyte-long entry must not cost a megabyte of letters.
    const size_t byteCap = wordLength > 0 ? size_t(wordLength) * 16 : 0;
    size_t unusable = 0, wrongLength = 0;
    std::string example;
    std::vector<std::string> kept;
    kept.reserve(words.size());
    for (std::string& word : words) {
        // An entry over the byte cap skips the playable test here and is counted as a wrong length
        // below. For 5 letters the cap is 80 bytes.
        if (!IsValidUtf8(word) || (word.size() <= byteCap && !IsPlayableWord(word))) {
            ++unusable;
            continue;
        }
        // The size test comes first so that SplitLetters never decodes an oversized entry. With a
        // length of zero or less the cap is 0, so nothing is kept.
        if (word.size() > byteCap || SplitLetters(word).size() != size_t(wordLength)) {
            if (wrongLength++ == 0) example = Quote(word);
            continue;
        }
        kept.push_back(std::move(word));
    }
    if (wrongLength > 0)
        engine::Log::Warning(std::string(source) + ": skipped " + std::to_string(wrongLength) +
                             " word(s) that are not " + std::to_string(wordLength) +
                             " letters long (the first: " + example + ")");
    if (unusable > 0)
        engine::Log::Warning(std::string(source) + ": skipped " + std::to_string(unusable) +
                             " word(s) a player could not type (not UTF-8, or holding spaces or control characters)");
    return kept;
}

WordList LoadWordList(WordLanguage language, int wordLength) {
    const std::string wanted = WordListResource(language, wordLength);
    if (auto words = ReadList(wanted, wordLength); !words.empty()) return {language, wanted, std::move(words)};

    // When English was asked for, its list has just failed, and a second read would only repeat
    // the warnings.
    if (language != WordLanguage::English) {
        const std::string english = WordListResource(WordLanguage::English, wordLength);
        if (auto words = ReadList(english, wordLength); !words.empty()) {
            engine::Log::Warning("using " + english + " instead of " + wanted);
            return {WordLanguage::English, english, std::move(words)};
        }
    }
    if (const auto* builtIn = BuiltInList(wordLength)) {
        engine::Log::Warning("using the built-in " + std::to_string(wordLength) + "-letter words instead of " + wanted);
        return {WordLanguage::English, "built-in", *builtIn};
    }
    engine::Log::Warning(std::string("no words of length ") + std::to_string(wordLength) + "; the hidden word is " +
                         kBuiltInWord);
    // This word has four letters whatever length was asked. Turkish at length 7 tries words/Tr/7,
    // then words/Eng/7, finds no built-in row and ends here, so callers must take the length from
    // the word itself.
    return {WordLanguage::English, "built-in", {kBuiltInWord}};
}
