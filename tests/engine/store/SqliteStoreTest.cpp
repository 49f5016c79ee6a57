// The file behind saved data: what survives a restart, and what happens when the file is bad.
#include "engine/store/SqliteStore.h"
#include "tests/engine/store/StoreTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>

using engine::KeyValueStore;
using engine::LogLevel;
using engine::SqliteStore;

namespace {

// A raw connection beside the store, to look at or meddle with the file the way another
// program would.
class RawDb {
public:
    // Opening with sqlite3_open also creates a missing database, which the ForeignTable case
    // needs: it starts from an empty folder.
    explicit RawDb(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
    ~RawDb() { sqlite3_close(db_); }
    // A copy would close the same connection a second time in its destructor.
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // Gives the first column of the first row, or an empty string when the SQL does not prepare or
    // yields no row. Finalizing runs on each path, since SQLite accepts the null statement a
    // failed prepare leaves.
    std::string Text(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        std::string out;
        if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
        return out;
    }
    // Hands back SQLite's result code, so a caller can assert that a lock was really taken before
    // relying on it.
    int Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

private:
    sqlite3* db_ = nullptr;
};

// Both checks are needed: the cast is null for a plain memory store, while a SqliteStore whose
// write failed keeps its type and only answers false from Persistent().
bool IsFileStore(const std::unique_ptr<KeyValueStore>& store) {
    auto* sqlite = dynamic_cast<SqliteStore*>(store.get());
    return sqlite && sqlite->Persistent();
}

TEST(SqliteStore, EverythingSurvivesAReopen) {
    LogCapture log;
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    std::vector<std::pair<std::string, KeyValueStore::Value>> before;
    {
        // The block closes this store before the second open, so what is read later comes from the
        // file and not from a live object.
        auto store = engine::OpenSqliteStore(path);
        store->SetInt("Sound", 1);
        store->SetInt("Diamond", 40);
        store->SetInt("Diamond", 55);
        store->SetString("Language", "Tr");
        store->SetString("npa", "0");
        store->SetInt("switch", 1);
        // The key changes from number to text, so the reopened file must hold the later type as
        // well as the later value.
        store->SetString("switch", "now text");
        store->SetInt("gone", 1);
        store->DeleteKey("gone");
        before = store->All();
    }
    auto store = engine::OpenSqliteStore(path);
    ASSERT_TRUE(IsFileStore(store));
    EXPECT_EQ(store->All(), before);
    EXPECT_EQ(store->GetInt("Diamond"), 55);
    EXPECT_EQ(store->GetString("npa"), "0");
    EXPECT_EQ(store->GetString("switch"), "now text");
    EXPECT_FALSE(store->HasKey("gone"));
    // WAL mode is recorded in the database file itself, so a separate connection can see what the
    // store chose.
    EXPECT_EQ(RawDb(path).Text("PRAGMA journal_mode"), "wal");
    EXPECT_TRUE(log.Take().empty());
}

TEST(SqliteStore, MissingFoldersAreCreated) {
    LogCapture log;
    TempDir dir;
    // TempDir makes only its own folder; neither "a" nor "a/b" exists when the store is opened.
    const std::string path = dir.File("a/b/prefs.db");
    {
        auto store = engine::OpenSqliteStore(path);
        ASSERT_TRUE(IsFileStore(store));
        store->SetInt("Lastlevel", 3);
    }
    EXPECT_EQ(engine::OpenSqliteStore(path)->GetInt("Lastlevel"), 3);
}

// Makes a real store file with enough rows to span several pages.
void WriteValidStore(const std::string& path) {
    auto store = engine::OpenSqliteStore(path);
    // 40 values of 1000 bytes come to some 40,000 bytes, well past the four 4096-byte pages that
    // DamagedPages asserts. The store closes on return, which brings the rows from the -wal into
    // the main file that callers then read and cut.
    for (int i = 0; i < 40; ++i) store->SetString("key" + std::to_string(i), std::string(1000, char('a' + i % 26)));
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// The function gets a path in an empty folder and must leave a bad file there.
struct BadFile {
    const char* name;
    std::function<void(const std::string& path)> make;
};

// clang-format off
const BadFile kBadFiles[] = {
    {"Text", [](const std::string& path) { WriteBytes(path, "Sound=1\nLanguage=En\n"); }},
    {"RandomBytes",
     [](const std::string& path) {
         // The bytes come from a formula, so a failure repeats on each run. Byte 0 is 0, so the
         // file cannot pass for SQLite, whose header starts with the letter S.
         std::string bytes(8192, '\0');
         for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char((i * 2654435761u) >> 13);
         WriteBytes(path, bytes);
     }},
    {"HeaderOnly",
     [](const std::string& path) {
         // SQLite's header is 100 bytes long, so keeping 60 cuts the file off inside it.
         WriteValidStore(path);
         // clang-format on
         WriteBytes(path, ReadBytes(path).substr(0, 60));
     }},
    // The header is fine, so opening succeeds; only reading the damaged pages would fail.
    {"DamagedPages",
     [](const std::string& path) {
         WriteValidStore(path);
         std::string bytes = ReadBytes(path);
         ASSERT_GT(bytes.size(), 4u * 4096);
         // Overwrites bytes 4096 to 12287 and leaves the first 4096, with the header, as they
         // were. The size check above keeps the loop inside the string.
         for (size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = char(0xA5 ^ (i & 0x3F));
         WriteBytes(path, bytes);
     }},
    {"TruncatedPages",
     [](const std::string& path) {
         WriteValidStore(path);
         std::string bytes = ReadBytes(path);
         // The header survives and still describes the full-length database, while the second half
         // of the file is gone.
         WriteBytes(path, bytes.substr(0, bytes.size() / 2));
     }},
    // Every page is sound, but a key no longer sorts where it stands: the quick check passes
    // such a file and every later write of a key is lost (found by the store fuzzer).
    {"KeysOutOfOrder",
     [](const std::string& path) {
         {
             // The inner scope closes the store, so the five keys are in the main file before its
             // bytes are read.
             auto store = engine::OpenSqliteStore(path);
             for (const char* key : {"Bomb", "Diamond", "Firework", "Hint", "Language"}) store->SetInt(key, 2);
         }
         std::string bytes = ReadBytes(path);
         const size_t at = bytes.find("Firework");
         ASSERT_NE(at, std::string::npos);
         // "Firework" becomes "Nirework", which still stands between "Diamond" and "Hint" but
         // sorts after "Language". The length stays the same, so nothing else on the page shifts.
         bytes[at] = 'N';
         WriteBytes(path, bytes);
     }},
    {"ForeignTable",
     [](const std::string& path) {
         RawDb db(path);
         // A well-formed database whose kv table has columns a and b. It has to be moved aside as
         // well, so a sound file is not enough to be accepted.
         db.Exec("CREATE TABLE kv (a, b); INSERT INTO kv VALUES (1, 2)");
     }},
};

// GoogleTest finds this overload by argument type and prints the case name in place of the
// struct's raw bytes.
void PrintTo(const BadFile& file, std::ostream* out) { *out << file.name; }

class DamagedFile : public testing::TestWithParam<BadFile> {};

TEST_P(DamagedFile, IsMovedAsideAndAFreshStoreWorks) {
    LogCapture log;
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    GetParam().make(path);
    const std::string original = ReadBytes(path);
    // Some cases open a store to build their file; dropping those log lines means the counts below
    // cover only the open under test.
    log.Take();

    {
        auto store = engine::OpenSqliteStore(path);
        ASSERT_TRUE(IsFileStore(store)) << "expected a fresh file, not the memory fallback";
        EXPECT_TRUE(store->All().empty());
        store->SetInt("Diamond", 5);
        EXPECT_EQ(store->GetInt("Diamond"), 5);
    }

    auto aside = dir.NamesStartingWith("prefs.db.corrupt-");
    // A moved-aside "-wal" companion shares the prefix, so it is filtered out to leave the main
    // file's name alone.
    aside.erase(std::remove_if(aside.begin(), aside.end(),
                               [](const std::string& n) { return n.size() > 4 && n.substr(n.size() - 4) == "-wal"; }),
                aside.end());
    ASSERT_EQ(aside.size(), 1u);
    // Compared inside EXPECT_TRUE so that a failure prints the message and not kilobytes of
    // binary.
    EXPECT_TRUE(ReadBytes(dir.File(aside[0])) == original) << "the damaged file must be kept as it was";

    auto lines = log.Take();
    auto warnings = LogCapture::Texts(lines, LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    // The trailing space matters: the moved file's name also begins with this path but goes on
    // with ".corrupt-", so it cannot satisfy this check by itself.
    EXPECT_NE(warnings[0].find(path + " "), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(dir.File(aside[0])), std::string::npos) << warnings[0];
    EXPECT_TRUE(LogCapture::Texts(lines, LogLevel::Error).empty());

    // The fresh file is a good one: it opens without another move.
    auto again = engine::OpenSqliteStore(path);
    EXPECT_TRUE(IsFileStore(again));
    EXPECT_EQ(again->GetInt("Diamond"), 5);
    EXPECT_EQ(dir.NamesStartingWith("prefs.db.corrupt-").size(), aside.size());
    EXPECT_TRUE(log.Take().empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedFile, testing::ValuesIn(kBadFiles),
                         [](const testing::TestParamInfo<BadFile>& p) { return std::string(p.param.name); });

TEST(SqliteStore, APlaceThatCannotHoldTheFileGivesAMemoryStore) {
    // The function first puts the obstacle in the folder, then returns the path the store is asked
    // to open.
    struct Case {
        const char* what;
        std::function<std::string(const TempDir&)> path;
    };
    const Case cases[] = {
        {"path is a folder",
         [](const TempDir& dir) {
             std::filesystem::create_directory(dir.File("prefs.db"));
             return dir.File("prefs.db");
         }},
        {"parent is a file",
         [](const TempDir& dir) {
             WriteBytes(dir.File("plain"), "x");
             return dir.File("plain/prefs.db");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        TempDir dir;
        const std::string path = c.path(dir);

        auto store = engine::OpenSqliteStore(path);
        ASSERT_TRUE(store);
        // Here the result is another type altogether, unlike a store that loses its file midway
        // and remains a SqliteStore.
        EXPECT_EQ(dynamic_cast<SqliteStore*>(store.get()), nullptr);
        store->SetInt("Bomb", 2);
        EXPECT_EQ(store->GetInt("Bomb"), 2);

        auto errors = LogCapture::Texts(log.Take(), LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
        EXPECT_TRUE(dir.NamesStartingWith("prefs.db.corrupt-").empty()) << "only plain files are moved";
    }
}

// A second copy of the game holding the file makes a write fail; the run must stay
// consistent (the value just written reads back) and nothing after it reaches the file.
TEST(SqliteStore, AFailedWriteMovesTheRunToMemory) {
    LogCapture log;
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    // The short timeout makes the blocked write below give up after about 20 ms.
    auto store = engine::OpenSqliteStore(path, SqliteStore::Options{.busyTimeoutMs = 20});
    ASSERT_TRUE(IsFileStore(store));
    store->SetInt("Diamond", 3);
    store->SetString("Language", "Tr");

    {
        RawDb other(path);
        // BEGIN IMMEDIATE takes SQLite's write lock at once, without changing any data, so the
        // store's next write finds the file busy.
        ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
        store->SetInt("Diamond", 10);
        other.Exec("ROLLBACK");
    }
    EXPECT_FALSE(dynamic_cast<SqliteStore*>(store.get())->Persistent());
    EXPECT_EQ(store->GetInt("Diamond"), 10);
    EXPECT_EQ(store->GetString("Language"), "Tr");
    // The lock is already released here, yet the write must stay in memory: a run that has left
    // the file does not go back to it.
    store->SetInt("Bomb", 1);
    EXPECT_EQ(store->GetInt("Bomb"), 1);

    auto errors = LogCapture::Texts(log.Take(), LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];

    store.reset();
    auto reopened = engine::OpenSqliteStore(path);
    // The file keeps 3, the last value written before the lock; neither the 10 nor the later Bomb
    // reached it.
    EXPECT_EQ(reopened->GetInt("Diamond"), 3);
    EXPECT_FALSE(reopened->HasKey("Bomb"));
}

}  // namespace
