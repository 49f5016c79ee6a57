/*
 * Checks how word lists are read, from the raw text of one list up to the choice of which list is
 * played. The parser tests pass strings straight to ParseWordList; the loader tests write real
 * files under a temporary resource root and call LoadWordList, which is expected to go from the
 * asked language to English and then to built-in words. Both fixtures observe warnings through the
 * engine's shared log. Reading that log also empties it, so set-up discards what earlier tests
 * left, and a test that needs the text of a line must take the lines before counting them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/words/WordListFile.h"

namespace fs = std::filesystem;
using Words = std::vector<std::string>;

namespace {

class Quiet : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        // Called only to drain the log, so that lines from an earlier test cannot be counted in
        // this one.
        engine::Log::TakeRecent();
    }
    void TearDown() override { engine::Log::SetEcho(true); }

    // Counts the warnings logged since the log was last taken and consumes them, along with lines
    // of other levels. A second call in a row therefore sees only what was logged in between.
    static int Warnings() {
        int n = 0;
        for (const auto& line : engine::Log::TakeRecent()) n += line.level == engine::LogLevel::Warning;
        return n;
    }
};

using ParseWordListTest = Quiet;

}  // namespace

TEST_F(ParseWordListTest, SplitsAtCommasAndDropsSpaces) {
    const struct {
        const char* text;
        Words words;
        // clang-format off
    } cases[] = {
        {"cat,dog,,owl,", {"cat", "dog", "owl"}},
        {" cat , dog", {"cat", "dog"}},
        {"Cat,ÇAM", {"Cat", "ÇAM"}},
        {",cat", {"cat"}},
        {"ca t", {"cat"}},
        {"", {}},
        {",,,", {}},
        // Editors end files with a line break; the last word must stay typable.
        {"cat,dog\n", {"cat", "dog"}},
        {"cat,dog\r\n", {"cat", "dog"}},
        {"cat,dog,\n", {"cat", "dog"}},
        {"cat,\ndog,\r\nowl\n", {"cat", "dog", "owl"}},
        {"\xEF\xBB\xBF"
         "cat,dog",
         {"cat", "dog"}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseWordList(c.text), c.words);
        // An empty entry between two commas, or after the last one, is dropped silently; only an
        // entry made of spaces earns a warning, as the next test shows. Counting inside the loop
        // also empties the log for the next case.
        EXPECT_EQ(Warnings(), 0);
    }
}

TEST_F(ParseWordListTest, AnEntryOfOnlySpacesIsSkippedWithAWarning) {
    // The four entries are "cat", three spaces, "dog" and one space. Positions in the warnings
    // count from 1 and include skipped entries, so the blanks are words 2 and 4, although only two
    // words come out.
    EXPECT_EQ(ParseWordList("cat,   ,dog, ", "words/Eng/3"), (Words{"cat", "dog"}));
    const auto lines = engine::Log::TakeRecent();
    // Must stop the test on failure, because the lines below index both entries.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].text.find("words/Eng/3"), std::string::npos) << lines[0].text;
    EXPECT_NE(lines[0].text.find("word 2"), std::string::npos) << lines[0].text;
    EXPECT_NE(lines[1].text.find("word 4"), std::string::npos) << lines[1].text;
}

// Inside a word a line break is kept, as the list format says, but the designer is told.
TEST_F(ParseWordListTest, ALineBreakInsideAWordIsReported) {
    // Only line breaks at the edge of an entry are trimmed, so this text gives two words and not
    // three.
    EXPECT_EQ(ParseWordList("cat\ndog,owl"), (Words{"cat\ndog", "owl"}));
    EXPECT_EQ(Warnings(), 1);
}

TEST(WordLanguage, OnlyTrExactlySelectsTurkish) {
    EXPECT_EQ(WordLanguageFromSaved("Tr"), WordLanguage::Turkish);
    for (const char* other : {"En", "", "tr", "TR", "Tr ", " Tr", "Turkish", "Eng"})
        EXPECT_EQ(WordLanguageFromSaved(other), WordLanguage::English) << '"' << other << '"';
}

TEST(WordLanguage, ResourceNames) {
    EXPECT_EQ(WordListResource(WordLanguage::English, 5), "words/Eng/5");
    EXPECT_EQ(WordListResource(WordLanguage::Turkish, 5), "words/Tr/5");
    EXPECT_EQ(WordListResource(WordLanguage::Turkish, 3), "words/Tr/3");
}

namespace {

// Gives each test its own resource root on disk. The directory name holds the process id and the
// test name, so tests running at the same time in separate processes do not overwrite each other's
// lists.
class LoadWordListTest : public Quiet {
protected:
    void SetUp() override {
        Quiet::SetUp();
        // Has to be read before SetRoot below replaces it, or TearDown would have nothing to go
        // back to.
        previousRoot_ = engine::Resources::Root();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / ("lexidrop-words-" + std::to_string(::getpid()) + "-" + info->name());
        // Clears lists left by an interrupted run that had the same process id; a stale file would
        // defeat the tests that rely on a list being missing.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "words/Eng");
        fs::create_directories(dir_ / "words/Tr");
        engine::Resources::SetRoot(dir_.string());
    }
    void TearDown() override {
        engine::Resources::SetRoot(previousRoot_);
        fs::remove_all(dir_);
        Quiet::TearDown();
    }
    // Binary mode keeps line breaks and raw bytes exactly as given. The stream is a temporary, so
    // the file is flushed and closed when the statement ends and a load on the next line sees all
    // of it. The language directory must already exist; SetUp makes the two in use.
    void Write(const std::string& resource, const std::string& text) {
        std::ofstream(dir_ / resource, std::ios::binary) << text;
    }

    fs::path dir_;
    std::string previousRoot_;
};

}  // namespace

TEST_F(LoadWordListTest, ReadsTheListOfTheLanguageAndLength) {
    Write("words/Tr/5", "KİTAP,ÇİÇEK");
    // A decoy of the same length: if the language were ignored, APPLE would come back.
    Write("words/Eng/5", "APPLE");
    const auto list = LoadWordList(WordLanguage::Turkish, 5);
    EXPECT_EQ(list.language, WordLanguage::Turkish);
    EXPECT_EQ(list.source, "words/Tr/5");
    EXPECT_EQ(list.words, (Words{"KİTAP", "ÇİÇEK"}));
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(LoadWordListTest, AMissingOrEmptyTurkishListFallsBackToEnglish) {
    Write("words/Eng/5", "APPLE,HOUSE");
    // Two ways to have no Turkish words: length 5 has no file at all, while length 4 has a file
    // whose only content is a line break, which parses to an empty list.
    Write("words/Tr/4", "\n");
    Write("words/Eng/4", "BOOK");
    for (int length : {5, 4}) {
        SCOPED_TRACE(length);
        const auto list = LoadWordList(WordLanguage::Turkish, length);
        // The answer check must then upper-case the English way.
        EXPECT_EQ(list.language, WordLanguage::English);
        EXPECT_EQ(list.source, WordListResource(WordLanguage::English, length));
        EXPECT_FALSE(list.words.empty());
        EXPECT_GE(Warnings(), 1);
    }
}

TEST_F(LoadWordListTest, WithNoListsTheBuiltInWordsOfThatLengthPlay) {
    for (WordLanguage language : {WordLanguage::Turkish, WordLanguage::English})
        for (int length = 3; length <= 6; ++length) {
            SCOPED_TRACE(length);
            const auto list = LoadWordList(language, length);
            EXPECT_EQ(list.source, "built-in");
            EXPECT_EQ(list.language, WordLanguage::English);
            ASSERT_FALSE(list.words.empty());
            // size() counts bytes, so this check fits only words with one byte per letter.
            for (const auto& word : list.words) EXPECT_EQ(word.size(), static_cast<size_t>(length)) << word;
            EXPECT_GE(Warnings(), 1);
        }
}

TEST_F(LoadWordListTest, ALengthWithoutAnyListStillGetsAWord) {
    // The file exists, but both of its entries are blank, and 9 lies outside the lengths 3 to 6
    // that the test above expects built-in words for. The single word that comes back need not
    // have 9 letters, so only its presence is checked.
    Write("words/Eng/9", " , ");
    const auto list = LoadWordList(WordLanguage::English, 9);
    ASSERT_EQ(list.words.size(), 1u);
    EXPECT_FALSE(list.words[0].empty());
    EXPECT_GE(Warnings(), 2);
}

// Entries a level cannot play are dropped when the list is read, so that a list holding
// nothing usable takes the same fallbacks as a missing one instead of the last-resort word.
TEST_F(LoadWordListTest, UnusableAndWrongLengthEntriesAreSkippedAndTheFallbacksStillApply) {
    Write("words/Tr/5",
          "\xFF\xFE\xFD\xFC\xFB,AB\x01"
          "CD,KI\xCC\x87TAP");  // the last: İ as I + U+0307
    // The last entry is three bytes long, matching the length, but \xC3 opens a two-byte sequence
    // and \x28 cannot continue it.
    Write("words/Eng/3", "CAT,ABCDEFGHIJ,DOG,FOUR,\xC3\x28\x41");
    Write("words/Tr/4", "\xC0\xAF\xC0\xAF,TWO,ABCDE");  // nothing usable: English next
    Write("words/Eng/4", "BOOK");
    Write("words/Eng/5", "ABC,\x80\x80\x80\x80\x80");  // nothing usable and nothing below: built-in

    auto list = LoadWordList(WordLanguage::Turkish, 5);
    EXPECT_EQ(list.source, "words/Tr/5");
    EXPECT_EQ(list.words, (Words{"KI\xCC\x87TAP"}));

    list = LoadWordList(WordLanguage::English, 3);
    EXPECT_EQ(list.words, (Words{"CAT", "DOG"}));
    bool named = false;
    // Both texts must appear in the same log line. Taking the log here also means that the warning
    // count at the end covers only the two loads that follow.
    for (const auto& line : engine::Log::TakeRecent())
        named |=
            line.text.find("words/Eng/3") != std::string::npos && line.text.find("ABCDEFGHIJ") != std::string::npos;
    EXPECT_TRUE(named) << "the warning should name the list and the first wrong-length word";

    list = LoadWordList(WordLanguage::Turkish, 4);
    EXPECT_EQ(list.source, "words/Eng/4");
    EXPECT_EQ(list.words, (Words{"BOOK"}));

    list = LoadWordList(WordLanguage::English, 5);
    EXPECT_EQ(list.source, "built-in");
    for (const auto& word : list.words) EXPECT_EQ(word.size(), 5u) << word;
    EXPECT_GE(Warnings(), 1);
}

// A list may not cost more than a list: one enormous entry is skipped without being
// decoded, and a file past the cap is not read at all.
TEST_F(LoadWordListTest, WhatAListMayCostToReadIsCapped) {
    // The entry plus the four bytes of ",CAT" comes to 4 bytes under the cap, so the file is read
    // and only the entry is refused.
    Write("words/Eng/3", std::string(kMaxWordListBytes - 8, 'A') + ",CAT");
    auto list = LoadWordList(WordLanguage::English, 3);
    EXPECT_EQ(list.words, (Words{"CAT"}));
    for (const auto& line : engine::Log::TakeRecent())
        EXPECT_LT(line.text.size(), 400u) << "a skipped word is quoted short";

    // Five bytes over the cap. BOOK would be playable by itself, so getting the built-in list
    // shows that the file was refused whole and not cut at the limit.
    Write("words/Eng/4", "BOOK," + std::string(kMaxWordListBytes, 'A'));
    list = LoadWordList(WordLanguage::English, 4);
    EXPECT_EQ(list.source, "built-in");
    bool said = false;
    for (const auto& line : engine::Log::TakeRecent()) said |= line.text.find("larger than") != std::string::npos;
    EXPECT_TRUE(said);

    // Not a regular file: read as missing, never until memory runs out.
    fs::create_symlink("/dev/zero", dir_ / "words/Eng/5");
    // /dev/zero never reaches an end, so reading it to the end would never finish.
    list = LoadWordList(WordLanguage::English, 5);
    EXPECT_EQ(list.source, "built-in");
}
