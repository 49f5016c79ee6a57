// A save this run may not write to, and two copies of the game on one folder.
#include "engine/store/FolderLock.h"
#include "engine/store/SqliteStore.h"
#include "tests/engine/store/StoreTestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

using engine::FolderLock;
using engine::LogLevel;

namespace {

// Runs `body` as an ordinary user: root writes through any permission bits, so a test run
// as root drops to "nobody" for the body and comes back. False when that is not possible.
bool AsOrdinaryUser(const std::function<void()>& body) {
    if (::geteuid() != 0) {
        body();
        return true;
    }
    constexpr uid_t kNobody = 65534;
    if (::setegid(kNobody) != 0) return false;
    if (::seteuid(kNobody) != 0) {
        (void)::setegid(0);
        return false;
    }
    body();
    const bool back = ::seteuid(0) == 0 && ::setegid(0) == 0;
    if (!back) ADD_FAILURE() << "could not return to root";
    return true;
}

std::unique_ptr<engine::KeyValueStore> SaveWithProgress(const std::string& path) {
    auto store = engine::OpenSqliteStore(path);
    store->SetInt("Diamond", 345);
    store->SetString("Language", "Tr");
    store->SetInt("4_Score", 1200);
    return store;
}

void Chmod(const std::string& path, mode_t mode) { ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path; }

int Mentions(const std::vector<engine::LogLine>& lines, const std::string& words) {
    int n = 0;
    for (const auto& line : lines) n += line.text.find(words) != std::string::npos;
    return n;
}

}  // namespace

// The save is read, not taken for corrupt; the run plays on in memory and says so once; the
// file stays byte for byte as it was and nothing is moved aside.
TEST(ReadOnlySave, IsReadAndPlayedOnInMemoryWithOneWarning) {
    for (const char* what : {"folder", "file"}) {
        SCOPED_TRACE(what);
        LogCapture log;
        TempDir dir;
        const std::string path = dir.File("lexidrop.db");
        SaveWithProgress(path).reset();
        const std::string bytes = ReadBytes(path);
        Chmod(path, 0444);
        if (std::string(what) == "folder")
            Chmod(dir.Path(), 0555);
        else
            Chmod(dir.Path(), 0777);
        log.Take();

        std::vector<engine::LogLine> lines;
        const bool ran = AsOrdinaryUser([&] {
            auto store = engine::OpenSqliteStore(path);
            EXPECT_EQ(store->GetInt("Diamond"), 345);
            EXPECT_EQ(store->GetString("Language"), "Tr");
            EXPECT_EQ(store->GetInt("4_Score"), 1200);
            store->SetInt("Diamond", 400);
            store->SetInt("Bomb", 2);
            EXPECT_EQ(store->GetInt("Diamond"), 400);
            EXPECT_EQ(store->All().size(), 4u);
            lines = log.Take();
        });
        Chmod(dir.Path(), 0755);
        if (!ran) GTEST_SKIP() << "cannot drop root to check permissions";
        EXPECT_EQ(Mentions(lines, "will not be saved"), 1);
        EXPECT_TRUE(LogCapture::Texts(lines, LogLevel::Error).empty());
        EXPECT_EQ(ReadBytes(path), bytes);
        EXPECT_TRUE(dir.NamesStartingWith("lexidrop.db.corrupt").empty());
    }
}

// A killed run leaves its newest writes in the -wal; a read-only run still sees them when
// the -wal and -shm are there to be read.
TEST(ReadOnlySave, SeesTheWritesAKilledRunLeftInTheWal) {
    LogCapture log;
    TempDir dir;
    const std::string path = dir.File("lexidrop.db");
    auto writer = SaveWithProgress(path);  // still open: its writes sit in the -wal
    ASSERT_FALSE(dir.NamesStartingWith("lexidrop.db-wal").empty());
    std::string error;
    const auto snapshot = engine::SqliteStore::ReadOnlySnapshot(path, error);
    ASSERT_TRUE(snapshot) << error;
    ASSERT_EQ(snapshot->size(), 3u);
    EXPECT_EQ(snapshot->at(0).first, "4_Score");
}

TEST(ReadOnlySave, AnUnreadableOneStartsFreshAndIsLeftAlone) {
    LogCapture log;
    TempDir dir;
    const std::string path = dir.File("lexidrop.db");
    WriteBytes(path, std::string(3000, 'x'));
    Chmod(dir.Path(), 0555);
    std::vector<engine::LogLine> lines;
    const bool ran = AsOrdinaryUser([&] {
        auto store = engine::OpenSqliteStore(path);
        EXPECT_FALSE(store->HasKey("Diamond"));
        store->SetInt("Diamond", 5);
        EXPECT_EQ(store->GetInt("Diamond"), 5);
        lines = log.Take();
    });
    Chmod(dir.Path(), 0755);
    if (!ran) GTEST_SKIP() << "cannot drop root to check permissions";
    EXPECT_EQ(Mentions(lines, "will not be saved"), 1);
    EXPECT_EQ(ReadBytes(path), std::string(3000, 'x'));
}

TEST(FolderLock, OneHolderAtATimeAndFreeOnceItGoes) {
    TempDir dir;
    const std::string lockFile = dir.File("lexidrop.lock");
    {
        FolderLock first(lockFile);
        EXPECT_EQ(first.state(), FolderLock::State::Held);
        FolderLock second(lockFile);
        EXPECT_EQ(second.state(), FolderLock::State::HeldElsewhere);
        EXPECT_NE(second.detail().find(lockFile), std::string::npos);
    }
    FolderLock again(lockFile);
    EXPECT_EQ(again.state(), FolderLock::State::Held);
}

// A folder this run cannot write to has nothing to guard when there is no lock file yet, and
// still takes the lock of the one earlier runs left.
TEST(FolderLock, AReadOnlyFolderDoesNotStopTheGame) {
    TempDir dir;
    const std::string lockFile = dir.File("lexidrop.lock");
    TempDir empty;
    { FolderLock make(lockFile); }
    Chmod(dir.Path(), 0555);
    Chmod(lockFile, 0444);
    Chmod(empty.Path(), 0555);
    const bool ran = AsOrdinaryUser([&] {
        FolderLock none(empty.File("lexidrop.lock"));
        EXPECT_EQ(none.state(), FolderLock::State::Unavailable);
        FolderLock kept(lockFile);
        EXPECT_EQ(kept.state(), FolderLock::State::Held);
    });
    Chmod(dir.Path(), 0755);
    Chmod(empty.Path(), 0755);
    if (!ran) GTEST_SKIP() << "cannot drop root to check permissions";
}
