// The idle hint: after a few seconds without a move the board shows a swap it would take.
#include "game/board/IdleHint.h"

#include <cmath>

#include "engine/core/Time.h"
#include "tests/game/board/BoardTestSupport.h"

namespace boardtest {
namespace {

// Adds the hint to a board already built and plays the drags. A test that calls NewScene has to
// call AddHint again, because the pointer kept here belongs to the scene it was created in.
class IdleHintTest : public BoardTest {
protected:
    IdleHint* AddHint() {
        hint = scene->Create("IdleHint")->AddComponent<IdleHint>();
        hint->board = board;
        // The board is set before the first frame, so the component never updates without one.
        Frame();
        return hint;
    }

    // Press on the gem in `from` and let go over `to`, through the camera, as a player drags.
    void DragGem(Cell from, Cell to) {
        Gem* g = At(from.x, from.y);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_NE(g, nullptr);
        const engine::Vec2 a{float(from.x), float(from.y)}, b{float(to.x), float(to.y)};
        // The press is fed to the frame's input and also handed to the gem directly; the release
        // comes through input alone. Cells are one unit apart, so cell numbers serve as world
        // points.
        testsupport::Frame(*scene, testsupport::kFrame, {testsupport::PointerDownAt(camera->WorldToScreen(a))});
        g->OnPointerDown({camera->WorldToScreen(a), a});
        testsupport::Frame(*scene, testsupport::kFrame, {testsupport::PointerUpAt(camera->WorldToScreen(b))});
    }

    IdleHint* hint = nullptr;
};

// The board's first pattern (bottom left) needs the locked or fixed cell; the hint passes it
// over for the one swap the board would take.
TEST_F(IdleHintTest, ShowsOnlyASwapTheBoardWouldTake) {
    // Rows run from the top down. In the plain case the a at (0, 1) drops to (0, 0) and completes
    // a, a, a. With that cell locked or fixed, the b at (3, 1) dropping to (3, 0) is the swap
    // left.
    const struct {
        const char* name;
        std::vector<std::string> rows;
        std::vector<TileType> tiles;
        Cell from, to;
    } cases[] = {
        {"plain", {"      ", "a  b  ", "Faa bb"}, {}, {0, 1}, {0, 0}},
        {"lock", {"      ", "a  b  ", " aa bb"}, {{0, 0, TileKind::Lock}}, {3, 1}, {3, 0}},
        {"fixed stone", {"      ", "a  b  ", "Xaa bb"}, {}, {3, 1}, {3, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewScene();
        BuildLaid(c.rows, c.tiles);
        ASSERT_FALSE(board->PossibleMoves().empty());
        // The list names this move first even where the cell can't move, so the hint has to test
        // moves and not just take the front one.
        EXPECT_EQ(board->PossibleMoves().front(), (Board::PossibleMove{{0, 1}, {0, 0}})) << "the first pattern";
        AddHint();
        RunFor(IdleHint::kDefaultDelay + 0.1f);
        ASSERT_TRUE(hint->shown());
        EXPECT_EQ(hint->from(), c.from);
        EXPECT_EQ(hint->to(), c.to);
    }
}

// Whatever the board, the swap shown is one that matches when the player makes it.
TEST_F(IdleHintTest, TheSwapShownMatchesWhenMade) {
    // Counts the boards that did show a hint, so the test can't pass by skipping them all.
    int shown = 0;
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::Seed(seed);
        NewScene();
        Build(Plain(7, 7, 5));
        // This hold would keep the hint away, as the test of holds below shows.
        board->RemoveHold(InputHold::NotStarted);
        board->ShuffleCheck();
        EXPECT_EQ(board->shuffleStart, board->PossibleMoves().empty()) << "the hint and the deadlock test disagree";
        AddHint();
        RunFor(IdleHint::kDefaultDelay + 0.1f);
        if (!hint->shown()) {
            // No hint is accepted only if there is no move, or if the first one listed would not
            // match.
            EXPECT_TRUE(board->PossibleMoves().empty() ||
                        !board->SwapMatches(board->PossibleMoves()[0].from, board->PossibleMoves()[0].to));
            continue;
        }
        ++shown;
        const Cell from = hint->from(), to = hint->to();
        EXPECT_EQ(std::abs(from.x - to.x) + std::abs(from.y - to.y), 1);
        // Taken before the drag, since afterwards the cell holds the other gem.
        Gem* mover = At(from.x, from.y);
        DragGem(from, to);
        EXPECT_FALSE(hint->shown()) << "the touch ends the hint";
        ASSERT_EQ(mover->posIndex, to);
        // Past the swap wait the board has decided: a swap that matched has started a cascade and
        // holds input.
        RunFor(Gem::kSwapWait + 0.05f);
        EXPECT_TRUE(board->HasHold(InputHold::Cascade)) << "the swap was undone: no match";
    }
    EXPECT_GT(shown, 20);
}

TEST_F(IdleHintTest, ComesAfterTheDelayLeansAndGoesAtATouch) {
    BuildLaid({"      ", "a  b  ", "Faa bb"});
    AddHint();
    // Stops 0.1 s short of the delay; the next 0.2 s carries it 0.1 s past.
    RunFor(IdleHint::kDefaultDelay - 0.1f);
    EXPECT_FALSE(hint->shown()) << "early";
    RunFor(0.2f);
    ASSERT_TRUE(hint->shown());
    Gem* a = At(0, 1);
    Gem* b = At(0, 0);
    RunFor(IdleHint::kLeanPeriod * 0.5f);
    EXPECT_LT(a->object().position().y, 1.f - 0.05f) << "the upper gem leans down";
    EXPECT_GT(b->object().position().y, 0.05f) << "the lower gem leans up";

    // Any press, on the board or off it, ends it; the wait starts over.
    testsupport::Frame(*scene, testsupport::kFrame, {testsupport::PointerDownAt({5.f, 5.f})});
    testsupport::Frame(*scene, testsupport::kFrame, {testsupport::PointerUpAt({5.f, 5.f})});
    EXPECT_FALSE(hint->shown());
    // The nudge is cleared at once, but the gem needs time to glide back, so its position is
    // checked a second later.
    EXPECT_EQ(a->nudge(), (engine::Vec2{}));
    EXPECT_EQ(b->nudge(), (engine::Vec2{}));
    RunFor(1.f);
    EXPECT_NEAR(a->object().position().y, 1.f, 0.01f) << "back in its cell";
    // Brings the time since the touch to about half a second short of the delay; the 0.6 s after
    // that passes it.
    RunFor(IdleHint::kDefaultDelay - 1.5f);
    EXPECT_FALSE(hint->shown()) << "the wait did not start over";
    RunFor(0.6f);
    EXPECT_TRUE(hint->shown());
}

TEST_F(IdleHintTest, NeverWhileTheBoardHoldsInputOrAJokerIsPicked) {
    const InputHold holds[] = {InputHold::NotStarted, InputHold::Pause, InputHold::Result, InputHold::Ad};
    for (const InputHold h : holds) {
        SCOPED_TRACE(InputHoldName(h));
        NewScene();
        BuildLaid({"      ", "a  b  ", "Faa bb"});
        AddHint();
        // Leaves one second to go, so a hint that merely paused its count would show too early
        // after the hold is lifted.
        RunFor(IdleHint::kDefaultDelay - 1.f);
        board->AddHold(h);
        RunFor(10.f);
        EXPECT_FALSE(hint->shown());
        board->RemoveHold(h);
        RunFor(IdleHint::kDefaultDelay - 0.1f);
        EXPECT_FALSE(hint->shown()) << "the time held counted as idle";
        RunFor(0.2f);
        EXPECT_TRUE(hint->shown());
        board->AddHold(h);
        Frame();
        EXPECT_FALSE(hint->shown()) << "a hold that comes ends the hint";
    }
    NewScene();
    BuildLaid({"      ", "a  b  ", "Faa bb"});
    AddHint();
    // No hold is added here: the joker state alone must keep the hint away.
    board->currentJokerState = JokerState::active;
    RunFor(10.f);
    EXPECT_FALSE(hint->shown());
}

TEST_F(IdleHintTest, TheSwitchIsSavedAndKeptByTheNextBoard) {
    BuildLaid({"      ", "a  b  ", "Faa bb"});
    AddHint();
    EXPECT_TRUE(hint->hintEnabled()) << "on when never set";
    RunFor(IdleHint::kDefaultDelay + 0.1f);
    ASSERT_TRUE(hint->shown());
    // Turning it off hides a hint already on show, without waiting for a frame.
    hint->SetHintEnabled(false);
    EXPECT_FALSE(hint->shown());
    EXPECT_EQ(engine::Prefs::GetInt(IdleHint::kSavedKey), 0);
    RunFor(10.f);
    EXPECT_FALSE(hint->shown());

    // The saved value outlives the scene, so the new component must start switched off.
    NewScene();
    BuildLaid({"      ", "a  b  ", "Faa bb"});
    AddHint();
    EXPECT_FALSE(hint->hintEnabled());
    EXPECT_FALSE(IdleHint::SavedOn());
    RunFor(10.f);
    EXPECT_FALSE(hint->shown());
    // Turning it on again saves 1 and lets the hint come after the usual delay.
    hint->SetHintEnabled(true);
    EXPECT_EQ(engine::Prefs::GetInt(IdleHint::kSavedKey), 1);
    RunFor(IdleHint::kDefaultDelay + 0.1f);
    EXPECT_TRUE(hint->shown());
}

}  // namespace
}  // namespace boardtest
