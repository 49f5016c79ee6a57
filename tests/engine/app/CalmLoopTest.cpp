// A calm screen (no input, nothing changing but what announced itself) is stepped only when
// something is due; stepped headless through the engine, on the headless platform's own clock.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/app/Engine.h"
#include "engine/core/ChangeDue.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/script/ScenarioRunner.h"

using namespace engine;

namespace {

// Something shown that changes on a schedule of its own, and says when.
struct Blinker : Component {
    double every = 0.05;
    double next = 0.05;
    int blinks = 0;
    void Update() override {
        while (Time::unscaledTime + 1e-9 >= next) {
            ++blinks;
            next += every;
        }
        ChangeDue::InRealSeconds(next - Time::unscaledTime);
    }
};

// A machine that shows frames and tells a change by the blinks (or a stray change the test
// makes), noting whether each blink reached the screen on the frame it happened.
class BlinkScreen : public HeadlessPlatform {
public:
    BlinkScreen() : HeadlessPlatform(540, 960) {}
    bool shows = true;
    const Blinker* blinker = nullptr;
    bool stray = false;
    int shownBlinks = 0;
    int presents = 0;
    bool showsFrames() const override { return shows; }
    bool Present(const DrawList&) override {
        ++presents;
        const int now = blinker ? blinker->blinks : 0;
        const bool changed = now != shownBlinks || stray;
        shownBlinks = now;
        stray = false;
        return changed;
    }
};

struct CalmFixture : ::testing::Test {
    BlinkScreen* screen = nullptr;
    std::unique_ptr<Engine> engine;
    Blinker* blinker = nullptr;
    void SetUp() override {
        Log::SetEcho(false);
        auto owned = std::make_unique<BlinkScreen>();
        screen = owned.get();
        engine = std::make_unique<Engine>(std::move(owned));
        engine->RegisterScene("S", [this](Scene& s) { blinker = s.Create("light")->AddComponent<Blinker>(); });
        engine->LoadSceneNow("S");
        screen->blinker = blinker;
    }
    void TearDown() override { Log::SetEcho(true); }
};

TEST_F(CalmFixture, AnnouncedChangesAloneMakeAScreenCalmAndTheWaitEndsAtTheNextOne) {
    for (int i = 0; i < 45; ++i) {
        engine->Frame(1.f / 60);
        EXPECT_LE(blinker->blinks - screen->shownBlinks, 1) << "at the full rate a blink shows a frame or two late";
    }
    ASSERT_TRUE(engine->calm());
    for (int i = 0; i < 9; ++i) {
        engine->Frame(1.f / 60);
        EXPECT_EQ(screen->shownBlinks, blinker->blinks) << "a calm screen is looked at every frame";
    }
    EXPECT_FALSE(engine->resting()) << "it changes twenty times a second";
    EXPECT_NEAR(engine->mayWaitFor(), blinker->next - Time::unscaledTime, 1e-9);
    EXPECT_GT(engine->mayWaitFor(), 0.0);

    // Frames of the length the wait allows (a hair over, as the window's loop wakes) show
    // every blink, each on its frame.
    for (int i = 0; i < 20; ++i) {
        const int before = blinker->blinks;
        engine->Frame(float(engine->mayWaitFor(0.002)));
        EXPECT_EQ(blinker->blinks, before + 1);
        EXPECT_EQ(screen->shownBlinks, blinker->blinks);
        EXPECT_TRUE(engine->calm());
    }

    struct Case {
        const char* what;
        bool stray;
        bool input;
    };
    for (const Case c : {Case{"a change nobody announced", true, false}, Case{"input", false, true}}) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < 40 && !engine->calm(); ++i) engine->Frame(1.f / 60);
        ASSERT_TRUE(engine->calm());
        screen->stray = c.stray;
        if (c.input) screen->PushEvent({PlatformEvent::Type::PointerMove, {10, 10}});
        engine->Frame(1.f / 60);
        EXPECT_FALSE(engine->calm());
        EXPECT_EQ(engine->mayWaitFor(), 0.0) << "back to the full rate at once";
    }
}

TEST_F(CalmFixture, NothingDueLeavesAStillScreenToTheRestingRateAndHeadlessNeverWaits) {
    blinker->SetEnabled(false);
    for (int i = 0; i < 40; ++i) engine->Frame(1.f / 60);
    ASSERT_TRUE(engine->resting());
    EXPECT_NEAR(engine->mayWaitFor(), 1.0 / 12.0, 1e-9);

    screen->shows = false;
    blinker->SetEnabled(true);
    blinker->next = Time::unscaledTime + blinker->every;
    const int before = blinker->blinks;
    for (int i = 0; i < 60; ++i) engine->Frame(1.f / 60);
    EXPECT_FALSE(engine->calm());
    EXPECT_EQ(engine->mayWaitFor(), 0.0);
    EXPECT_EQ(blinker->blinks - before, 20) << "headless, the scene steps as ever";
}

// A script played in a window folds a calm screen's frames; headless it steps every frame.
TEST_F(CalmFixture, AWaitInAWindowFoldsCalmFramesButEndsAtTheSameTimeWithEveryBlink) {
    struct Run {
        bool realtime;
        int64_t frames;
        double seconds;
        int blinks;
    };
    Run runs[2]{{false}, {true}};
    for (Run& run : runs) {
        SetUp();
        ScenarioRunner runner(*engine);
        runner.realtime = run.realtime;
        const int64_t frames = Time::frameCount;
        const double start = Time::unscaledTime, clock = screen->Now();
        ASSERT_EQ(runner.RunText("wait 3\n"), 0);
        run.frames = Time::frameCount - frames;
        run.seconds = Time::unscaledTime - start;
        run.blinks = blinker->blinks;
        EXPECT_EQ(screen->shownBlinks, blinker->blinks);
        if (run.realtime) {
            EXPECT_NEAR(screen->Now() - clock, 3.0, 0.02) << "paced to the machine's clock";
        }
    }
    EXPECT_EQ(runs[0].frames, 180);
    EXPECT_LT(runs[1].frames, 100) << "after half a second at the full rate, a frame a blink";
    EXPECT_NEAR(runs[1].seconds, runs[0].seconds, 1e-6);
    EXPECT_EQ(runs[1].blinks, runs[0].blinks);
}

}  // namespace
