// The gem's glide, press and release, the drag angle and the swaps it refuses.
#include <optional>

#include "engine/core/Time.h"
#include "tests/game/pieces/BoardFixture.h"

using engine::Vec2;

namespace {
constexpr float kPixel = 1.f / 96.f;  // one screen pixel in world units with the fixture's camera
}  // namespace

class GemGlide : public BoardFixture {};

// The grid names the gem's cell from the moment the board gives it that cell; the gem only
// shows the way there.
TEST_F(GemGlide, MovesAShareOfTheRemainingWayEachFrameAndStandsInItsCellAllAlong) {
    Lay({"   ", "   ", "   "});
    Gem* g = At(1, 1);
    g->object().SetPosition({1.f, 4.f});  // where a new gem starts, two rows above the top

    Frame();
    // Speed 8 times a frame of 1/60 second is a share of about 0.133, so the first frame takes y
    // from 4 to 3.6.
    const float k = 8.f / 60.f;
    EXPECT_FLOAT_EQ(g->object().position().y, 4.f - 3.f * k);
    EXPECT_FLOAT_EQ(g->object().position().x, 1.f);
    EXPECT_EQ(At(1, 1), g);

    // Taking a share of the rest never quite arrives: after 61 frames about 0.0005 of the 3 units
    // would remain, so the exact comparison below holds only if the gem snaps.
    testsupport::Frames(scene, 60);
    EXPECT_EQ(g->object().position(), Vec2(1.f, 1.f)) << "snapped exactly onto the cell";
    EXPECT_EQ(At(1, 1), g);
    EXPECT_EQ(g->object().depth, 0.f);
}

TEST_F(GemGlide, ALongFrameLandsExactlyAndAPausedGameFreezesIt) {
    Lay({"   ", "   ", "   "});
    Gem* g = At(0, 0);
    g->object().SetPosition({0.f, 3.f});

    // The scale is static, so it is set back to 1 below before the second half can move the gem.
    engine::Time::timeScale = 0.f;
    testsupport::Frames(scene, 10);
    EXPECT_EQ(g->object().position(), Vec2(0.f, 3.f));

    engine::Time::timeScale = 1.f;
    // Without the clamp a share of 4 would throw the gem from y 3 to y -9.
    testsupport::Frame(scene, 0.5f);  // 8 x 0.5 is clamped to the whole way
    EXPECT_EQ(g->object().position(), Vec2(0.f, 0.f));
}

// One press: the state of the board, the layout letter of the gem and whether the press should
// take hold. The stream operator makes a failure print the case's name.
struct PressCase {
    const char* name;
    Board::BoardState state;
    char kind;
    bool armed;
    friend std::ostream& operator<<(std::ostream& os, const PressCase& c) { return os << c.name; }
};

class GemPress : public BoardFixture, public ::testing::WithParamInterface<PressCase> {};

TEST_P(GemPress, ArmsOnlyAMovableGemOnAnOpenBoard) {
    const PressCase& c = GetParam();
    Lay({std::string("  ") + c.kind});
    // The state is not set directly but follows from the holds. Lay has removed the NotStarted
    // hold, so the board is open unless one is added here.
    if (c.state == Board::BoardState::wait) board->AddHold(InputHold::Swap);
    Gem* g = At(2, 0);
    Press(g, {2.f, 0.f});
    EXPECT_EQ(g->_mousePressed, c.armed);
    // The enlarged scale is the pressed look, so it must appear exactly when the gem is armed.
    EXPECT_FLOAT_EQ(g->object().localScale.x, c.armed ? 1.25f : 1.f);
}

INSTANTIATE_TEST_SUITE_P(Cases, GemPress,
                         ::testing::Values(PressCase{"ordinary", Board::BoardState::move, 'a', true},
                                           PressCase{"stone", Board::BoardState::move, 'S', true},
                                           PressCase{"special", Board::BoardState::move, 'D', true},
                                           PressCase{"boardWaits", Board::BoardState::wait, 'a', false},
                                           PressCase{"fixedStone", Board::BoardState::move, 'X', false}),
                         [](const auto& p) { return std::string(p.param.name); });

class GemRelease : public BoardFixture {};

TEST_F(GemRelease, WhileTheBoardWaitsDisarmsButKeepsThePressedLook) {
    Lay({"   ", "   "});
    Gem* g = At(0, 0);
    Press(g, {0.f, 0.f});
    board->AddHold(InputHold::Pause);  // say the pause panel opened meanwhile
    // On an open board this release, a full cell to the right, would swap; here it is used up
    // without moving anything.
    ReleaseAt({1.f, 0.f});
    EXPECT_FALSE(g->_mousePressed);
    EXPECT_EQ(g->posIndex, (Cell{0, 0}));
    EXPECT_FLOAT_EQ(g->object().localScale.x, 1.25f);
}

// The tap comes first because it leaves the board open. The drag's swap puts the board into wait,
// where a further press would be ignored.
TEST_F(GemRelease, HalfACellIsATapAndOnePixelMoreIsADrag) {
    Lay({"   ", "   "});
    Gem* tapped = At(0, 0);
    Drag(tapped, {0.5f, 0.f});
    EXPECT_EQ(tapped->posIndex, (Cell{0, 0}));
    EXPECT_FLOAT_EQ(tapped->object().localScale.x, 1.f);
    EXPECT_EQ(board->currentState(), Board::BoardState::move);

    Gem* dragged = At(0, 1);
    // One pixel is about 0.0104 units, so this release is about 0.5104 away, just over the limit
    // that 0.5 itself does not pass.
    Drag(dragged, {0.5f + kPixel, 0.f});
    EXPECT_EQ(dragged->posIndex, (Cell{1, 1}));
    EXPECT_EQ(board->currentState(), Board::BoardState::wait);
}

TEST_F(GemRelease, ADiagonalDragOfExactlyFortyFiveDegreesSwapsNothing) {
    Lay({"   ", "   ", "   "});
    Gem* g = At(1, 1);
    // Exactly 45 degrees belongs neither to right nor to up. The refused drag leaves the gem in
    // its cell and the board open, so the same gem can be dragged again below.
    Drag(g, {1.f, 1.f});
    EXPECT_FLOAT_EQ(g->_swipeAngle, 45.f);
    EXPECT_EQ(g->posIndex, (Cell{1, 1}));

    Drag(g, {-1.f, 1.f});  // 135 degrees still counts as up
    EXPECT_FLOAT_EQ(g->_swipeAngle, 135.f);
    EXPECT_EQ(g->posIndex, (Cell{1, 2}));
}

// A tap would be offered to the joker, but a release more than half a cell away counts as a drag:
// it makes the joker state passive and still carries out the swap in the same release.
TEST_F(GemRelease, ADragWithAJokerPickedDropsTheJokerAndSwaps) {
    Lay({"   ", "   "});
    board->currentJokerState = Board::JokerState::active;
    Gem* g = At(0, 0);
    Drag(g, {0.f, 1.f});
    EXPECT_EQ(board->currentJokerState, Board::JokerState::passive);
    EXPECT_EQ(g->posIndex, (Cell{0, 1}));
}

// An angle in degrees and the cell the centre gem should swap with; no cell means that the angle
// must swap nothing.
struct AngleCase {
    float angle;
    std::optional<Cell> neighbour;
    friend std::ostream& operator<<(std::ostream& os, const AngleCase& c) { return os << c.angle << " degrees"; }
};

class GemAngle : public BoardFixture, public ::testing::WithParamInterface<AngleCase> {};

TEST_P(GemAngle, PicksTheNeighbourOfItsRange) {
    const AngleCase& c = GetParam();
    // From the centre of a five by five board all four neighbours exist, so the angle alone
    // decides the outcome.
    Lay({"     ", "     ", "     ", "     ", "     "});
    Gem* g = At(2, 2);
    // Looked up before the move, because afterwards that cell holds the dragged gem.
    Gem* other = c.neighbour ? At(c.neighbour->x, c.neighbour->y) : nullptr;
    // Set by hand and passed straight to MovePieces, so the borders are tested at exact values and
    // not at angles worked out from screen pixels.
    g->_swipeAngle = c.angle;
    g->MovePieces();
    // The starting cell is noted even when the swap is then refused.
    EXPECT_EQ(g->previousPos, (Cell{2, 2}));
    if (!c.neighbour) {
        EXPECT_EQ(g->posIndex, (Cell{2, 2}));
        EXPECT_EQ(At(2, 2), g);
        EXPECT_EQ(g->_otherGem, nullptr);
        EXPECT_FLOAT_EQ(g->object().localScale.x, 1.f);
        EXPECT_EQ(board->currentState(), Board::BoardState::move);
        return;
    }
    EXPECT_EQ(g->posIndex, *c.neighbour);
    EXPECT_EQ(other->posIndex, (Cell{2, 2}));
    EXPECT_EQ(At(c.neighbour->x, c.neighbour->y), g);
    EXPECT_EQ(At(2, 2), other);
    // The partner takes on the enlarged look too, although it was never pressed.
    EXPECT_FLOAT_EQ(other->object().localScale.x, 1.25f);
    EXPECT_EQ(board->currentState(), Board::BoardState::wait) << "the swap is being settled";
}

// Right lies strictly between -45 and 45. Up runs from above 45 to 135 inclusive, down from -135
// inclusive to below -45, and left takes what lies beyond 135 on either side, so 180 and -180
// agree. Exactly 45 and -45 belong to no direction.
INSTANTIATE_TEST_SUITE_P(
    Table, GemAngle,
    ::testing::Values(AngleCase{0.f, Cell{3, 2}}, AngleCase{44.9f, Cell{3, 2}}, AngleCase{-44.9f, Cell{3, 2}},
                      AngleCase{45.f, std::nullopt}, AngleCase{-45.f, std::nullopt}, AngleCase{45.1f, Cell{2, 3}},
                      AngleCase{90.f, Cell{2, 3}}, AngleCase{135.f, Cell{2, 3}}, AngleCase{135.1f, Cell{1, 2}},
                      AngleCase{180.f, Cell{1, 2}}, AngleCase{-180.f, Cell{1, 2}}, AngleCase{-135.1f, Cell{1, 2}},
                      AngleCase{-135.f, Cell{2, 1}}, AngleCase{-90.f, Cell{2, 1}}, AngleCase{-45.1f, Cell{2, 1}}));

struct EdgeCase {
    Cell from;
    float angle;
    friend std::ostream& operator<<(std::ostream& os, const EdgeCase& c) { return os << c.from << " at " << c.angle; }
};

class GemEdge : public BoardFixture, public ::testing::WithParamInterface<EdgeCase> {};

// Each start cell lies on the border its angle points across. The gem must stay put and not fall
// through to a direction that would still be on the board.
TEST_P(GemEdge, ADragOffTheBoardSwapsNothingAndTriesNoOtherWay) {
    Lay({"     ", "     ", "     ", "     ", "     "});
    Gem* g = At(GetParam().from.x, GetParam().from.y);
    g->_swipeAngle = GetParam().angle;
    g->MovePieces();
    EXPECT_EQ(g->posIndex, GetParam().from);
    EXPECT_EQ(g->_otherGem, nullptr);
    EXPECT_EQ(board->currentState(), Board::BoardState::move);
}

// Indices run from 0 to 4. In the corner case 10 degrees means right, which is outside, while left
// and down would have been possible.
INSTANTIATE_TEST_SUITE_P(Edges, GemEdge,
                         ::testing::Values(EdgeCase{{4, 2}, 0.f}, EdgeCase{{0, 2}, 180.f}, EdgeCase{{2, 4}, 90.f},
                                           EdgeCase{{2, 0}, -90.f}, EdgeCase{{4, 4}, 10.f}));

struct RefusedCase {
    const char* name;
    char right;  // what stands right of the dragged gem
    bool lockOwn, lockRight;
    friend std::ostream& operator<<(std::ostream& os, const RefusedCase& c) { return os << c.name; }
};

class GemRefused : public BoardFixture, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(GemRefused, SwapIsRefusedAndTheGemReturnsToRest) {
    const RefusedCase& c = GetParam();
    Lay({std::string("a") + c.right});
    // A standing tile locks its cell whichever side of the swap it is on: cell 0 holds the dragged
    // gem, cell 1 its target.
    if (c.lockOwn) board->lockTiles.Set(0, 0, StandingTile());
    if (c.lockRight) board->lockTiles.Set(1, 0, StandingTile());
    Gem* g = At(0, 0);
    // Null for the empty and the blank cell, hence the check before its position is read below.
    Gem* right = At(1, 0);
    Drag(g, {1.f, 0.f});
    EXPECT_EQ(g->posIndex, (Cell{0, 0}));
    EXPECT_EQ(At(0, 0), g);
    EXPECT_EQ(At(1, 0), right);
    if (right) {
        EXPECT_EQ(right->posIndex, (Cell{1, 0}));
    }
    EXPECT_FLOAT_EQ(g->object().localScale.x, 1.f);
    EXPECT_EQ(board->currentState(), Board::BoardState::move);
    // The refusal is complete within the release frame; no routine is left that could still act on
    // the board later.
    EXPECT_EQ(g->RunningRoutineCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Reasons, GemRefused,
                         ::testing::Values(RefusedCase{"emptyCell", '.', false, false},
                                           RefusedCase{"blankCell", '#', false, false},
                                           RefusedCase{"fixedStone", 'X', false, false},
                                           RefusedCase{"lockedSelf", 'b', true, false},
                                           RefusedCase{"lockedTarget", 'b', false, true}),
                         [](const auto& p) { return std::string(p.param.name); });

class GemStone : public BoardFixture {};

// Here the stone is the partner of the swap, not the gem being pressed. Unlike the fixed stone,
// which refuses in the cases above, it changes places.
TEST_F(GemStone, SwapsLikeAnyGem) {
    Lay({"aS"});
    Gem* g = At(0, 0);
    Gem* stone = At(1, 0);
    Drag(g, {1.f, 0.f});
    EXPECT_EQ(g->posIndex, (Cell{1, 0}));
    EXPECT_EQ(stone->posIndex, (Cell{0, 0}));
}
