// The flying letter: it aims at the slot where the player sees it, glides there, leans at a
// fixed tilt and is gone after 0.7 s.
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/words/WordMove.h"
#include "tests/game/words/WordSceneFixture.h"

namespace {

// Adds a main camera to the word scene, since the flight happens in world space while the slots
// are laid out in screen space.
class WordMoveTest : public WordSceneTest {
protected:
    void SetUp() override {
        WordSceneTest::SetUp();
        auto* camObj = scene->Create("Main Camera");
        // Away from the origin, so that a conversion which forgets the camera's position misses
        // the slot.
        camObj->localPosition = {2.f, 3.f};
        cam = camObj->AddComponent<engine::Camera>();
    }
    engine::Camera* cam = nullptr;
};

}  // namespace

TEST_F(WordMoveTest, FliesFromTheGemToTheSlotAsTheScreenShowsIt) {
    Build({"ELMA"});
    Frame();  // the slots are laid out
    engine::SceneObject* target = slot->slots()[2];
    const engine::Vec2 seen = cam->ScreenToWorld(target->GetComponent<engine::RectTransform>()->ScreenCenter());
    const engine::Vec2 aimed = WordMove::SlotWorldPosition(target);
    EXPECT_NEAR(aimed.x, seen.x, 1e-4f);
    EXPECT_NEAR(aimed.y, seen.y, 1e-4f);
    EXPECT_GT(aimed.y, 3.f) << "the slots sit above the middle of the view";

    engine::SceneObject* letter = scene->Instantiate(MakeWordMoveTemplate(nullptr), {1.f, 0.f});
    auto* move = letter->GetComponent<WordMove>();
    ASSERT_NE(move, nullptr);
    EXPECT_FLOAT_EQ(move->speed, 7.f);
    move->FlyTo(target);
    EXPECT_TRUE(move->canMove);

    Frame();
    EXPECT_FLOAT_EQ(letter->rotation, WordMove::kTilt);
    const float firstStep = engine::Vec2::Distance(letter->position(), {1.f, 0.f});
    // Speed acts as a share of the distance per second, not as units per second: at 7 and 1/60 s
    // the first frame covers about 11.7% of the way.
    EXPECT_NEAR(firstStep, engine::Vec2::Distance({1.f, 0.f}, aimed) * 7.f * testsupport::kFrame, 1e-3f);

    // With the frame above, this makes 40 of the 42 frames in 0.7 s, so the letter is near its end
    // but still alive.
    RunFor(WordMove::kLifetime - 3 * testsupport::kFrame);
    ASSERT_FALSE(letter->IsDestroyed());
    EXPECT_LT(engine::Vec2::Distance(letter->position(), aimed), 0.05f) << "still far from its slot";
    EXPECT_FLOAT_EQ(letter->rotation, WordMove::kTilt) << "a fixed lean, not a spin";
    // The letter is expected to be destroyed in the next frames, so its pointer is not touched
    // again; the scene's object count tells instead.
    const size_t before = scene->LiveObjectCount();
    RunFor(4 * testsupport::kFrame);
    EXPECT_LT(scene->LiveObjectCount(), before) << "the flying letter outlived its 0.7 s";
}

TEST_F(WordMoveTest, ALetterWithoutATargetStaysPut) {
    Build({"ELMA"});
    engine::SceneObject* letter = scene->Instantiate(MakeWordMoveTemplate(nullptr), {1.f, 1.f});
    letter->GetComponent<WordMove>()->FlyTo(nullptr);
    // Ten frames are well inside the 0.7 s lifetime, so the letter still exists when its position
    // is read.
    Frames(10);
    EXPECT_FLOAT_EQ(letter->position().x, 1.f);
    EXPECT_FLOAT_EQ(letter->position().y, 1.f);
    EXPECT_GT(Warnings(), 0);
}
