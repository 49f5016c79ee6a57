/*
 * Calls the board's burst, trail, joker and hint methods one at a time on small boards and checks
 * what each leaves behind: named scene objects, sounds, raised events and board state. Effects are
 * timed by counting frames until their objects are gone, and a second count in the same test goes
 * on from where the first one stopped. Laid boards are written top row first, but cells count y up
 * from the bottom row.
 */
#include "game/pieces/Effects.h"
#include "tests/game/board/BoardTestSupport.h"

using namespace boardtest;

class PowerGemsTest : public BoardTest {};

TEST_F(PowerGemsTest, TheBurstsEndThemselvesOnTime) {
    Build(Plain(5, 5));
    board->CreateTrailforLollipop({2, 2});
    EXPECT_EQ(engine::SoundLog::Take(), std::vector<std::string>{"PlayGemBreakThree"});
    board->FireworkSpriteEffectTime({1, 1});
    EXPECT_EQ(CountNamed("lollipopBurst"), 1);
    EXPECT_EQ(CountNamed("fireworkBurst"), 1);
    // The firework count begins only once the lollipop burst is gone, so the firework burst lasts
    // 0.7 + 0.3 = 1 s in all.
    EXPECT_EQ(FramesUntil([&] { return CountNamed("lollipopBurst") == 0; }), testsupport::FramesIn(0.7f));
    EXPECT_EQ(FramesUntil([&] { return CountNamed("fireworkBurst") == 0; }), testsupport::FramesIn(0.3f));
    EXPECT_EQ(CountNamed("rocket"), 0) << "the rocket goes with its burst";
}

// The second burst starts at 0.2 s. The first must go at 0.7 s, which is 0.5 s later, and the
// second at 0.9 s, another 0.2 s on. A timer shared by both would end them together or stretch the
// first.
TEST_F(PowerGemsTest, OverlappingLollipopBurstsEachEndSevenTenthsAfterTheirStart) {
    Build(Plain(5, 5));
    board->CreateTrailforLollipop({2, 2});
    RunFor(0.2f);
    board->CreateTrailforLollipop({2, 2});
    EXPECT_EQ(CountNamed("lollipopBurst"), 2);
    EXPECT_EQ(FramesUntil([&] { return CountNamed("lollipopBurst") == 1; }), testsupport::FramesIn(0.5f));
    EXPECT_EQ(FramesUntil([&] { return CountNamed("lollipopBurst") == 0; }), testsupport::FramesIn(0.2f));
    EXPECT_EQ(engine::SoundLog::Take().size(), 2u);
}

TEST_F(PowerGemsTest, ATrailFliesToItsGemAndEndsFourTenthsAfterItFirstShows) {
    Build(Plain(5, 5));
    board->CreateTrailforBomb({0, 0}, {4, 3});
    board->CreateTrailforBomb({0, 0}, {4, 3});  // the same pick twice draws two trails
    EXPECT_EQ(CountNamed("trail"), 2);
    engine::SceneObject* trail = scene->Find("trail");
    ASSERT_NE(trail, nullptr);
    EXPECT_TRUE(trail->GetComponent<TrailMove>()->canMove);
    // The flight is over by 0.3 s while the trail lives until about 0.4 s, so the pointer can
    // still be read here.
    RunFor(0.3f);
    EXPECT_NEAR(trail->position().x, 4.f, 0.01f);
    EXPECT_NEAR(trail->position().y, 3.f, 0.01f);
    // First shown in the frame after its creation, then 0.4 s.
    EXPECT_EQ(testsupport::FramesIn(0.3f) + FramesUntil([&] { return CountNamed("trail") == 0; }),
              1 + testsupport::FramesIn(0.4f));
}

TEST_F(PowerGemsTest, APlacedJokerGemStartsOneBoardHeightAboveItsCellAndGlidesDown) {
    struct Case {
        int jokerIndex;
        GemType kind;
        engine::Event* spent;
    };
    const Case cases[] = {{0, GemType::bomb, &Board::DisBombCount},
                          {1, GemType::bombArt, &Board::DisLolCount},
                          {2, GemType::bombFirework, &Board::DisFireWCount}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jokerIndex);
        NewScene();
        // clang-format off
        BuildLaid({"abc",
                   "   ",
                   "   ",
                   "   "});
        // clang-format on
        int raised = 0;
        // The events are static and outlive this pass of the loop, while raised does not, so the
        // handler that refers to it is removed again right after the call.
        c.spent->Subscribe(this, [&raised] { ++raised; });
        board->jokerIndex = c.jokerIndex;
        board->currentJokerState = Board::JokerState::active;
        Gem* old = At(1, 3);
        board->DestroyAndPutBomb({1, 3});
        c.spent->Unsubscribe(this);

        Gem* placed = At(1, 3);
        ASSERT_NE(placed, nullptr);
        EXPECT_NE(placed, old);
        // Read before any frame runs: the old gem has to be marked destroyed at once, yet its
        // object is still there to ask.
        EXPECT_TRUE(old->object().IsDestroyed());
        EXPECT_EQ(placed->type, c.kind);
        EXPECT_EQ(placed->posIndex, (Cell{1, 3}));
        EXPECT_EQ(placed->object().name(), "Gem - 1, 3");
        // The cell's row 3 plus the board's height of 4 puts the start at y = 7; the glide then
        // ends at y = 3.
        EXPECT_EQ(placed->object().position(), (engine::Vec2{1.f, 3.f + 4.f}));
        EXPECT_EQ(raised, 1);
        EXPECT_EQ(CountNamed("destroyEffect"), 1);
        EXPECT_EQ(board->currentState(), Board::BoardState::move) << "placing starts no cascade";
        EXPECT_EQ(board->currentJokerState, Board::JokerState::passive);
        RunFor(2.f);
        EXPECT_NEAR(placed->object().position().y, 3.f, 0.01f);
        EXPECT_TRUE(OneToOne());
    }
}

TEST_F(PowerGemsTest, TheHintTakesAMatchedWordGemWithoutDiamondsOrTileDamageAndStartsTheCascadeOpen) {
    // clang-format off
    BuildLaid({"  e ",
               " W e",
               "   e"},
              {{1, 1, TileKind::Breakable}});
    // clang-format on
    RefillWith({GemType::lolOne});
    int spent = 0;
    Board::DisHintCount.Subscribe(this, [&spent] { ++spent; });
    Gem* word = At(1, 1);
    word->isMatched = true;
    // A reference to the gem's own child list, not a copy. It is read again after the gem is
    // destroyed, so those checks must come before the next frame. Child 1 is the closed look,
    // child 2 the opened one.
    const auto& looks = word->object().children();
    board->DestroyMatchedGemAtWord({1, 1});
    Board::DisHintCount.Unsubscribe(this);
    EXPECT_EQ(spent, 1);
    EXPECT_FALSE(looks[1]->activeSelf());
    EXPECT_TRUE(looks[2]->activeSelf());
    EXPECT_TRUE(word->object().IsDestroyed());
    EXPECT_EQ(board->creditedDiamonds, 0);
    EXPECT_NE(board->breakableTiles.Get(1, 1), nullptr);
    EXPECT_NE(At(1, 1), nullptr) << "the gem above has fallen in";
    EXPECT_EQ(board->currentState(), Board::BoardState::move);
    RunFor(1.5f);
    EXPECT_EQ(board->currentState(), Board::BoardState::move);
    EXPECT_TRUE(OneToOne());
}

// Here isMatched stays unset, and that alone makes the call keep the word gem in its cell.
TEST_F(PowerGemsTest, TheHintOnAnUnmatchedGemSpendsNothingButStillSettlesTheBoard) {
    // clang-format off
    BuildLaid({"   ",
               " W ",
               "   "});
    // clang-format on
    int spent = 0;
    Board::DisHintCount.Subscribe(this, [&spent] { ++spent; });
    board->DestroyMatchedGemAtWord({1, 1});
    Board::DisHintCount.Unsubscribe(this);
    EXPECT_EQ(spent, 0);
    EXPECT_EQ(At(1, 1)->type, GemType::word);
}
