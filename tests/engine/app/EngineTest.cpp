/*
 * Drives the engine frame by frame on a headless platform and checks scene loading, press routing,
 * the clocks and how often a frame is drawn. The fixture registers two small scenes whose markers
 * write their start and end into a shared journal, so a test can read the order of events. The
 * drawing tests use a platform that reports whether the screen changed, and the last one steps an
 * Animator without any engine. Time and the log are global, so tests that alter them put them
 * back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/ChangeDue.h"
#include "engine/core/Collider.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {
// Writes its start and end into the test's journal. The pointer is not checked, so the scene
// builder must set journal right after AddComponent, before the first frame calls Start.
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

// The journal is declared before the engine on purpose of order: members are destroyed in reverse,
// so a marker that ends together with the engine still has a live journal to write to.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        engine = std::make_unique<Engine>(CreateHeadlessPlatform(540, 960));
        for (std::string name : {"A", "B"}) {
            // The builder runs later, when the scene is loaded, so it takes its own copy of the
            // loop's name; a reference would dangle by then.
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
    // Below any real progress, so the first comparison in the loop passes.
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
    // A single frame after the permission is enough to finish the load and swap the scenes.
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
    // Empties the log, so the first line taken below comes from the failed load and not from
    // setting up.
    Log::TakeRecent();
    auto op = engine->LoadSceneAsync("Nowhere");
    EXPECT_TRUE(op->failed);
    EXPECT_TRUE(op->isDone);
    // The failed operation is already done when it is returned; these frames show that no scene
    // switch follows later.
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
        // Both boxes cover the same spot and differ in the last argument, 0 here and 5 for the
        // other; the box with 5 must get the press.
        a->AddComponent<BoxCollider>(Vec2{1, 1}, 0);
        low = a->AddComponent<PressCounter>();
        auto* b = s.Create("high");
        b->localPosition = {1, 1};
        b->AddComponent<BoxCollider>(Vec2{1, 1}, 5);
        high = b->AddComponent<PressCounter>();
    });
    engine->LoadSceneNow("World");
    engine->Frame(1.f / 60);
    // Pointer events carry screen positions, so the world point goes through the camera first. It
    // lies 0.2 and 0.1 from the boxes' centre, inside both, while (3, 3) further down is 2 away on
    // each axis.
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
    // Sixty frames of 1/60 s add up to the one second expected of the unscaled clock.
    for (int i = 0; i < 60; ++i) engine->Frame(1.f / 60);
    EXPECT_DOUBLE_EQ(Time::time, scaled);
    EXPECT_NEAR(Time::unscaledTime - unscaled, 1.0, 1e-6);
    // The scale is global and would otherwise stay at zero for whatever runs next.
    Time::timeScale = 1.f;
}

// A scene left while the clock was stopped (a pause, a card) must not start the next one frozen.
TEST_F(EngineFixture, EverySceneStartsAtNormalSpeed) {
    engine->LoadSceneNow("A");
    Time::timeScale = 0.f;
    auto op = engine->LoadSceneAsync("B");
    // The load has to finish although scaled time stands still; the limit of five frames keeps a
    // stuck load from looping forever.
    for (int i = 0; i < 5 && !op->isDone; ++i) engine->Frame(1.f / 60);
    ASSERT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.f);
    Time::timeScale = 0.f;
    // The direct load must restore the speed too, and does so before any frame is run.
    engine->LoadSceneNow("A");
    EXPECT_FLOAT_EQ(Time::timeScale, 1.f);
}

namespace {
// A machine that shows frames and says which of them changed the screen.
class WatchedPlatform : public HeadlessPlatform {
public:
    bool shows = true;
    // What Present answers: the test sets it to play a moving or a still screen, and the engine
    // paces its drawing by it.
    bool changes = false;
    int presented = 0;
    bool showsFrames() const override { return shows; }
    bool Present(const DrawList&) override {
        ++presented;
        return changes;
    }
};
}  // namespace

TEST(EngineDrawing, AStillScreenIsLookedAtEveryThirdFrameThenRestsAndANoShowMachineNever) {
    Log::SetEcho(false);
    auto owned = std::make_unique<WatchedPlatform>();
    // The engine takes ownership, so this plain pointer is valid only while eng lives.
    WatchedPlatform* platform = owned.get();
    Engine eng(std::move(owned));
    eng.RegisterScene("S", [](Scene& s) { s.Create("cam")->AddComponent<Camera>(); });
    eng.LoadSceneNow("S");
    platform->changes = true;
    for (int i = 0; i < 5; ++i) eng.Frame(1.f / 60);
    EXPECT_EQ(platform->presented, 5) << "while things change, every frame is drawn";
    platform->changes = false;
    platform->presented = 0;
    for (int i = 0; i < 30; ++i) eng.Frame(1.f / 60);
    // Thirty frames at one look in three make 10; one more is allowed for where the count of three
    // happens to begin.
    EXPECT_LE(platform->presented, 11) << "a still screen is looked at every third frame";
    EXPECT_GE(platform->presented, 10);
    EXPECT_TRUE(eng.resting()) << "half a second still: the window's loop steps it slower";
    platform->presented = 0;
    for (int i = 0; i < 5; ++i) eng.Frame(1.f / 20);
    EXPECT_EQ(platform->presented, 5) << "a resting screen is looked at every frame";
    const int before = platform->presented;
    platform->PushEvent({PlatformEvent::Type::PointerMove, {10, 10}});
    eng.Frame(1.f / 60);
    EXPECT_EQ(platform->presented, before + 1) << "input is drawn at once";
    // Something posed 30 times a second: the frame after a change shows the next pose.
    int shown = 0;
    // Even frames change and odd ones do not, which gives 30 changes in 60 frames. A change counts
    // only if Present ran on that very frame, so looks that fell on the odd frames would leave the
    // count short.
    for (int i = 0; i < 60; ++i) {
        platform->changes = i % 2 == 0;
        const int was = platform->presented;
        eng.Frame(1.f / 60);
        if (platform->presented > was && platform->changes) ++shown;
    }
    EXPECT_EQ(shown, 30) << "every pose of a 30-a-second animation is shown";
    EXPECT_FALSE(eng.resting());
    platform->shows = false;
    platform->presented = 0;
    for (int i = 0; i < 30; ++i) eng.Frame(1.f / 60);
    EXPECT_EQ(platform->presented, 0) << "a machine that shows nothing gets no draw list";
    Log::SetEcho(true);
}

// Plays the engine's part by hand: each pass advances the clocks by 1/60 s and updates the
// animator, comparing the frames it announced through ChangeDue with the frames it posed on. At 20
// poses a second that is one pose in three frames.
TEST(EngineDrawing, AnAnimatorWithARateChangesItsPoseOnlyThatOften) {
    Scene scene("S");
    SceneObject* o = scene.Create("sparkle");
    auto* anim = o->AddComponent<Animator>();
    int poses = 0;
    float lastT = -1.f;
    AnimationState twinkle;
    twinkle.duration = 1.f;
    twinkle.loop = true;
    twinkle.apply = [&](SceneObject&, float t) {
        ++poses;
        lastT = t;
    };
    anim->AddState("twinkle", twinkle);
    anim->posesPerSecond = 20.f;
    anim->Play("twinkle");
    // Forgets any pose made while the state was being started, so the count covers just the 60
    // frames below.
    poses = 0;
    Time::Reset();
    int dueFrames = 0;
    for (int i = 0; i < 60; ++i) {
        Time::deltaTime = Time::unscaledDeltaTime = 1.f / 60;
        // The order matters: ask first whether the change announced earlier falls within this
        // frame, then clear it, and only then update, because Update announces the next one.
        // Clearing after Update would wipe that out.
        const bool due = ChangeDue::ReachedBy(1.0 / 60);
        ChangeDue::Clear();
        Time::unscaledTime += 1.0 / 60;
        Time::time += 1.0 / 60;
        const int was = poses;
        anim->Update();
        if (poses != was) {
            EXPECT_TRUE(due) << "pose on frame " << i << " was announced";
        }
        dueFrames += due;
    }
    EXPECT_EQ(poses, 20) << "a second at 60 frames shows 20 poses";
    // Each posing frame was found due in the loop, so equal totals mean the two sets of frames are
    // the same.
    EXPECT_EQ(dueFrames, 20) << "and announces no frame it does not pose on";
    EXPECT_NEAR(lastT, 0.f, 1e-4f) << "on its own steps, looping back to the start after one second";
}
