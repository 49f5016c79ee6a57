#include <gtest/gtest.h>

#include "game/words/WordLetters.h"

using Letters = std::vector<std::string>;

TEST(WordLettersTest, OneSlotPerLetterAsAPlayerCountsThem) {
    const struct {
        const char* word;
        Letters letters;
        // clang-format off
    } cases[] = {
        {"CAT", {"C", "A", "T"}},
        {"ĞÜŞİÖÇ", {"Ğ", "Ü", "Ş", "İ", "Ö", "Ç"}},
        {"I\u0307S\u0327IK", {"I\u0307", "S\u0327", "I", "K"}},
        {"\u0307A", {"\u0307", "A"}},  // a stray mark at the start is a slot of its own
        {"", {}},
        {"A\xFF", {}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(SplitLetters(c.word), c.letters);
    }
}

TEST(WordLettersTest, OnlyTypableWordsArePlayable) {
    const struct {
        const char* word;
        bool playable;
        // clang-format off
    } cases[] = {
        {"ELMA", true},
        {"ÇİÇEK", true},
        {"", false},
        {"EL MA", false},
        {"ELMA\n", false},
        {"EL\rMA", false},
        {"\t", false},
        {"\xC3", false},
        {"A\xC0\x80", false},
        // Found by the word list fuzzer: the answer check trims a no-break space, so a word
        // ending in one could never be answered. Nothing a player cannot see is playable.
        {"FOX\xC2\xA0", false},
        {"\xC2\xA0"
         "FOX",
         false},
        {"F\xE2\x80\x8BOX", false},
        {"F\xEF\xBB\xBFOX", false},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(IsPlayableWord(c.word), c.playable);
    }
}
