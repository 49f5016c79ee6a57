/*
 * Table-driven checks of the text rules that decide whether a typed answer matches a word. They
 * start with UTF-8 decoding, strict and lossy, then cover capitals by language, lengths, trimming
 * and finally the answer check, whose cases depend on the trimming and capital rules tested before
 * it. Several byte strings are split into adjacent literals because a hex escape takes in every
 * hex digit that follows, so a letter from A to F must start a new literal.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/words/TextRules.h"

using enum WordLanguage;

TEST(Utf8, DecodesEverySequenceLength) {
    const auto decoded = DecodeUtf8("A\xC3\x87\xE2\x82\xAC\xF0\x9F\x98\x80");  // A Ç € 😀
    ASSERT_TRUE(decoded.has_value());
    // For the two-byte case, C3 gives the bits 3 and 87 gives 7, so 3 * 64 + 7 = 199, which is
    // 0xC7, the letter Ç.
    EXPECT_EQ(*decoded, (std::u32string{U'A', 0xC7, 0x20AC, 0x1F600}));
    EXPECT_EQ(EncodeUtf8(*decoded), "A\xC3\x87\xE2\x82\xAC\xF0\x9F\x98\x80");
    // The edges of each range.
    EXPECT_EQ(DecodeUtf8("\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"),
              (std::u32string{0x7F, 0x80, 0x7FF, 0x800, 0xD7FF, 0xE000, 0x10000, 0x10FFFF}));
}

// An overlong form spends more bytes than its value needs: C0 AF would work out as 0x2F, a plain
// slash. ED A0 80 would give the surrogate 0xD800, and F4 90 80 80 would give 0x110000, one past
// the last code point. The strict decoder returns no value for these, or for a sequence cut short,
// rather than a partial result.
TEST(Utf8, RejectsOverlongAndInvalidSequences) {
    const struct {
        const char* what;
        std::string bytes;
        // clang-format off
    } cases[] = {
        {"overlong slash, two bytes", "\xC0\xAF"},
        {"overlong NUL", std::string("\xC0\x80", 2)},
        {"overlong C1 lead", "\xC1\xBF"},
        {"overlong, three bytes", "\xE0\x80\xAF"},
        {"overlong, three bytes, top", "\xE0\x9F\xBF"},
        {"overlong, four bytes", "\xF0\x80\x80\xAF"},
        {"overlong, four bytes, top", "\xF0\x8F\xBF\xBF"},
        {"high surrogate", "\xED\xA0\x80"},
        {"low surrogate", "\xED\xBF\xBF"},
        {"past U+10FFFF", "\xF4\x90\x80\x80"},
        {"F5 lead", "\xF5\x80\x80\x80"},
        {"FF byte", "\xFF"},
        {"stray continuation", "A\x80"},
        {"cut-off at the end", "KED\xC4"},
        {"cut-off three bytes", "\xE2\x82"},
        {"continuation replaced by ASCII",
         "\xC3"
         "A"},
        {"second continuation missing",
         "\xE2\x82"
         "A"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(DecodeUtf8(c.bytes).has_value());
        EXPECT_FALSE(IsValidUtf8(c.bytes));
        // Lossy decoding still returns text for the same bytes, but must leave a replacement
        // character where the bad part was.
        EXPECT_NE(DecodeUtf8Lossy(c.bytes).find(kReplacementCharacter), std::u32string::npos);
    }
}

TEST(Utf8, LossyDecodingKeepsTheGoodParts) {
    // Each of the two bad bytes gets its own replacement: C0 can't start a sequence, and AF is
    // then a continuation with no lead. The letters on both sides survive.
    EXPECT_EQ(DecodeUtf8Lossy("A\xC0\xAF"
                              "B"),
              (std::u32string{U'A', 0xFFFD, 0xFFFD, U'B'}));
    // Encoding has the matching rule: a lone surrogate and a value past 0x10FFFF each become EF BF
    // BD, the UTF-8 form of U+FFFD.
    EXPECT_EQ(EncodeUtf8(std::u32string{0xD800, U'x', 0x110000}), "\xEF\xBF\xBDx\xEF\xBF\xBD");
}

// The language decides the pair i and ı: Turkish turns "İIiı" into "İIİI", while English turns
// both small letters into I. A combining mark joins the letter before it, so in Turkish i followed
// by CC 87 ends as a single İ with no mark left over. Invalid bytes come out as the replacement
// character, and characters without a capital in the table stay as they are.
TEST(TextRules, UpperCaseByLanguage) {
    const struct {
        WordLanguage language;
        const char* in;
        const char* out;
        // clang-format off
    } cases[] = {
        {Turkish, "kitap", "KİTAP"},
        {Turkish, "ılık", "ILIK"},
        {Turkish, "çiçek", "ÇİÇEK"},
        {Turkish, "ğöşü", "ĞÖŞÜ"},
        {Turkish, "İIiı", "İIİI"},
        {Turkish, "ÇAY", "ÇAY"},
        {English, "kitap", "KITAP"},
        {English, "apple", "APPLE"},
        {English, "ılık", "ILIK"},
        {English, "çiçek", "ÇIÇEK"},
        {English, "éàÿñ", "ÉÀŸÑ"},
        {English, "ß÷µ", "ß÷µ"},  // no single-letter capital, not letters, or outside the table
        {English, "1-2 z!", "1-2 Z!"},
        // Decomposed letters, as some keyboards send them, join up.
        {Turkish, "ki\xCC\x87tap", "KİTAP"},
        {Turkish, "I\xCC\x87", "İ"},
        {Turkish,
         "c\xCC\xA7"
         "ay",
         "ÇAY"},
        {Turkish,
         "s\xCC\xA7"
         "ap",
         "ŞAP"},
        {Turkish,
         "g\xCC\x86"
         "o\xCC\x88"
         "u\xCC\x88",
         "ĞÖÜ"},
        {English,
         "\xCC\x87"
         "a",
         "\xCC\x87"
         "A"},  // a mark with nothing before it stays
        {English,
         "a\xFF"
         "b",
         "A\xEF\xBF\xBD"
         "B"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(ToUpper(c.in, c.language), c.out);
    }
}

TEST(TextRules, LengthsInLettersAndTextUnits) {
    const struct {
        const char* text;
        size_t codePoints;
        // The two counts part only above U+FFFF, where UTF-16 needs two units: A with the emoji is
        // 2 code points but 3 units. An invalid byte counts as one in both, as its replacement
        // character would.
        size_t utf16;
        // clang-format off
    } cases[] = {
        {"", 0, 0}, {"ELMA", 4, 4}, {"ÇİÇEK", 5, 5}, {"ILIK", 4, 4}, {"A\xF0\x9F\x98\x80", 2, 3}, {"A\xFF", 2, 2},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CodePointLength(c.text), c.codePoints);
        EXPECT_EQ(Utf16Length(c.text), c.utf16);
    }
}

TEST(TextRules, TrimSpaces) {
    EXPECT_EQ(TrimSpaces("  elma  "), "elma");
    EXPECT_EQ(TrimSpaces("\t\r\nelma\n"), "elma");
    // The no-break space is two bytes, C2 A0, and has to go as a whole, also when mixed with plain
    // spaces at the end. The space inside the text stays.
    EXPECT_EQ(TrimSpaces("\xC2\xA0"
                         "el ma"
                         "\xC2\xA0 "),
              "el ma");
    EXPECT_EQ(TrimSpaces("   "), "");
    // Ç begins with byte C3, so this guards against trimming that cuts into a multi-byte letter.
    EXPECT_EQ(TrimSpaces("ÇAY"), "ÇAY");
}

// Spaces around the answer and its case don't count, but inner spaces, missing letters and wrong
// dots do. Both sides are brought to capitals, since a lower-case word also matches. Invalid UTF-8
// never matches, even against the same bytes: C0 AF typed for C0 AF is refused, although both
// would turn into equal replacement characters.
TEST(TextRules, AnswerCheck) {
    const struct {
        WordLanguage language;
        const char* typed;
        const char* word;
        bool matches;
        // clang-format off
    } cases[] = {
        {Turkish, "elma", "ELMA", true},
        {Turkish, "ELMA", "ELMA", true},
        {Turkish, "  Elma ", "ELMA", true},
        {Turkish, "kitap", "KİTAP", true},
        {Turkish, "Kitap", "KİTAP", true},
        {Turkish, "ılık", "ILIK", true},
        {Turkish, "çiçek", "ÇİÇEK", true},
        {Turkish, "şeker", "ŞEKER", true},
        // I and İ are two letters in Turkish: a wrong dot is a wrong answer.
        {Turkish, "KITAP", "KİTAP", false},
        {Turkish, "kıtap", "KİTAP", false},
        {Turkish, "ilik", "ILIK", false},
        {Turkish, "ILIK", "ILIK", true},
        {Turkish, "cicek", "ÇİÇEK", false},
        {Turkish, "el ma", "ELMA", false},
        {Turkish, "elm", "ELMA", false},
        {Turkish, "", "ELMA", false},
        {Turkish, "ki\xCC\x87tap", "KİTAP", true},
        {English, "apple", "APPLE", true},
        {English, "Apple\n", "APPLE", true},
        {English, "kitap", "KITAP", true},
        {English, "appl", "APPLE", false},
        {English, "apple\xFF", "APPLE", false},
        {English, "\xC0\xAF", "\xC0\xAF", false},
        // A list written in lower case still takes the answer.
        {Turkish, "KİTAP", "kitap", true},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " vs " + c.word);
        EXPECT_EQ(AnswerMatches(c.typed, c.word, c.language), c.matches);
    }
}
