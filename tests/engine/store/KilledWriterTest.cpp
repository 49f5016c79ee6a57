// A player's phone may kill the game at any instant. A writer process is killed mid-stream
// several times; every write it reported as finished must be in the file afterwards.
#include "engine/store/SqliteStore.h"
#include "tests/engine/store/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs in the forked child: writes keys from `first` on and reports each finished write.
[[noreturn]] void WriteUntilKilled(const std::string& path, int first, int reportFd) {
    auto store = engine::OpenSqliteStore(path);
    if (!dynamic_cast<engine::SqliteStore*>(store.get())) _exit(2);
    for (int i = first; i < first + 1000000; ++i) {
        store->SetInt("n" + std::to_string(i), i);
        store->SetString("t" + std::to_string(i), "text " + std::to_string(i));
        store->SetInt("last", i);  // one key overwritten again and again
        if (write(reportFd, &i, sizeof i) != sizeof i) _exit(3);
    }
    _exit(4);
}

// Reads whole reports until `wanted` have arrived or the pipe closes.
void ReadReports(int fd, std::vector<int>& reports, size_t wanted) {
    while (reports.size() < wanted) {
        int value = 0;
        size_t got = 0;
        while (got < sizeof value) {
            ssize_t n = read(fd, reinterpret_cast<char*>(&value) + got, sizeof value - got);
            if (n <= 0) return;
            got += static_cast<size_t>(n);
        }
        reports.push_back(value);
    }
}

TEST(KilledWriter, EveryReportedWriteSurvivesSigkill) {
    LogCapture log;
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    std::vector<int> reported;
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const int first = reported.empty() ? 0 : reported.back() + 1;

        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            WriteUntilKilled(path, first, pipeFds[1]);
        }
        close(pipeFds[1]);

        // Kill at a random point: after some finished writes, while the next one is under way.
        std::vector<int> thisRound;
        const size_t killAfter = std::uniform_int_distribution<size_t>(1, 120)(random);
        ReadReports(pipeFds[0], thisRound, killAfter);
        ASSERT_EQ(thisRound.size(), killAfter) << "the writer stopped on its own";
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        // Reports already in the pipe when it died were finished too.
        ReadReports(pipeFds[0], thisRound, SIZE_MAX);
        close(pipeFds[0]);
        reported.insert(reported.end(), thisRound.begin(), thisRound.end());

        ASSERT_EQ(IntegrityCheck(path), "ok");
        auto store = engine::OpenSqliteStore(path);
        auto* file = dynamic_cast<engine::SqliteStore*>(store.get());
        ASSERT_TRUE(file && file->Persistent());
        for (int i : reported) {
            ASSERT_EQ(store->GetInt("n" + std::to_string(i), -1), i);
            ASSERT_EQ(store->GetString("t" + std::to_string(i)), "text " + std::to_string(i));
        }
        EXPECT_GE(store->GetInt("last", -1), reported.back());
    }
    EXPECT_TRUE(dir.NamesStartingWith("prefs.db.corrupt-").empty());
    EXPECT_TRUE(LogCapture::Texts(log.Take(), engine::LogLevel::Warning).empty());
}

}  // namespace
