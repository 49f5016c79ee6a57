/*
 * Checks the UTF-8 helpers on text of one to four bytes a character and on malformed bytes. Decode
 * reports the length it read, or 0 for a refusal; PopBack, Truncate and CodePointCount work in
 * whole code points, so a letter such as İ is never cut in half.
 */
#include <gtest/gtest.h>

#include "engine/ui/Utf8.h"

using namespace engine;

TEST(Utf8, DecodeAcceptsWellFormedAndRefusesMalformedSequences) {
    struct Case {
        const char* name;
        std::string bytes;
        size_t length;  // 0: refused
        char32_t codePoint;
        // clang-format off
    } cases[] = {
        {"ascii", "a", 1, U'a'},
        {"dotted capital I", "İ", 2, U'İ'},
        {"dotless small i", "ı", 2, U'ı'},
        {"three bytes", "€", 3, U'€'},
        {"four bytes", "\xF0\x9F\x98\x80", 4, 0x1F600},
        {"stray continuation", "\x80", 0, 0},
        {"truncated", "\xC4", 0, 0},
        {"overlong slash", "\xC0\xAF", 0, 0},
        {"overlong three", "\xE0\x80\xAF", 0, 0},
        {"surrogate", "\xED\xA0\x80", 0, 0},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", 0, 0},
        {"bad continuation", "\xC4\x41", 0, 0},
        {"five-byte lead", "\xF8\x88\x80\x80\x80", 0, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        char32_t cp = 0;
        EXPECT_EQ(utf8::Decode(c.bytes, 0, cp), c.length) << c.name;
        // A refused sequence has no code point to compare, so only its length of 0 counts.
        if (c.length) {
            EXPECT_EQ(cp, c.codePoint) << c.name;
        }
    }
}

TEST(Utf8, PopBackTakesOneCodePointAndABrokenTailOneByte) {
    // Code points of 1, 2, 3 and 4 bytes, so the pops must take 4, then 3, then 2 bytes.
    std::string s = "aİ€\xF0\x9F\x98\x80";
    ASSERT_TRUE(utf8::PopBack(s));
    EXPECT_EQ(s, "aİ€");
    utf8::PopBack(s);
    EXPECT_EQ(s, "aİ");
    utf8::PopBack(s);
    EXPECT_EQ(s, "a");
    std::string broken = "ab\x80\x80";
    utf8::PopBack(broken);
    EXPECT_EQ(broken, "ab\x80");
    std::string empty;
    EXPECT_FALSE(utf8::PopBack(empty));
}

TEST(Utf8, CountAndTruncateWorkInCodePoints) {
    // Four letters in six bytes, since each ı takes two.
    EXPECT_EQ(utf8::CodePointCount("ılık"), 4u);
    EXPECT_EQ(utf8::Truncate("ğüşiö", 2), "ğü");
    EXPECT_EQ(utf8::Truncate("ab", 5), "ab");
    std::string built;
    // The cast gives the list a single element type; with a plain int in it the loop would not
    // compile.
    for (char32_t cp : {U'Ş', U'a', char32_t(0x1F600)}) utf8::Append(built, cp);
    EXPECT_EQ(built, "Şa\xF0\x9F\x98\x80");
}
