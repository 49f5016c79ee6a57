/*
 * Tests the event journal, a bounded list of entries that drops its oldest when full, in its
 * memory and SQLite forms. One parameterised test holds both forms to the same behaviour. The
 * others cover what only the file form has: sharing a database with the key-value store, lasting
 * across a reopen, and falling back to memory when it cannot be used.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/store/Journal.h"
#include "engine/store/KeyValueStore.h"
#include "tests/engine/store/StoreTestSupport.h"

namespace {

using engine::Journal;

// The folder matters only to the SQLite form; the limit applies to both.
std::unique_ptr<Journal> Make(bool sqlite, const TempDir& dir, size_t limit) {
    return sqlite ? engine::OpenSqliteJournal(dir.File("data.db"), "events", limit)
                  : engine::CreateMemoryJournal(limit);
}

class JournalKinds : public ::testing::TestWithParam<bool> {
protected:
    TempDir dir;
};

// Order, bounds and the data's bytes, alike in memory and in the file.
TEST_P(JournalKinds, KeepsTheNewestEntriesInOrderUpToItsLimit) {
    auto journal = Make(GetParam(), dir, 3);
    EXPECT_EQ(journal->Persistent(), GetParam());
    // The length is given because the text holds a NUL: without it the string would end after 12
    // bytes. The ü takes two bytes in UTF-8, which makes 21.
    const std::string odd("quote \" nul \0 tab\t ü", 21);
    // Five entries into a limit of three: k0 and k1 are dropped, k2 to k4 stay, and the last
    // carries time 1004.
    for (int i = 0; i < 5; ++i) journal->Append(1000 + i, "k" + std::to_string(i), i == 4 ? odd : "d");
    const auto entries = journal->Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(journal->Count(), 3u);
    EXPECT_EQ(entries[0].kind, "k2");
    EXPECT_EQ(entries[2].kind, "k4");
    EXPECT_EQ(entries[2].timeMs, 1004);
    EXPECT_EQ(entries[2].data, odd);
    EXPECT_LT(entries[0].id, entries[1].id);
    EXPECT_LT(entries[1].id, entries[2].id);
}

INSTANTIATE_TEST_SUITE_P(MemoryAndSqlite, JournalKinds, ::testing::Values(false, true),
                         [](const auto& p) { return p.param ? "Sqlite" : "Memory"; });

// The journal shares the saved data's file without touching its keys, survives a restart,
// and a smaller limit next time trims the oldest at once.
TEST(SqliteJournal, SharesTheSavedDataFileAndOutlivesTheRun) {
    TempDir dir;
    const std::string path = dir.File("lexidrop.db");
    {
        // Both are open on one file at once and their writes alternate.
        auto store = engine::OpenSqliteStore(path);
        auto journal = engine::OpenSqliteJournal(path, "events", 100);
        store->SetInt("Diamond", 12);
        for (int i = 0; i < 10; ++i) journal->Append(i, "e", std::to_string(i));
        store->SetString("npa", "1");
        // Only Diamond and npa count; the ten journal entries must not show up as keys.
        EXPECT_EQ(store->All().size(), 2u);
    }
    auto store = engine::OpenSqliteStore(path);
    EXPECT_EQ(store->GetInt("Diamond"), 12);
    EXPECT_EQ(store->GetString("npa"), "1");
    // Opening with limit 4 already trims ten entries to "6" through "9", before anything is
    // appended.
    auto journal = engine::OpenSqliteJournal(path, "events", 4);
    ASSERT_TRUE(journal->Persistent());
    const auto entries = journal->Entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries.front().data, "6");
    journal->Append(10, "e", "10");
    EXPECT_EQ(journal->Entries().front().data, "7");
    // Ids go on rising after a reopen; `entries` still holds the list from before the append.
    EXPECT_GT(journal->Entries().back().id, entries.back().id);
}

TEST(SqliteJournal, UnusablePlacesAndNamesFallBackToMemory) {
    LogCapture log;
    TempDir dir;
    // A folder stands where the database file should be, so it cannot be opened.
    std::filesystem::create_directory(dir.File("folder.db"));
    auto inFolder = engine::OpenSqliteJournal(dir.File("folder.db"), "events", 5);
    auto badName = engine::OpenSqliteJournal(dir.File("ok.db"), "events; DROP TABLE kv", 5);
    for (Journal* j : {inFolder.get(), badName.get()}) {
        EXPECT_FALSE(j->Persistent());
        j->Append(1, "still", "kept");
        EXPECT_EQ(j->Count(), 1u);
    }
    // The bad name is refused before the database is created, so no file is left behind.
    EXPECT_FALSE(std::filesystem::exists(dir.File("ok.db")));
}

}  // namespace
