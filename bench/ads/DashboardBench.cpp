// What the dashboard button costs: the page of a full play record is built and written while
// the consent dialog waits, in one frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/store/Journal.h"
#include "engine/store/KeyValueStore.h"
#include "game/ads/Analytics.h"

namespace {

void BM_FetchDashboardFullRecord(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "lexidrop-bench-XXXXXX").string();
    // mkdtemp writes the finished name over the X's, so it gets a writable, null-terminated copy
    // of the pattern.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const std::string dir = mkdtemp(buffer.data()) ? buffer.data() : ".";
    engine::Resources::SetRoot(LEXIDROP_DEFAULT_ASSETS);
    engine::Prefs::Use(engine::CreateMemoryStore());
    for (int i = 0; i < 200; ++i) engine::Prefs::SetInt(std::to_string(i) + "_Score", 100 + i);
    analytics::Open(dir + "/lexidrop.db", dir);
    // Fills the record up to kMaxEvents, alternating starts (even i) and completions (odd i): i =
    // 201 completes level 1 again.
    for (size_t i = 0; i < analytics::kMaxEvents; ++i) {
        if (i % 2)
            analytics::LevelCompleted(int(i % 200), 31.5f, 250, 2);
        else
            analytics::LevelStarted(int(i % 200));
    }
    // Only this call is timed; the scores and events above are written once, before the loop.
    for (auto _ : state) benchmark::DoNotOptimize(analytics::FetchDashboardUrl());
    analytics::Reset();
    // With an error code, a failed removal is ignored instead of throwing.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_FetchDashboardFullRecord)->Unit(benchmark::kMillisecond);

}  // namespace
