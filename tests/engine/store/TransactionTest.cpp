// Writes that move value between keys land together or not at all.
#include "engine/store/SqliteStore.h"
#include "tests/engine/store/StoreTestSupport.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

using engine::KeyValueStore;
using engine::StoreTransaction;

namespace {

// Both kinds must keep the same promises, so each fixture test runs on memory and on a file.
struct Kind {
    const char* name;
    std::function<std::unique_ptr<KeyValueStore>(const TempDir&)> open;
};

// clang-format off
const Kind kKinds[] = {
    {"Memory", [](const TempDir&) { return engine::CreateMemoryStore(); }},
    {"Sqlite", [](const TempDir& dir) { return engine::OpenSqliteStore(dir.File("prefs.db")); }},
};
// clang-format on

void PrintTo(const Kind& kind, std::ostream* out) { *out << kind.name; }

class Transaction : public testing::TestWithParam<Kind> {
protected:
    void SetUp() override {
        store = GetParam().open(dir);
        store->SetInt("Diamond", 500);
        store->SetInt("Bomb", 2);
        store->SetString("Language", "En");
    }
    // A purchase: the joker and its price, or neither.
    void Buy(bool commit) {
        // Leaving the scope without Commit() undoes the writes, so with commit false the rollback
        // happens as this function returns.
        StoreTransaction purchase(*store);
        store->SetInt("Diamond", store->GetInt("Diamond") - 200);
        store->SetInt("Bomb", store->GetInt("Bomb") + 1);
        // Deleting a key makes the rollback bring back something removed, besides restoring
        // changed values.
        store->DeleteKey("Language");
        // 500 - 200 = 300, so Buy only fits a store that still has the starting 500 diamonds.
        EXPECT_EQ(store->GetInt("Diamond"), 300) << "reads inside see the writes";
        if (commit) {
            EXPECT_TRUE(purchase.Commit());
        }
    }
    void ExpectUntouched() {
        EXPECT_EQ(store->GetInt("Diamond"), 500);
        EXPECT_EQ(store->GetInt("Bomb"), 2);
        EXPECT_EQ(store->GetString("Language"), "En");
    }

    LogCapture log;
    TempDir dir;
    std::unique_ptr<KeyValueStore> store;
};

}  // namespace

TEST_P(Transaction, CommittedWritesLandTogetherAndAbandonedOnesNotAtAll) {
    Buy(false);
    ExpectUntouched();
    // Giving up must also close the transaction, or the next purchase would be nested in a dead
    // one.
    EXPECT_FALSE(store->InTransaction());
    Buy(true);
    EXPECT_EQ(store->GetInt("Diamond"), 300);
    EXPECT_EQ(store->GetInt("Bomb"), 3);
    EXPECT_FALSE(store->HasKey("Language"));
    EXPECT_TRUE(log.Take().empty());
}

// A step that gives up inside a larger change undoes the whole change.
TEST_P(Transaction, AnInnerOneLeftUncommittedRollsTheOuterBack) {
    {
        StoreTransaction outer(*store);
        store->SetInt("Diamond", 0);
        {
            StoreTransaction inner(*store);
            store->SetInt("Bomb", 9);
        }
        // Written after the inner one gave up, and still undone with the rest.
        store->SetInt("Hint", 4);
        // The false result is how the outer caller learns that its change did not land.
        EXPECT_FALSE(outer.Commit());
    }
    ExpectUntouched();
    EXPECT_FALSE(store->HasKey("Hint"));
    {
        // The second half shows that the failed change leaves no mark on the next one: with both
        // levels committed, Bomb keeps its 9.
        StoreTransaction outer(*store);
        {
            StoreTransaction inner(*store);
            store->SetInt("Bomb", 9);
            EXPECT_TRUE(inner.Commit());
        }
        EXPECT_TRUE(outer.Commit());
    }
    EXPECT_EQ(store->GetInt("Bomb"), 9);
}

INSTANTIATE_TEST_SUITE_P(Stores, Transaction, testing::ValuesIn(kKinds),
                         [](const testing::TestParamInfo<Kind>& p) { return std::string(p.param.name); });

// The point of it all: a run killed between the two writes of a purchase leaves neither.
TEST(SqliteTransaction, AKillBetweenItsWritesLeavesNeither) {
    LogCapture log;
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    {
        // Closed before the fork below, because a SQLite connection must not be carried into a
        // child process.
        auto store = engine::OpenSqliteStore(path);
        store->SetInt("Diamond", 500);
        store->SetInt("Bomb", 2);
    }
    // False has to come first: it leaves 500 and 2 in place, which is what the second pass starts
    // from.
    for (bool commitFirst : {false, true}) {
        SCOPED_TRACE(commitFirst ? "killed after the commit" : "killed before the commit");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child opens its own connection, then dies by SIGKILL, which cannot be caught. No
            // destructor runs, so undoing the half-done purchase is left to the next open of the
            // file.
            auto store = engine::OpenSqliteStore(path);
            StoreTransaction purchase(*store);
            store->SetInt("Diamond", store->GetInt("Diamond") - 200);
            store->SetInt("Bomb", store->GetInt("Bomb") + 1);
            if (commitFirst) purchase.Commit();
            ::raise(SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Confirms that the child died from a signal and did not end in some other way, which
        // would make the checks below meaningless.
        ASSERT_TRUE(WIFSIGNALED(status));
        // Opened only after the child has been waited for, and closed at the end of each pass,
        // before the next fork.
        auto store = engine::OpenSqliteStore(path);
        EXPECT_EQ(store->GetInt("Diamond"), commitFirst ? 300 : 500);
        EXPECT_EQ(store->GetInt("Bomb"), commitFirst ? 3 : 2);
    }
}

// A file that cannot be written when the transaction starts moves the run to memory, where
// the transaction is still whole: committed, or undone.
TEST(SqliteTransaction, AStoreThatFallsToMemoryKeepsTheTransactionWhole) {
    LogCapture log;
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    auto store = engine::OpenSqliteStore(path, engine::SqliteStore::Options{.busyTimeoutMs = 20});
    store->SetInt("Diamond", 500);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // This lock is held through both transactions, so neither can reach the file.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        StoreTransaction purchase(*store);
        store->SetInt("Diamond", 300);
        // No commit follows, so memory must go back to Diamond 500 and no Bomb, which also shows
        // that the earlier value was carried over from the file.
        store->SetInt("Bomb", 3);
    }
    EXPECT_EQ(store->GetInt("Diamond"), 500);
    EXPECT_FALSE(store->HasKey("Bomb"));
    {
        // By now the run is in memory, and a committed purchase keeps its writes there.
        StoreTransaction purchase(*store);
        store->SetInt("Diamond", 300);
        store->SetInt("Bomb", 3);
        purchase.Commit();
    }
    EXPECT_EQ(store->GetInt("Diamond"), 300);
    EXPECT_EQ(store->GetInt("Bomb"), 3);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Two transactions ran against the locked file, but the move to memory is reported once.
    EXPECT_EQ(LogCapture::Texts(log.Take(), engine::LogLevel::Error).size(), 1u);
}
