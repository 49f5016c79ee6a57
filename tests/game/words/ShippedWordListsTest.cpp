/*
 * Checks the word lists under the default asset root, for both languages and word lengths three to
 * six. One test reads each list as raw text, parses it and holds every word to the list's length,
 * capitals and alphabet. The other loads the same lists through LoadWordList and checks the
 * language and source it reports. Resource root and log are shared state, so each test sets the
 * root before its first load.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/words/WordListFile.h"

namespace {

// Turkish has no Q, W or X here, so a word such as TAXİ fails the alphabet check in a Turkish
// list.
const std::u32string kEnglishLetters = U"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const std::u32string kTurkishLetters = U"ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ";

}  // namespace

TEST(ShippedWordLists, EveryListIsCleanAndLongEnough) {
    engine::Resources::SetRoot(LEXIDROP_DEFAULT_ASSETS);
    engine::Log::SetEcho(false);
    for (WordLanguage language : {WordLanguage::English, WordLanguage::Turkish}) {
        const std::u32string& alphabet = language == WordLanguage::Turkish ? kTurkishLetters : kEnglishLetters;
        for (int length = 3; length <= 6; ++length) {
            const std::string resource = WordListResource(language, length);
            SCOPED_TRACE(resource);
            const auto text = engine::Resources::LoadText(resource);
            ASSERT_TRUE(text.has_value());
            // One line, no final line break, nothing between the words but commas.
            EXPECT_EQ(text->find_first_of("\r\n "), std::string::npos);
            // Empties the log first, so that a message found after the next call can only come
            // from parsing this list.
            engine::Log::TakeRecent();
            const auto words = ParseWordList(*text, resource);
            EXPECT_TRUE(engine::Log::TakeRecent().empty());
            // Commas plus one gives the number of entries: "CAT,DOG" has one comma and must yield
            // two words, so an entry dropped by the parser shows up here.
            EXPECT_EQ(static_cast<long>(words.size()), std::count(text->begin(), text->end(), ',') + 1);
            // Enough words that a level rarely repeats and the open letters take a while to give the word away.
            EXPECT_GE(words.size(), 150u);

            std::set<std::string> seen;
            for (const auto& word : words) {
                EXPECT_TRUE(seen.insert(word).second) << "repeated " << word;
                const auto letters = DecodeUtf8(word);
                ASSERT_TRUE(letters.has_value()) << word;
                EXPECT_EQ(letters->size(), static_cast<size_t>(length)) << word;
                EXPECT_EQ(Utf16Length(word), static_cast<size_t>(length)) << word;
                EXPECT_EQ(ToUpper(word, language), word) << word;
                for (char32_t c : *letters)
                    EXPECT_NE(alphabet.find(c), std::u32string::npos) << word << " has a letter outside the alphabet";
            }
        }
    }
    engine::Log::SetEcho(true);
}

// Through the game's own path, so a renamed folder or file would show here.
TEST(ShippedWordLists, LoadWithoutFallingBack) {
    engine::Resources::SetRoot(LEXIDROP_DEFAULT_ASSETS);
    for (WordLanguage language : {WordLanguage::English, WordLanguage::Turkish})
        for (int length = 3; length <= 6; ++length) {
            const auto list = LoadWordList(language, length);
            EXPECT_EQ(list.language, language);
            EXPECT_EQ(list.source, WordListResource(language, length));
        }
}
