// What one durable write of saved data costs: the game writes at round ends and on purchases,
// and a write that takes too long would show as a hitch in the frame it happens in.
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

} // namespace
