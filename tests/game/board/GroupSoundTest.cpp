#include "tests/game/board/BoardTestSupport.h"

using namespace boardtest;

class GroupSoundTest : public BoardTest {};

TEST_F(GroupSoundTest, TheSoundOfAClosedGroupFollowsItsSize) {
    const std::vector<std::string> none;
    // clang-format off
    const std::pair<size_t, std::vector<std::string>> table[] = {
        {0, none},
        {1, none},
        {2, {"PlayGemBreakFour"}},
        {3, {"PlayGemBreak"}},
        {4, {"PlayGemBreakTwo"}},
        {5, {"PlayGemBreakThree"}},
        {6, {"PlayGemBreakFour"}},
        {9, {"PlayGemBreakFour"}},
    };
    // clang-format on
    Build(Plain(3, 3));
    for (const auto& [n, sounds] : table) {
        SCOPED_TRACE(n);
        engine::SoundLog::Take();
        board->destroyTrailList.assign(n, nullptr);
        board->DestroyTrailBaslat();
        EXPECT_EQ(engine::SoundLog::Take(), sounds);
        EXPECT_TRUE(board->destroyTrailList.empty());
    }
}

// The walk over the finder's own list: a straight run of n gems is one group of n.
TEST_F(GroupSoundTest, AStraightRunSoundsOnceBySize) {
    struct Case {
        std::vector<std::string> rows;
        std::string sound;
    };
    // clang-format off
    const Case cases[] = {
        {{"aaa     "}, "PlayGemBreak"},
        {{"aaaa    "}, "PlayGemBreakTwo"},
        {{"aaaaa   "}, "PlayGemBreakThree"},
        {{"aaaaaa  "}, "PlayGemBreakFour"},
        {{"aaaaaaa "}, "PlayGemBreakFour"},
        {{" a ", " a ", " a ", "   "}, "PlayGemBreak"},
        {{" a ", " a ", " a ", " a ", " a "}, "PlayGemBreakThree"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows.front() + " x" + std::to_string(c.rows.size()));
        NewScene();
        BuildLaid(c.rows);
        RefillWith({GemType::lolOne, GemType::lolTwo});
        engine::SoundLog::Take();
        finder->FindAllMatches();
        board->DestroyMatches();
        EXPECT_EQ(engine::SoundLog::Take(), std::vector<std::string>{c.sound});
    }
}

TEST_F(GroupSoundTest, TwoRunsOfDifferentKindsSoundOnceEach) {
    // clang-format off
    BuildLaid({"  bbb",
               "     ",
               "aaaa "});
    // clang-format on
    finder->FindAllMatches();
    board->DestroyMatches();
    EXPECT_EQ(engine::SoundLog::Take(), (std::vector<std::string>{"PlayGemBreakTwo", "PlayGemBreak"}));
}

// The next group starts with the last one's direction remembered: a column listed right after
// a row of another kind loses its first gem to a group of one and sounds as a pair.
TEST_F(GroupSoundTest, AColumnListedAfterARowOfAnotherKindSoundsAsAPair) {
    // clang-format off
    BuildLaid({"    b",
               "    b",
               "aaa b"});
    // clang-format on
    finder->FindAllMatches();
    board->DestroyMatches();
    EXPECT_EQ(engine::SoundLog::Take(), (std::vector<std::string>{"PlayGemBreak", "PlayGemBreakFour"}));
    EXPECT_EQ(board->creditedDiamonds, 6) << "the grouping picks sounds only: every gem is destroyed";
}
