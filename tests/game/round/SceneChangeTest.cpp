// Leaving the game scene: next level, replay and the main menu, each through the loading
// overlay, played on the engine's own frame loop.
#include <memory>
#include <optional>
#include <string>

#include "engine/app/Engine.h"
#include "engine/core/Resources.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UiSystem.h"
#include "tests/game/round/RoundFlowFixture.h"

namespace roundflow {
namespace {

class SceneChange : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::Use(engine::CreateMemoryStore());
        engine::Prefs::SetInt("GuideDone", 1);                // a player past the first-level guide
        engine::Resources::SetRoot(LEXIDROP_DEFAULT_ASSETS);  // the HUD's texts come from the tables
        uitext::Reload();
        engine::Log::SetEcho(false);
        AdMediation::Reset();
        eng = std::make_unique<engine::Engine>(engine::CreateHeadlessPlatform(540, 960));
        eng->RegisterScene("Game", [this](engine::Scene& s) {
            parts = BuildGameScene(s, WorldOf({60.f, 60.f, 60.f}));
        });
        eng->RegisterScene("Main", [](engine::Scene& s) { s.Create("mainMenu"); });
    }
    void TearDown() override {
        eng.reset();
        engine::Time::timeScale = 1.f;
        engine::Log::SetEcho(true);
    }

    void Open(int level) {
        engine::Prefs::SetInt("currentLevel", level);
        ASSERT_TRUE(eng->LoadSceneNow("Game"));
        eng->Frame(kDt);
    }
    engine::Scene& scene() { return *eng->scene(); }
    void Click(const std::string& name) {
        std::optional<engine::Vec2> at = engine::ControlCentre(scene(), name);
        ASSERT_TRUE(at) << name << " is not on screen";
        using T = engine::PlatformEvent::Type;
        eng->Inject({T::PointerDown, *at, engine::Key::None, {}});
        eng->Frame(kDt);
        eng->Inject({T::PointerUp, *at, engine::Key::None, {}});
        eng->Frame(kDt);
    }
    void Complete() {
        Click("startButton");
        parts.round->WordAccepted();
        eng->Frame(kDt);
    }
    void TimeOut() {
        Click("startButton");
        RoundManagerTestAccess::SetTimeLeft(*parts.round, 0.5f * kDt);
        eng->Frame(kDt);
    }
    // Frames until the scene is replaced (at most a second), noting the bar on the way.
    void FinishLoad() {
        const engine::Scene* before = eng->scene();
        for (int i = 0; i < 60 && eng->scene() == before; ++i) {
            if (parts.loading && parts.loading->loadingScreen->activeSelf()) {
                overlaySeen = true;
                const float fill = parts.loading->loadingBarFill->fillAmount;
                EXPECT_GE(fill, lastFill);
                lastFill = fill;
            }
            eng->Frame(kDt);
        }
        eng->Frame(kDt);  // the new scene's first activations
    }

    std::unique_ptr<engine::Engine> eng;
    GameSceneParts parts;
    bool overlaySeen = false;
    float lastFill = 0.f;
};

TEST_F(SceneChange, NextLevelSavesTheNextIndexAndLoadsItBehindTheOverlay) {
    Open(0);
    Complete();
    Click("completedNextButton");
    EXPECT_EQ(engine::Prefs::GetInt("currentLevel"), 1);
    EXPECT_TRUE(parts.loading->loading());
    FinishLoad();
    EXPECT_TRUE(overlaySeen);
    EXPECT_GT(lastFill, 0.f);
    EXPECT_EQ(scene().name(), "Game");
    EXPECT_EQ(parts.board->level, 1);
    EXPECT_EQ(parts.ui->widgets.levelTextStart->text, "Level 2");
}

TEST_F(SceneChange, ReplayPlaysTheSameLevelAgain) {
    Open(1);
    TimeOut();
    Click("roundOverReplyButton");
    FinishLoad();
    EXPECT_TRUE(overlaySeen);
    EXPECT_EQ(scene().name(), "Game");
    EXPECT_EQ(engine::Prefs::GetInt("currentLevel"), 1);
    EXPECT_EQ(parts.board->level, 1);
}

TEST_F(SceneChange, EveryWayHomeLoadsTheMainMenu) {
    for (const char* way : {"completedReplyButton", "roundOverMainButton", "pauseHomeButton"}) {
        SCOPED_TRACE(way);
        Open(0);
        const std::string w = way;
        if (w == "completedReplyButton") Complete();
        if (w == "roundOverMainButton") TimeOut();
        if (w == "pauseHomeButton") {
            Click("startButton");
            Click("pauseButton");
        }
        Click(way);
        overlaySeen = false;
        lastFill = 0.f;
        FinishLoad();
        EXPECT_TRUE(overlaySeen);
        EXPECT_EQ(scene().name(), "Main");
        EXPECT_EQ(engine::Prefs::GetInt("currentLevel"), 0);
    }
    // Home from the pause panel used to hand the stopped clock to every later scene.
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.f);
}

// The back key while the overlay is up used to open the pause in the scene being left, and
// the next level started frozen. The overlay is the top screen now: the key does nothing.
TEST_F(SceneChange, TheBackKeyDoesNothingWhileASceneLoads) {
    Open(0);
    Complete();
    Click("completedNextButton");
    ASSERT_TRUE(parts.loading->loading());
    eng->Inject({engine::PlatformEvent::Type::Key, {}, engine::Key::Escape, {}});
    eng->Frame(kDt);
    EXPECT_FALSE(parts.ui->paused());
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.f);
    FinishLoad();
    ASSERT_EQ(parts.board->level, 1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.f);
    Click("startButton");
    for (int i = 0; i < 60; ++i) eng->Frame(kDt);
    EXPECT_LT(parts.round->roundTime, 59.5f) << "the next level's clock does not run";
}

// The exit asks first: "stay" keeps the game, "quit" ends it.
TEST_F(SceneChange, ExitQuitsTheGameOnceConfirmed) {
    Open(0);
    Click("startButton");
    Click("pauseButton");
    Click("pauseExitButton");
    EXPECT_FALSE(eng->quitRequested());
    Click("confirmNoButton");
    EXPECT_FALSE(eng->quitRequested());
    Click("pauseExitButton");
    Click("confirmYesButton");
    EXPECT_TRUE(eng->quitRequested());
}

TEST_F(SceneChange, UnknownSceneGivesTheScreenBack) {
    Open(0);
    parts.loading->GotoScene("Nowhere");
    eng->Frame(kDt);
    EXPECT_FALSE(parts.loading->loadingScreen->activeSelf());
    EXPECT_FALSE(parts.loading->loading());
    EXPECT_EQ(scene().name(), "Game");
}

TEST(LoadingBar, FillFollowsProgressUpToNinetyPercent) {
    struct Case {
        float progress, fill;
    };
    for (const Case& c : {Case{0.f, 0.f}, Case{0.45f, 0.5f}, Case{0.9f, 1.f}, Case{1.f, 1.f}, Case{-0.2f, 0.f}})
        EXPECT_FLOAT_EQ(LoadingScreen::BarFill(c.progress), c.fill) << c.progress;
}

}  // namespace
}  // namespace roundflow
