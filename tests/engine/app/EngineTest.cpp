#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Collider.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {
struct Marker : Component {
    std::vector<std::string>* journal = nullptr;
    std::string tag;
    void Start() override { journal->push_back(tag + " start"); }
    void OnDestroy() override { journal->push_back(tag + " destroyed"); }
};

struct PressCounter : Component {
    int presses = 0;
    void OnPointerDown(const PointerEvent&) override { ++presses; }
};

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        engine = std::make_unique<Engine>(CreateHeadlessPlatform(540, 960));
        for (std::string name : {"A", "B"}) {
            engine->RegisterScene(name, [this, name](Scene& s) {
                auto* m = s.Create(name + " root")->AddComponent<Marker>();
                m->journal = &journal;
                m->tag = name;
            });
        }
    }
    void TearDown() override { Log::SetEcho(true); }
    std::vector<std::string> journal;
    std::unique_ptr<Engine> engine;
};
}  // namespace

TEST_F(EngineFixture, BackgroundLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    engine->LoadSceneNow("A");
    engine->Frame(1.f / 60);
    auto op = engine->LoadSceneAsync("B");
    op->allowSceneActivation = false;
    float last = -1.f;
    for (int i = 0; i < 10; ++i) {
        engine->Frame(1.f / 60);
        EXPECT_GE(op->progress, last);  // never goes back
        last = op->progress;
    }
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(engine->scene()->name(), "A");
    op->allowSceneActivation = true;
    engine->Frame(1.f / 60);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.f);
    EXPECT_EQ(engine->scene()->name(), "B");
    // The old scene ended at the frame boundary; the new one starts on its first frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"A start", "A destroyed"}));
    engine->Frame(1.f / 60);
    EXPECT_EQ(journal.back(), "B start");
}

TEST_F(EngineFixture, UnknownSceneIsLoggedAndChangesNothing) {
    engine->LoadSceneNow("A");
    Log::TakeRecent();
    auto op = engine->LoadSceneAsync("Nowhere");
    EXPECT_TRUE(op->failed);
    EXPECT_TRUE(op->isDone);
    for (int i = 0; i < 5; ++i) engine->Frame(1.f / 60);
    EXPECT_EQ(engine->scene()->name(), "A");
    auto lines = Log::TakeRecent();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().level, LogLevel::Error);
    EXPECT_NE(lines.front().text.find("Nowhere"), std::string::npos);
    EXPECT_FALSE(engine->LoadSceneNow("Nowhere"));
    EXPECT_EQ(engine->scene()->name(), "A");
}

TEST_F(EngineFixture, PressGoesToTheTopmostWorldColliderThroughTheCamera) {
    PressCounter* low = nullptr;
    PressCounter* high = nullptr;
    engine->RegisterScene("World", [&](Scene& s) {
        auto* cam = s.Create("Main Camera")->AddComponent<Camera>();
        cam->orthographicSize = 5.f;
        auto* a = s.Create("low");
        a->localPosition = {1, 1};
        a->AddComponent<BoxCollider>(Vec2{1, 1}, 0);
        low = a->AddComponent<PressCounter>();
        auto* b = s.Create("high");
        b->localPosition = {1, 1};
        b->AddComponent<BoxCollider>(Vec2{1, 1}, 5);
        high = b->AddComponent<PressCounter>();
    });
    engine->LoadSceneNow("World");
    engine->Frame(1.f / 60);
    Vec2 px = Camera::main()->WorldToScreen({1.2f, 0.9f});
    engine->Inject({PlatformEvent::Type::PointerDown, px});
    engine->Frame(1.f / 60);
    EXPECT_EQ(high->presses, 1);
    EXPECT_EQ(low->presses, 0);
    // Away from both boxes nobody hears it.
    engine->Inject({PlatformEvent::Type::PointerDown, Camera::main()->WorldToScreen({3.f, 3.f})});
    engine->Frame(1.f / 60);
    EXPECT_EQ(high->presses, 1);
}

TEST_F(EngineFixture, ScaledTimeStopsAtTimeScaleZeroWhileUnscaledGoesOn) {
    engine->LoadSceneNow("A");
    Time::timeScale = 0.f;
    double scaled = Time::time, unscaled = Time::unscaledTime;
    for (int i = 0; i < 60; ++i) engine->Frame(1.f / 60);
    EXPECT_DOUBLE_EQ(Time::time, scaled);
    EXPECT_NEAR(Time::unscaledTime - unscaled, 1.0, 1e-6);
    Time::timeScale = 1.f;
}

// A scene left while the clock was stopped (a pause, a card) must not start the next one frozen.
TEST_F(EngineFixture, EverySceneStartsAtNormalSpeed) {
    engine->LoadSceneNow("A");
    Time::timeScale = 0.f;
    auto op = engine->LoadSceneAsync("B");
    for (int i = 0; i < 5 && !op->isDone; ++i) engine->Frame(1.f / 60);
    ASSERT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.f);
    Time::timeScale = 0.f;
    engine->LoadSceneNow("A");
    EXPECT_FLOAT_EQ(Time::timeScale, 1.f);
}
