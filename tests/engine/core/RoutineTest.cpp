/*
 * Drives coroutine routines through whole engine frames and checks when they resume, freeze and
 * stop. Test components append to a log or set a flag, and the tests count the frames until those
 * effects appear. Waits follow scaled time, so the fixture resets the static clock before each
 * test. The stopping cases cover a destroyed owner, a hidden owner and a routine that stops
 * itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/app/FrameStep.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
// The engine's own frame step: the clock, then the per-frame phases.
void Frame(Scene& s, float dt = 1.f / 60.f) { StepFrame(s, dt); }

struct Counter : Component {
    // Must be set before Steps is started, because Steps writes through it without a null check.
    std::vector<std::string>* log = nullptr;
    int steps = 0;
    Routine Steps(float wait) {
        log->push_back("begin");
        co_await WaitForSeconds{wait};
        log->push_back("after wait");
        co_await NextFrame{};
        log->push_back("after frame");
    }
};

// Placed as a local in a coroutine, it reveals when the coroutine's frame is destroyed. The flag
// must outlive that routine.
struct Sentinel {
    bool* flag;
    ~Sentinel() { *flag = true; }
};

struct Owner : Component {
    Routine Forever(bool* destroyedLocal) {
        Sentinel s{destroyedLocal};
        // The loop never ends by itself, so the sentinel goes away only when the suspended routine
        // is destroyed from outside.
        for (;;) co_await WaitForSeconds{1.f};
    }
    Routine Child(std::vector<std::string>* log) {
        co_await WaitForSeconds{0.5f};
        log->push_back("child done");
    }
    Routine Parent(std::vector<std::string>* log) {
        log->push_back("parent start");
        co_await Child(log);
        log->push_back("parent after child");
    }
};

class RoutineFixture : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    Scene scene{"Test"};
};

// Returns the number of frames run until the log holds the given number of entries, or 0 if it
// already does. The limit keeps a routine that never resumes from hanging the test.
int FramesUntil(Scene& s, const std::vector<std::string>& log, size_t size, int limit = 1000) {
    int n = 0;
    while (log.size() < size && n < limit) {
        Frame(s);
        ++n;
    }
    return n;
}
}  // namespace

TEST_F(RoutineFixture, RunsAtOnceUpToTheFirstWaitThenWaitsScaledSeconds) {
    auto* c = scene.Create("o")->AddComponent<Counter>();
    std::vector<std::string> log;
    c->log = &log;
    c->StartRoutine(c->Steps(0.5f));
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    EXPECT_EQ(FramesUntil(scene, log, 2), 30);  // 0.5 s at 60 fps
    EXPECT_EQ(FramesUntil(scene, log, 3), 1);
    EXPECT_EQ(c->RunningRoutineCount(), 0u);
}

TEST_F(RoutineFixture, FreezesWhileTimeScaleIsZeroAndResumesAfter) {
    auto* c = scene.Create("o")->AddComponent<Counter>();
    std::vector<std::string> log;
    c->log = &log;
    c->StartRoutine(c->Steps(0.5f));
    for (int i = 0; i < 15; ++i) Frame(scene);
    Time::timeScale = 0.f;
    for (int i = 0; i < 600; ++i) Frame(scene);
    EXPECT_EQ(log.size(), 1u);
    Time::timeScale = 1.f;
    // The 15 frames before the freeze used up 0.25 s of the 0.5 s wait. The 600 frozen frames add
    // nothing, so 15 remain.
    EXPECT_EQ(FramesUntil(scene, log, 2), 15);
}

TEST_F(RoutineFixture, StopsWithItsOwnerAndRunsItsLocalsDestructors) {
    auto* obj = scene.Create("o");
    auto* c = obj->AddComponent<Owner>();
    bool localGone = false;
    c->StartRoutine(c->Forever(&localGone));
    Frame(scene);
    EXPECT_FALSE(localGone);
    scene.Destroy(obj);
    // Destruction is deferred, so a frame has to pass before the routine's locals are gone.
    Frame(scene);
    EXPECT_TRUE(localGone);
}

TEST_F(RoutineFixture, HidingTheOwnerStopsItsRoutines) {
    auto* obj = scene.Create("o");
    auto* c = obj->AddComponent<Owner>();
    bool localGone = false;
    c->StartRoutine(c->Forever(&localGone));
    obj->SetActive(false);
    Frame(scene);
    EXPECT_TRUE(localGone);
}

TEST_F(RoutineFixture, AwaitingARoutineRunsItInPlace) {
    auto* c = scene.Create("o")->AddComponent<Owner>();
    std::vector<std::string> log;
    c->StartRoutine(c->Parent(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent start"}));
    // The child's 0.5 s takes 30 frames, and the parent resumes in the same frame the child
    // finishes, with no extra frame for the hand-over.
    EXPECT_EQ(FramesUntil(scene, log, 3), 30);
    EXPECT_EQ(log[1], "child done");
    EXPECT_EQ(log[2], "parent after child");
}

TEST_F(RoutineFixture, StoppingFromInsideTheRoutineIsSafe) {
    struct SelfStopper : Component {
        int resumed = 0;
        Routine Body() {
            co_await NextFrame{};
            ++resumed;
            // The body is still executing here, so it carries on to the next await. It is never
            // resumed from there, which leaves the count at 1.
            StopAllRoutines();
            co_await NextFrame{};
            ++resumed;
        }
    };
    auto* c = scene.Create("o")->AddComponent<SelfStopper>();
    c->StartRoutine(c->Body());
    for (int i = 0; i < 5; ++i) Frame(scene);
    EXPECT_EQ(c->resumed, 1);
    EXPECT_EQ(c->RunningRoutineCount(), 0u);
}

TEST_F(RoutineFixture, RepeatingCallFollowsScaledTime) {
    auto* c = scene.Create("o")->AddComponent<Owner>();
    int calls = 0;
    c->InvokeRepeating([&] { ++calls; }, 35.f, 80.f);
    // Runs 2099 frames, one short of the 35 s first delay; the next frame triggers the call. Later
    // calls are 80 s apart, or 4800 frames, and the 6000 frozen frames in between do not count.
    for (int i = 0; i < 35 * 60 - 1; ++i) Frame(scene);
    EXPECT_EQ(calls, 0);
    Frame(scene);
    EXPECT_EQ(calls, 1);
    Time::timeScale = 0.f;
    for (int i = 0; i < 100 * 60; ++i) Frame(scene);
    EXPECT_EQ(calls, 1);
    Time::timeScale = 1.f;
    for (int i = 0; i < 80 * 60; ++i) Frame(scene);
    EXPECT_EQ(calls, 2);
}
