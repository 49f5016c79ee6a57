#include "game/scenes/GameMain.h"

#include <chrono>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>

#include "engine/app/CommandLine.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/render/Text.h"
#include "engine/script/ScenarioRunner.h"
#include "engine/script/StateProbe.h"
#include "engine/store/FolderLock.h"
#include "engine/store/KeyValueStore.h"
#include "game/ads/AdLayerSetup.h"
#include "game/ads/Analytics.h"
#include "game/scenes/GameScenes.h"

namespace fs = std::filesystem;

std::string FindAssetsDir(const std::string& requested, const char* argv0) {
    if (!requested.empty()) return requested;
    // Next to the binary first (an installed copy), then the source tree it was built from.
    std::error_code ec;
    fs::path exe = fs::weakly_canonical(fs::path(argv0), ec);
    for (fs::path p :
         {exe.parent_path() / "assets", exe.parent_path().parent_path() / "assets", fs::path(LEXIDROP_DEFAULT_ASSETS)})
        if (fs::is_directory(p / "words", ec)) return p.string();
    return LEXIDROP_DEFAULT_ASSETS;
}

namespace {
constexpr int kScreenWidth = 540;  // a phone's portrait shape
constexpr int kScreenHeight = 960;

int Run(int argc, char** argv, MoreScriptCommands more) {
    std::string error;
    auto opts = engine::ParseCommandLine(argc, argv, error);
    const std::string program = argc > 0 ? fs::path(argv[0]).filename().string() : "lexidrop";
    if (!opts) {
        std::cerr << program << ": " << error << std::endl;
        return 2;
    }
    if (opts->help) {
        std::cout << engine::UsageText(program)
                  << "  --selfplay ...   the self-playing player's balance run (--selfplay --help)\n";
        return 0;
    }
    if (opts->version) {
        std::cout << "Lexidrop " << LEXIDROP_VERSION << std::endl;
        return 0;
    }
    if (opts->verbose) engine::Log::SetEchoLevel(engine::LogLevel::Info);
    const std::string assets = FindAssetsDir(opts->assetsDir, argc > 0 ? argv[0] : "lexidrop");
    std::error_code ec;
    if (!fs::is_directory(assets, ec)) {
        std::cerr << program << ": assets folder not found: " << assets << std::endl;
        return 2;
    }
    std::string script = opts->script;
    if (script.empty() && opts->headless) script = assets + "/scripts/selfcheck.txt";  // the self-playing demo
    if (!script.empty()) {
        // A folder opens like a file here and reads as an empty script that passes.
        if (!fs::is_regular_file(script, ec)) {
            std::cerr << program << ": cannot read script " << script
                      << (fs::exists(script, ec) ? ": not a regular file" : ": no such file") << std::endl;
            return 2;
        }
    }
    std::string dataDir = opts->dataDir.empty() ? engine::DefaultDataDir() : opts->dataDir;
    fs::create_directories(dataDir, ec);
    if (ec) {
        std::cerr << program << ": cannot create data folder " << dataDir << ": " << ec.message() << std::endl;
        return 2;
    }
    // Held to the end of the run: a second copy on this folder is turned away.
    engine::FolderLock lock((fs::path(dataDir) / "lexidrop.lock").string());
    if (lock.state() == engine::FolderLock::State::HeldElsewhere) {
        std::cerr << program << ": another copy of Lexidrop is already playing with the saved data in " << dataDir
                  << "; close it first (two copies on one save would lose each other's purchases)" << std::endl;
        return 2;
    }
    // A window opens while the save, the fonts and the first scene get ready (a refused second
    // copy never shows one).
    auto platform = opts->headless ? engine::CreateHeadlessPlatform(kScreenWidth, kScreenHeight)
                                   : engine::CreateWindowPlatform("Lexidrop", kScreenWidth, kScreenHeight);
    if (!platform) {
        std::cerr << program << ": cannot open a window (try --headless)" << std::endl;
        return 2;
    }
    engine::Prefs::Use(engine::OpenSqliteStore((fs::path(dataDir) / "lexidrop.db").string()));
    analytics::Open((fs::path(dataDir) / "lexidrop.db").string(), dataDir);  // the play record, beside the saved keys
    // The save is closed before the lock goes (locals end in reverse order), after the scenes.
    struct CloseSave {
        ~CloseSave() { engine::Prefs::Use(nullptr); }
    } closeSave;
    engine::Resources::SetRoot(assets);
    engine::Random::Seed(opts->seed ? *opts->seed
                                    : uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    if (!engine::TextRenderer::Init(assets)) engine::Log::Error("No font could be opened: texts will be missing");

    // On the heap, with what watches it below: where the machine runs the frame loop itself
    // (a browser), RunInteractive never comes back to this function and its frame is reused.
    auto eng = std::make_unique<engine::Engine>(std::move(platform));
    ConnectAdLayer();
    RegisterGameScenes(*eng);

    int rc = 0;
    if (!script.empty()) {
        engine::ScenarioRunner runner(*eng);
        runner.realtime = !opts->headless;
        runner.firstScene = kFirstScene;
        RegisterGameCommands(runner);
        if (more) more(runner);
        rc = runner.RunFile(script);
    } else {
        // Tools watching a player's session (the browser test) may ask for the state dump.
        auto watcher = std::make_unique<engine::ScenarioRunner>(*eng);
        RegisterGameCommands(*watcher);
        if (more) more(*watcher);
        auto probe = std::make_unique<engine::StateProbe>(*watcher);
        eng->LoadSceneNow(kFirstScene);
        eng->RunInteractive();
    }
    // The window opens while the game sets itself up, so that a failure shows only here.
    if (eng->platform().openFailed()) {
        std::cerr << program << ": cannot open a window (try --headless)" << std::endl;
        rc = 2;
    }
    engine::TextRenderer::Shutdown();
    return rc;
}
}  // namespace

int RunGame(int argc, char** argv, MoreScriptCommands more) {
    try {
        return Run(argc, argv, more);
    } catch (const std::exception& e) {
        std::cerr << "crash: " << e.what() << std::endl;
        return 3;
    } catch (...) {
        std::cerr << "crash: unknown exception" << std::endl;
        return 3;
    }
}
