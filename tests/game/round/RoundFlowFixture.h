#pragma once
// A game scene as far as the round and the HUD go: the saved-data manager, a real board with
// its templates, the round inventory, the round, the HUD with its panels, the joker buttons,
// the store panel, the ad facade and the loading overlay, wired as the scene wires them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SoundLog.h"
#include "engine/render/Camera.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UiBuilder.h"
#include "game/ads/AdMediation.h"
#include "game/ads/MyAdsManager.h"
#include "game/art/ArtSet.h"
#include "game/board/Board.h"
#include "game/board/GemTemplates.h"
#include "game/data/UiText.h"
#include "game/menus/LoadingScreen.h"
#include "game/menus/SaveDataManager.h"
#include "game/pieces/MatchFinder.h"
#include "game/pieces/PlayerManager.h"
#include "game/round/RoundManager.h"
#include "game/round/UIManager.h"
#include "game/scenes/GameHud.h"
#include "game/scenes/JokerButtonsUi.h"
#include "game/scenes/StorePanelUi.h"
#include "game/scenes/GameAssets.h"
#include "tests/support/SceneDriver.h"
#include "tests/support/UiSceneDriver.h"

namespace roundflow {

inline constexpr float kDt = 1.f / 60.f;

// A level of three plain kinds with nothing by chance, so nothing moves unless a test says so.
inline Level PlainLevel(float roundTime) {
    Level l;
    l.width = 5;
    l.height = 5;
    l.isAutoGem = false;
    l.gemCesit = 3;
    l.bombChance = 0.f;
    l.wordChance = 0.f;
    l.roundTime = roundTime;
    return l;
}

inline World WorldOf(std::vector<float> roundTimes) {
    World w;
    for (float t : roundTimes) w.levels.push_back(PlainLevel(t));
    return w;
}

// The parts of one built scene.
struct GameParts {
    std::unique_ptr<engine::Scene> scene;
    Board* board = nullptr;
    PlayerManager* player = nullptr;
    RoundManager* round = nullptr;
    UIManager* ui = nullptr;
    MyAdsManager* ads = nullptr;
    LoadingScreen* loading = nullptr;
    HudWidgets hud;
    JokerButtonWidgets jokers;
    StorePanelWidgets store;
};

// Builds the parts into `scene` in the game scene's creation order: the board before the
// round, the HUD before anything that looks the HUD up. The templates must outlive the scene.
inline void BuildGameInto(engine::Scene& scene, GameParts& p, const World& world, const GemTemplates& templates) {
    scene.Create("SaveDataManager")->AddComponent<SaveDataManager>();
    scene.Create("Main Camera")->AddComponent<engine::Camera>();
    p.board = scene.Create("Board")->AddComponent<Board>();
    p.board->world = world;
    templates.WireInto(*p.board);
    scene.Create("MatchFinder")->AddComponent<MatchFinder>();
    p.player = scene.Create("PlayerManager")->AddComponent<PlayerManager>();
    p.round = scene.Create("RoundManager")->AddComponent<RoundManager>();
    p.ui = scene.Create("UIManager")->AddComponent<UIManager>();
    p.ads = scene.Create("MyAdsManager")->AddComponent<MyAdsManager>();

    engine::SceneObject* canvas = engine::AddCanvas(scene, "Canvas");
    p.hud = BuildGameHud(scene, canvas, GameArt());
    p.jokers = BuildJokerButtons(p.hud.hud, GameArt());
    p.store = BuildStorePanel(p.hud.storeLayer, GameArt());
    p.loading = AddLoadingScreen(scene, &GameArt());
    WireGameHud(p.hud, *p.ui, *p.round, {&p.jokers, p.store.storePanel, p.loading, p.player});
}

// Public, so that the case tables' lambdas can drive it too.
class RoundFlowTest : public ::testing::Test {
public:
    void SetUp() override {
        testsupport::ResetClock();
        engine::Random::Seed(7);
        engine::Prefs::Use(engine::CreateMemoryStore());
        // The HUD's texts come from the language tables.
        engine::Resources::SetRoot(LEXIDROP_DEFAULT_ASSETS);
        uitext::Reload();
        engine::Log::SetEcho(false);
        engine::Log::TakeRecent();
        engine::SoundLog::Take();
        AdMediation::Reset();
    }
    void TearDown() override {
        parts.scene.reset();
        engine::Time::timeScale = 1.f;
        engine::Log::SetEcho(true);
        engine::Log::TakeRecent();
    }

    // The scene's creation steps, then its first frame (every first activation).
    void Build(std::vector<float> roundTimes = {60.f}, int savedLevel = 0) {
        parts.scene.reset();
        testsupport::ResetClock();
        engine::Prefs::SetInt("currentLevel", savedLevel);
        parts.scene = std::make_unique<engine::Scene>("Game");
        parts.scene->BeginCreationBatch();
        BuildGameInto(*parts.scene, parts, WorldOf(std::move(roundTimes)), templates);
        parts.scene->EndCreationBatch();
        Frame();
        board = parts.board;
        round = parts.round;
        ui = parts.ui;
        player = parts.player;
    }

    void Frame(float dt = kDt, engine::Vec2 screen = testsupport::kPortraitScreen) {
        testsupport::UiFrame(*parts.scene, dt, {}, screen);
    }
    void Frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    void RunFor(float seconds) { Frames(testsupport::FramesIn(seconds)); }
    bool Click(const std::string& name) { return testsupport::ClickNamed(*parts.scene, name); }
    void PressEscape() {
        engine::PlatformEvent key{engine::PlatformEvent::Type::Key, {}, engine::Key::Escape, {}};
        testsupport::UiFrame(*parts.scene, kDt, {key});
    }

    // The round starts as the player starts it: through the start button.
    void StartRound() { ASSERT_TRUE(Click("startButton")); }

    // What the answer check does when it accepts the word.
    void AcceptWord() {
        round->isLevelCompleted = true;
        round->isEndingLevel = true;
    }

    // Completes the running round with exactly `secondsLeft` on the clock.
    void CompleteWith(float secondsLeft) {
        round->roundTime = secondsLeft;
        AcceptWord();
        Frame();
    }

    bool Shown(const std::string& name) const {
        const engine::SceneObject* o = parts.scene->FindIncludingInactive(name);
        return o && o->activeInHierarchy();
    }
    int ShownPanels(const std::vector<std::string>& names) const {
        int n = 0;
        for (const auto& name : names) n += Shown(name);
        return n;
    }
    static int Count(const std::vector<std::string>& names, const std::string& name) {
        return int(std::count(names.begin(), names.end(), name));
    }
    // A rewarded video is loaded and waiting, as the ad layer reports it.
    static void RewardedReady(bool ready) {
        AdSettings s;
        s.loadDelaySeconds = 0.f;
        s.rewardedVideoAvailable = ready;
        AdMediation::Initialize(s);
        AdMediation::Poll();
    }

    GemTemplates templates;
    GameParts parts;
    Board* board = nullptr;
    RoundManager* round = nullptr;
    UIManager* ui = nullptr;
    PlayerManager* player = nullptr;
};

} // namespace roundflow
