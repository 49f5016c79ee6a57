// The first-level guide's hand says when it next moves, so that a window showing it sleeps
// while it rests at either end of its slide and wakes for each of its poses, and for nothing else.
#include "engine/core/ChangeDue.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/round/RoundFlowFixture.h"

namespace roundflow {
namespace {

using GuideHand = RoundFlowTest;

TEST_F(GuideHand, EveryMoveOfTheHandLandsOnAFrameItAnnounced) {
    engine::Prefs::DeleteKey("GuideDone");
    Build({60.f});
    StartRound();
    RunFor(3.f);  // the board settles and the guide comes up
    engine::SceneObject* hand = parts.scene->Find("guideHand");
    ASSERT_NE(hand, nullptr);
    ASSERT_TRUE(hand->activeInHierarchy());
    auto* rt = hand->GetComponent<engine::RectTransform>();
    engine::ChangeDue::Clear();
    Frame();
    int moves = 0, dueFrames = 0;
    for (int i = 0; i < 216; ++i) {  // two slides
        const engine::Vec2 before = rt->anchoredPosition;
        const bool due = engine::ChangeDue::ReachedBy(kDt);
        engine::ChangeDue::Clear();
        Frame();
        const engine::Vec2 now = rt->anchoredPosition;
        if (now.x != before.x || now.y != before.y) {
            EXPECT_TRUE(due) << "frame " << i;
            ++moves;
        }
        dueFrames += due;
    }
    EXPECT_GT(moves, 40) << "posed 30 times a second while it slides";
    EXPECT_LE(dueFrames, moves + 1) << "and woken for no pose that stands where the last one did";
}

}  // namespace
}  // namespace roundflow
