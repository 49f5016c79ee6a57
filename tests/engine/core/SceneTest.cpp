/*
 * Pins down the lifecycle of scene objects by the order in which component callbacks arrive.
 * Recorder components append tagged entries to one shared journal, and the tests compare it with
 * an expected sequence after creating, showing, hiding or destroying objects. Frames run with zero
 * elapsed time, so only the phases matter. Other cases cover template copies, lookups of hidden or
 * doomed objects, and parent-child transforms.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/FrameStep.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
// Shared by all recorders. It is cleared before each test because a scene going out of scope at
// the end of a test still writes its teardown entries here.
std::vector<std::string> journal;

struct Recorder : Component {
    std::string tag;
    explicit Recorder(std::string t) : tag(std::move(t)) {}
    void Awake() override { journal.push_back(tag + ".Awake"); }
    void OnEnable() override { journal.push_back(tag + ".OnEnable"); }
    void Start() override { journal.push_back(tag + ".Start"); }
    void Update() override { journal.push_back(tag + ".Update"); }
    void OnDisable() override { journal.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(tag + ".OnDestroy"); }
};

// Looks its partner up in its creation step, which only works if the partner exists already.
struct Finder : Component {
    bool found = false;
    void Awake() override { found = scene().FindObjectOfType<Recorder>() != nullptr; }
};

// The engine's own frame step; no time passes.
void Frame(Scene& s) { StepFrame(s, 0.f); }

class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        Time::Reset();
    }
};
}  // namespace

TEST_F(SceneFixture, EveryCreationStepOfASceneRunsBeforeAnyFirstActivation) {
    Scene s("Test");
    // Holds back the creation steps until EndCreationBatch. Without it the finder's Awake could
    // run before any Recorder exists.
    s.BeginCreationBatch();
    auto* finderObj = s.Create("finder");
    auto* finder = finderObj->AddComponent<Finder>();
    s.Create("a")->AddComponent<Recorder>("a");
    s.Create("b")->AddComponent<Recorder>("b");
    s.EndCreationBatch();
    EXPECT_TRUE(finder->found);  // created earlier, yet saw the later object
    Frame(s);
    // The order goes phase by phase across all objects, not object by object: both Awake calls,
    // then both OnEnable calls, and so on.
    std::vector<std::string> expected{"a.Awake", "b.Awake", "a.OnEnable", "b.OnEnable",
                                      "a.Start", "b.Start", "a.Update",   "b.Update"};
    EXPECT_EQ(journal, expected);
}

TEST_F(SceneFixture, TemplateCopiesAreIndependent) {
    Scene s("Test");
    // The builder runs for each Instantiate call and makes new components and children, so
    // changing the tag on one copy leaves the other alone.
    Template tmpl{"Gem", [](SceneObject& o) {
                      o.AddComponent<Recorder>("gem");
                      o.scene().Create("child", &o);
                  }};
    auto* one = s.Instantiate(tmpl, Vec2{1, 2});
    auto* two = s.Instantiate(tmpl, Vec2{3, 4});
    EXPECT_NE(one->GetComponent<Recorder>(), two->GetComponent<Recorder>());
    EXPECT_EQ(one->position(), (Vec2{1, 2}));
    EXPECT_EQ(two->position(), (Vec2{3, 4}));
    EXPECT_EQ(one->children().size(), 1u);
    one->GetComponent<Recorder>()->tag = "changed";
    EXPECT_EQ(two->GetComponent<Recorder>()->tag, "gem");
}

TEST_F(SceneFixture, DestroyIsDeferredToTheEndOfTheFrameAndTakesChildren) {
    Scene s("Test");
    auto* parent = s.Create("parent");
    parent->AddComponent<Recorder>("p");
    auto* child = s.Create("child", parent);
    child->AddComponent<Recorder>("c");
    Frame(s);
    // Drops the startup entries so that the comparison below sees teardown only.
    journal.clear();
    s.Destroy(parent);
    EXPECT_EQ(s.Find("child"), nullptr);  // lookups stop seeing it at once
    EXPECT_TRUE(journal.empty());         // but nothing is torn down mid-frame
    s.FlushDestroys();
    // The parent is disabled and destroyed completely before its child's steps begin.
    std::vector<std::string> expected{"p.OnDisable", "p.OnDestroy", "c.OnDisable", "c.OnDestroy"};
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(s.LiveObjectCount(), 0u);
}

TEST_F(SceneFixture, HidingAndShowingRunsActivationStepsOnTheSubtree) {
    Scene s("Test");
    auto* panel = s.Create("panel");
    auto* button = s.Create("button", panel);
    button->AddComponent<Recorder>("b");
    Frame(s);
    journal.clear();
    panel->SetActive(false);
    EXPECT_FALSE(button->activeInHierarchy());
    EXPECT_EQ(s.Find("button"), nullptr);
    EXPECT_NE(s.FindIncludingInactive("button"), nullptr);
    Frame(s);  // no Update while hidden
    panel->SetActive(true);
    // OnEnable arrives straight from SetActive, without waiting for a frame. The frame run while
    // hidden must leave no b.Update between the two entries.
    std::vector<std::string> expected{"b.OnDisable", "b.OnEnable"};
    EXPECT_EQ(journal, expected);
}

TEST_F(SceneFixture, ObjectCreatedHiddenStartsOnlyWhenShown) {
    Scene s("Test");
    auto* o = s.Create("late");
    // Hidden before the component is added, so Awake still runs but OnEnable, Start and Update
    // wait until the object is shown.
    o->SetActive(false);
    o->AddComponent<Recorder>("l");
    Frame(s);
    EXPECT_EQ(journal, (std::vector<std::string>{"l.Awake"}));
    o->SetActive(true);
    Frame(s);
    EXPECT_EQ(journal, (std::vector<std::string>{"l.Awake", "l.OnEnable", "l.Start", "l.Update"}));
}

TEST_F(SceneFixture, ChildTransformFollowsParent) {
    Scene s("Test");
    auto* board = s.Create("board");
    board->localPosition = {10, 0};
    board->localScale = {2, 2};
    auto* gem = s.Create("gem", board);
    gem->localPosition = {1, 1};
    // Scale applies before the parent's offset: 10 + 2 * 1 = 12 and 0 + 2 * 1 = 2.
    EXPECT_EQ(gem->position(), (Vec2{12, 2}));
    // Setting a world position goes back through the parent: (14 - 10) / 2 = 2 and (4 - 0) / 2 =
    // 2.
    gem->SetPosition({14, 4});
    EXPECT_EQ(gem->localPosition, (Vec2{2, 2}));
}

TEST_F(SceneFixture, SceneEndRunsEveryDestructionStep) {
    {
        // The inner scope ends the scene before the journal is checked. No Destroy call is made,
        // so the entries come from the scene's own destructor.
        Scene s("Test");
        s.Create("a")->AddComponent<Recorder>("a");
        Frame(s);
        journal.clear();
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
}
