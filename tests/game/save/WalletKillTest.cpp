// The phone may kill the game at any instant, also between the two halves of a purchase. A
// child process buys, claims and banks against a real file and is killed at random moments;
// after every kill the file must open, pass its integrity check, and every value that moved
// must have moved with its counterpart.
#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/SqliteStore.h"
#include "game/save/Wallet.h"
#include "tests/engine/store/StoreTestSupport.h"

namespace {

using B = Wallet::Balance;

constexpr int kStartDiamonds = 10000;
constexpr int kBombPrice = 2000;
constexpr int kStationDiamonds = 5000;  // each claimed station also gives one lollipop
constexpr int kRoundDiamonds = 30;      // each banked round also raises "Lastlevel"

// Runs in the forked child: value-moving changes one after another, each reported when done.
[[noreturn]] void TradeUntilKilled(const std::string& path, int reportFd) {
    engine::Log::SetEcho(false);
    engine::Prefs::Use(engine::OpenSqliteStore(path));
    auto* file = dynamic_cast<engine::SqliteStore*>(&engine::Prefs::Store());
    if (!file || !file->Persistent()) _exit(2);
    for (int step = 0;; ++step) {
        if (!Wallet::Buy(B::Bomb, kBombPrice)) {
            const int station = engine::Prefs::GetInt("nextStation");
            // The claim and moving on to the next station are one change as well.
            engine::StoreTransaction next;
            Wallet::Claim("Station" + std::to_string(station), {{B::Diamond, kStationDiamonds}, {B::Lollipop, 1}});
            engine::Prefs::SetInt("nextStation", station + 1);
            next.Commit();
        }
        {
            engine::StoreTransaction banking;
            Wallet::Earn(B::Diamond, kRoundDiamonds);
            engine::Prefs::SetInt("Lastlevel", engine::Prefs::GetInt("Lastlevel") + 1);
            banking.Commit();
        }
        if (!file->Persistent()) _exit(3);
        if (write(reportFd, &step, sizeof step) != sizeof step) _exit(4);
    }
}

size_t ReadReports(int fd, size_t wanted) {
    size_t got = 0;
    int value = 0;
    while (got < wanted && read(fd, &value, sizeof value) == sizeof value) ++got;
    return got;
}

TEST(WalletKill, NoValueMovesWithoutItsCounterpart) {
    LogCapture log;
    TempDir dir;
    const std::string path = dir.File("lexidrop.db");
    {
        auto store = engine::OpenSqliteStore(path);
        store->SetInt("Diamond", kStartDiamonds);
        store->SetInt("Bomb", 0);
        store->SetInt("Lollipop", 0);
    }
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    constexpr int kKills = 30;
    for (int k = 0; k < kKills; ++k) {
        SCOPED_TRACE("kill " + std::to_string(k));
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            TradeUntilKilled(path, pipeFds[1]);
        }
        close(pipeFds[1]);
        // After a few finished steps, while the next one is under way; now and then at once.
        const size_t after = std::uniform_int_distribution<size_t>(0, 12)(random);
        ASSERT_EQ(ReadReports(pipeFds[0], after), after) << "the child stopped on its own";
        if (after > 0) usleep(std::uniform_int_distribution<useconds_t>(0, 400)(random));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(pipeFds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "exit status " << WEXITSTATUS(status);

        ASSERT_EQ(IntegrityCheck(path), "ok");
        auto store = engine::OpenSqliteStore(path);
        auto* file = dynamic_cast<engine::SqliteStore*>(store.get());
        ASSERT_TRUE(file && file->Persistent());
        const int bombs = store->GetInt("Bomb");
        const int lollipops = store->GetInt("Lollipop");
        const int rounds = store->GetInt("Lastlevel");
        const int stations = store->GetInt("nextStation");
        int claimed = 0;
        for (int s = 0; s < stations + 1; ++s) claimed += store->GetInt("Station" + std::to_string(s));
        EXPECT_EQ(claimed, stations) << "a station was claimed without moving on, or the other way round";
        EXPECT_EQ(lollipops, claimed) << "a station's diamonds came without its lollipop";
        const long long expected = kStartDiamonds + 1LL * kStationDiamonds * claimed + 1LL * kRoundDiamonds * rounds -
                                   1LL * kBombPrice * bombs;
        ASSERT_EQ(store->GetInt("Diamond"), expected)
            << bombs << " bombs, " << claimed << " stations, " << rounds << " rounds";
    }
    EXPECT_TRUE(dir.NamesStartingWith("lexidrop.db.corrupt-").empty());
    EXPECT_TRUE(LogCapture::Texts(log.Take(), engine::LogLevel::Warning).empty());
}

}  // namespace
