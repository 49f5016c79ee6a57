/*
 * Puts text questions to a StateProbe and checks its JSON answers about a small scene. The fixture
 * builds a headless Engine, a ScenarioRunner on it and a StateProbe on that, then asks through
 * Ask. Screen positions are compared with what ControlCentre and the camera compute for the same
 * scene. Other tests cover malformed questions, the dump's log lines and which probe is current.
 */
#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/script/ScenarioRunner.h"
#include "engine/script/StateProbe.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"

using namespace engine;
using nlohmann::json;

namespace {

// A screen with a camera, a shown and a hidden button, and a moved, scaled world object.
class StateProbeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        // Comes before the engine is made, so whatever it reads or writes through Prefs stays in
        // memory.
        Prefs::Use(CreateMemoryStore());
        engine = std::make_unique<Engine>(CreateHeadlessPlatform(540, 960));
        // The lambda is the scene's builder; the scene is loaded by LoadSceneNow below.
        engine->RegisterScene("S", [](Scene& s) {
            s.Create("Main Camera")->AddComponent<Camera>();
            SceneObject* board = s.Create("Board");
            board->localPosition = {-2.f, -1.f};
            board->localScale = {0.5f, 0.5f};
            SceneObject* canvas = AddCanvas(s, "Canvas");
            AddButton(canvas, "okButton", Place::Center({300.f, 120.f}, {0.f, -400.f}), "OK");
            AddButton(canvas, "hiddenButton", Place::Center({300.f, 120.f}), "Hidden")->object().SetActive(false);
        });
        engine->LoadSceneNow("S");
        engine->Frame(1.f / 60);
        runner = std::make_unique<ScenarioRunner>(*engine);
        probe = std::make_unique<StateProbe>(*runner);
    }
    void TearDown() override {
        // Prefs and the log's echo are shared by the whole process, so both are put back for the
        // tests that follow.
        Prefs::Use(nullptr);
        Log::SetEcho(true);
    }
    // Parsing throws on malformed text, so each question also checks that the answer is valid
    // JSON.
    json Ask(const std::string& question) { return json::parse(probe->Answer(question)); }

    // Each of these is built on the one above it. Members are destroyed in reverse order, so the
    // probe goes first and the engine last; keep this order.
    std::unique_ptr<Engine> engine;
    std::unique_ptr<ScenarioRunner> runner;
    std::unique_ptr<StateProbe> probe;
};

}  // namespace

TEST_F(StateProbeFixture, SaysWhereThingsAreOnTheScreen) {
    EXPECT_EQ(Ask("screen"), (json{{"width", 540.0}, {"height", 960.0}}));

    const auto centre = ControlCentre(*engine->scene(), "okButton");
    ASSERT_TRUE(centre.has_value());
    EXPECT_EQ(Ask("where okButton"), (json{{"x", centre->x}, {"y", centre->y}}));
    // What a player cannot see has no place.
    EXPECT_TRUE(Ask("where hiddenButton").is_null());
    // An unknown name gives null, like a hidden one; the error object is for questions that cannot
    // be understood.
    EXPECT_TRUE(Ask("where noSuchThing").is_null());

    // A point in the object's own space: (2, 4) of a board at (-2, -1) scaled by half is the
    // world's (-1, 1).
    const Vec2 expected = Camera::main()->WorldToScreen({-1.f, 1.f});
    EXPECT_EQ(Ask("point Board 2 4"), (json{{"x", expected.x}, {"y", expected.y}}));
    EXPECT_TRUE(Ask("point NoBoard 0 0").is_null());
}

TEST_F(StateProbeFixture, BadQuestionsGetAnErrorNotACrash) {
    // In turn: no question, missing coordinates, a coordinate that is no number, one that is "nan"
    // and so gives no usable point, and an unknown command.
    for (const char* question : {"", "point Board", "point Board x 1", "point Board 1 nan", "fly to the moon"}) {
        SCOPED_TRACE(question);
        const json answer = Ask(question);
        ASSERT_TRUE(answer.is_object());
        EXPECT_TRUE(answer.contains("error"));
    }
}

// The dump is a script's: its log lines come once, as after a `dump` line.
TEST_F(StateProbeFixture, DumpTakesTheLogAsADumpLineDoes) {
    Log::Info("first words");
    json dump = Ask("dump");
    EXPECT_EQ(dump["scene"], "S");
    ASSERT_TRUE(dump["log"].is_array());
    // Searches the whole array because other lines may have been logged during setup; an Info line
    // appears as its bare text.
    EXPECT_NE(std::find(dump["log"].begin(), dump["log"].end(), "first words"), dump["log"].end());
    EXPECT_TRUE(Ask("dump")["log"].empty());
}

TEST_F(StateProbeFixture, TheLastMadeAnswersUntilItGoes) {
    EXPECT_EQ(StateProbe::Current(), probe.get());
    {
        StateProbe inner(*runner);
        EXPECT_EQ(StateProbe::Current(), &inner);
    }
    // When the inner probe goes, the one made before it answers again; after that one is reset
    // too, there is none.
    EXPECT_EQ(StateProbe::Current(), probe.get());
    probe.reset();
    EXPECT_EQ(StateProbe::Current(), nullptr);
}
