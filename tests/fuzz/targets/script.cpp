// A scenario script, played on the headless game as `lexidrop --headless --script` would, on
// a fresh save kept in memory. The frame budget keeps `frames 2000000000` from stalling the
// fuzzer; screenshots are not written (a mutated script could name any file).
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/app/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/render/Text.h"
#include "engine/script/ScenarioRunner.h"
#include "engine/store/KeyValueStore.h"
#include "game/ads/AdLayerSetup.h"
#include "game/scenes/GameAssets.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/GameSession.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {
// Enough for a level to start, a few moves and a scene change or two.
constexpr long long kFrameBudget = 900;

}  // namespace

// Once, outside any input's time limit: the pictures are drawn once a run and take a while
// under the sanitizers.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEcho(false);
    engine::Resources::SetRoot(LEXIDROP_DEFAULT_ASSETS);
    engine::TextRenderer::Init(LEXIDROP_DEFAULT_ASSETS);
    // The game closes its fonts on the way out; so must the fuzzer, or the leak check at exit
    // reports them.
    std::atexit([] { engine::TextRenderer::Shutdown(); });
    (void)GameArt();
    engine::Log::TakeRecent();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog quiet;
    engine::Prefs::Use(engine::CreateMemoryStore());
    GameSession::worldPath.clear();
    engine::Random::Seed(7);
    // Dumps and expect failures go to stdout: a fuzzer running thousands of scripts a minute
    // would drown its own output in them.
    std::ostringstream sink;
    std::streambuf* out = std::cout.rdbuf(sink.rdbuf());
    std::streambuf* err = std::cerr.rdbuf(sink.rdbuf());
    {
        engine::Engine eng(engine::CreateHeadlessPlatform(540, 960));
        ConnectAdLayer();
        RegisterGameScenes(eng);
        engine::ScenarioRunner runner(eng);
        runner.firstScene = kFirstScene;
        runner.maxFrames = kFrameBudget;
        // `world worlds/short-round.json` in the seeds finds the test worlds.
        runner.scriptDir = LEXIDROP_SCENARIO_DIR;
        RegisterGameCommands(runner);
        runner.AddCommand("screenshot",
                          {[](engine::ScenarioRunner& r, const engine::ScenarioRunner::Line&) { r.Step(); }, 1, -1});
        runner.RunText(std::string(fuzz::Text(data, size)));
    }
    std::cout.rdbuf(out);
    std::cerr.rdbuf(err);
    engine::Prefs::Use(nullptr);
    return 0;
}
