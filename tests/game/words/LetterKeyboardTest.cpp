#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/words/LetterKeyboard.h"

using Letters = std::vector<std::string>;

namespace {

Letters Split(std::u32string_view letters) {
    Letters out;
    for (char32_t c : letters) out.push_back(EncodeUtf8(std::u32string(1, c)));
    return out;
}

Letters Plus(Letters base, const Letters& extra) {
    base.insert(base.end(), extra.begin(), extra.end());
    return base;
}

}  // namespace

// The keys a list gets: its alphabet in the alphabet's own order, and after it, in code point
// order, whatever else its words need, read as the list's language capitalises them.
TEST(KeyboardLettersTest, TheAlphabetThenWhatTheWordsNeed) {
    engine::Log::SetEcho(false);
    const Letters english = Split(U"ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const Letters turkish = Split(U"ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ");
    const struct {
        const char* what;
        WordLanguage language;
        std::vector<std::string> words;
        Letters keys;
    } cases[] = {
        {"english, nothing extra", WordLanguage::English, {"CAT", "dog"}, english},
        {"turkish, nothing extra", WordLanguage::Turkish, {"KİTAP", "ÇİÇEK", "ağaç", "ılık"}, turkish},
        // Turkish capitalises i to İ and ı to I, so neither adds a key; a decomposed İ is an İ.
        {"turkish dotted and dotless i", WordLanguage::Turkish, {"istanbul", "I\u0307NEK"}, turkish},
        {"turkish loanwords", WordLanguage::Turkish, {"WEB", "QUIZ", "TAXİ"}, Plus(turkish, {"Q", "W", "X"})},
        // English capitalises i to I: the dotted capital of a Turkish word is a key of its own.
        {"english list with foreign letters",
         WordLanguage::English,
         {"NAÏVE", "café", "İZMİR"},
         Plus(english, {"É", "Ï", "İ"})},
        {"digits and marks", WordLanguage::English, {"R2D2", "X-RAY"}, Plus(english, {"-", "2"})},
        // Words no player could type are not the keyboard's to offer.
        {"unplayable words", WordLanguage::English, {"A\xFF", "TWO WORDS", "TAB\tBED"}, english},
        {"empty list", WordLanguage::Turkish, {}, turkish},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(KeyboardLetters(c.language, c.words), c.keys);
    }
}

TEST(KeyboardLettersTest, AtMostOneRowOfExtraKeys) {
    engine::Log::SetEcho(false);
    engine::Log::TakeRecent();
    // Greek capitals, Α (U+0391) onwards: twenty letters no English key has.
    std::vector<std::string> words;
    std::u32string greek;
    for (char32_t c = 0x391; c < 0x391 + 20; ++c) greek += c;
    words.push_back(EncodeUtf8(greek));
    const Letters keys = KeyboardLetters(WordLanguage::English, words);
    ASSERT_EQ(keys.size(), 26u + 11u);
    EXPECT_EQ(keys[26], EncodeUtf8(U"\u0391"));
    EXPECT_EQ(keys.back(), EncodeUtf8(U"\u039B"));
    const auto log = engine::Log::TakeRecent();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].text.find("20 letters"), std::string::npos) << log[0].text;
}
