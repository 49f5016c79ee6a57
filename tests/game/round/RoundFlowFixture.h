#pragma once
// The game scene as the game builds it (its one wiring function), on a world of plain levels
// whose round times the test chooses.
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
#include "engine/store/KeyValueStore.h"
#include "game/ads/AdMediation.h"
#include "game/ads/MyAdsManager.h"
#include "game/board/Board.h"
#include "game/data/UiText.h"
#include "game/hud/UIManager.h"
#include "game/menus/LoadingScreen.h"
#include "game/pieces/PlayerManager.h"
#include "game/round/RoundManager.h"
#include "game/scenes/GameScene.h"
#include "tests/support/RoundManagerTestAccess.h"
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

// The parts of one built scene: the game scene's own wiring, and the scene that holds them.
struct GameParts : GameSceneParts {
    std::unique_ptr<engine::Scene> scene;
};

// Public, so that the case tables' lambdas can drive it too.
class RoundFlowTest : public ::testing::Test {
public:
    void SetUp() override {
        testsupport::ResetClock();
        engine::Random::Seed(7);
        engine::Prefs::Use(engine::CreateMemoryStore());
        // A player past the first-level guide: these are about the round, not the guide.
        engine::Prefs::SetInt("GuideDone", 1);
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
        auto scene = std::make_unique<engine::Scene>("Game");
        static_cast<GameSceneParts&>(parts) = BuildGameScene(*scene, WorldOf(std::move(roundTimes)));
        parts.scene = std::move(scene);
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
    void AcceptWord() { round->WordAccepted(); }

    // Completes the running round with exactly `secondsLeft` on the clock.
    void CompleteWith(float secondsLeft) {
        RoundManagerTestAccess::SetTimeLeft(*round, secondsLeft);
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

    GameParts parts;
    Board* board = nullptr;
    RoundManager* round = nullptr;
    UIManager* ui = nullptr;
    PlayerManager* player = nullptr;
};

}  // namespace roundflow
