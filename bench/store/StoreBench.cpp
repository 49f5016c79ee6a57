// What one durable write of saved data costs: the game writes at round ends and on purchases,
// and a write that takes too long would show as a hitch in the frame it happens in.
#include "engine/store/Journal.h"
#include "engine/store/KeyValueStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

class TempFile {
public:
    TempFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lexidrop-bench-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data())) dir_ = buffer.data();
    }
    ~TempFile() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string Path() const { return dir_ + "/prefs.db"; }

private:
    std::string dir_;
};

void BM_SqliteSetInt(benchmark::State& state) {
    TempFile file;
    auto store = engine::OpenSqliteStore(file.Path());
    int value = 0;
    for (auto _ : state) store->SetInt("Diamond", ++value);
}
BENCHMARK(BM_SqliteSetInt)->Unit(benchmark::kMillisecond);

void BM_SqliteGetInt(benchmark::State& state) {
    TempFile file;
    auto store = engine::OpenSqliteStore(file.Path());
    for (int i = 0; i < 200; ++i) store->SetInt(std::to_string(i) + "_Score", i);
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("150_Score"));
}
BENCHMARK(BM_SqliteGetInt)->Unit(benchmark::kMicrosecond);

void BM_SqliteOpen(benchmark::State& state) {
    TempFile file;
    {
        auto store = engine::OpenSqliteStore(file.Path());
        for (int i = 0; i < 200; ++i) store->SetInt(std::to_string(i) + "_Score", i);
    }
    for (auto _ : state) benchmark::DoNotOptimize(engine::OpenSqliteStore(file.Path()));
}
BENCHMARK(BM_SqliteOpen)->Unit(benchmark::kMillisecond);

// The play record's table full to its limit beside the keys: the open's page check walks it too.
void BM_SqliteOpenWithFullJournal(benchmark::State& state) {
    TempFile file;
    {
        auto store = engine::OpenSqliteStore(file.Path());
        for (int i = 0; i < 200; ++i) store->SetInt(std::to_string(i) + "_Score", i);
        auto journal = engine::OpenSqliteJournal(file.Path(), "events", 2000);
        for (int i = 0; i < 2000; ++i)
            journal->Append(i, "levelCompleted", R"({"level":12,"score":250,"seconds":31.5,"stars":2})");
    }
    for (auto _ : state) benchmark::DoNotOptimize(engine::OpenSqliteStore(file.Path()));
}
BENCHMARK(BM_SqliteOpenWithFullJournal)->Unit(benchmark::kMillisecond);

// One gameplay event once the record is full: the insert and the trim of the oldest.
void BM_JournalAppendAtLimit(benchmark::State& state) {
    TempFile file;
    auto journal = engine::OpenSqliteJournal(file.Path(), "events", 2000);
    for (int i = 0; i < 2000; ++i) journal->Append(i, "levelStarted", R"({"level":3})");
    int64_t t = 2000;
    for (auto _ : state) journal->Append(++t, "levelStarted", R"({"level":3})");
}
BENCHMARK(BM_JournalAppendAtLimit)->Unit(benchmark::kMillisecond);

}  // namespace
