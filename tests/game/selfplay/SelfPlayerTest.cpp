// The self-playing player's choices, on boards written out by hand: which swaps it sees, which
// it prefers, and when the open letters give the word away.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/selfplay/SelfPlayer.h"

using namespace selfplay;

namespace {

// Rows from the top, one character a cell: a digit is a gem of that kind, w a word gem,
// s a stone, f a fixed stone, D a dynamite, L a lollipop, # a hole. `locks` are cells (x, y)
// counted from the bottom left, as the board counts them.
SeenBoard Board(const std::vector<std::string>& rows, const std::vector<Cell2>& locks = {}) {
    SeenBoard b;
    b.height = int(rows.size());
    b.width = int(rows.front().size());
    b.cells.resize(size_t(b.width * b.height));
    for (int r = 0; r < b.height; ++r) {
        for (int x = 0; x < b.width; ++x) {
            SeenCell& c = b.At(x, b.height - 1 - r);
            const char ch = rows[size_t(r)][size_t(x)];
            if (ch >= '0' && ch <= '9')
                c.piece = Piece::plain, c.kind = ch - '0';
            else if (ch == 'w')
                c.piece = Piece::word, c.kind = 86;
            else if (ch == 's')
                c.piece = Piece::stone, c.kind = 84;
            else if (ch == 'f')
                c.piece = Piece::fixedStone, c.kind = 85;
            else if (ch == 'D')
                c.piece = Piece::dynamite, c.kind = 81;
            else if (ch == 'L')
                c.piece = Piece::lollipop, c.kind = 82;
            else if (ch == '#')
                c.hole = true;
        }
    }
    for (Cell2 l : locks) b.At(l.x, l.y).locked = true;
    return b;
}

bool Has(const std::vector<Swap>& swaps, Cell2 a, Cell2 b) {
    return std::any_of(swaps.begin(), swaps.end(),
                       [&](const Swap& s) { return (s.from == a && s.to == b) || (s.from == b && s.to == a); });
}

// The swap that brings the word gem of the board below down.
bool UnderTheWord(const Swap& s) {
    return (s.from == Cell2{0, 2} && s.to == Cell2{1, 2}) || (s.from == Cell2{1, 2} && s.to == Cell2{0, 2});
}

SelfPlayer Expert() {
    PlayerSettings s;
    s.skill = 1.f;
    return SelfPlayer(s);
}

}  // namespace

TEST(SelfPlayer, SeesExactlyTheSwapsThatLineUp) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::vector<Cell2> locks;
        std::vector<std::pair<Cell2, Cell2>> swaps;  // every swap that lines up
    };
    const Case cases[] = {
        {"a pair and its third one step off",
         {
             "1234",
             "2314",
             "1123",
         },
         {},
         {{{2, 0}, {2, 1}}}},
        {"a lock holds the gem that would step in",
         {
             "1234",
             "2314",
             "1123",
         },
         {{2, 1}},
         {}},
        {"a fixed stone can neither move nor be swapped over",
         {
             "1234",
             "23f4",
             "1123",
         },
         {},
         {}},
        {"stones and word gems never line up",
         {
             "1234",
             "ssws",
             "ww1w",
         },
         {},
         {}},
        {"a hole is no cell to swap with",
         {
             "12#4",
             "2314",
             "1123",
         },
         {},
         {{{2, 0}, {2, 1}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Swap> seen = SelfPlayer::Swaps(Board(c.rows, c.locks));
        EXPECT_EQ(seen.size(), c.swaps.size());
        for (const auto& [a, b] : c.swaps)
            EXPECT_TRUE(Has(seen, a, b)) << a.x << "," << a.y << " - " << b.x << "," << b.y;
    }
}

TEST(SelfPlayer, ValuesWhatAMoveClears) {
    // A swap that sets off the dynamite beside its run clears far more than the run.
    const std::vector<Swap> swaps = SelfPlayer::Swaps(Board({
        "343434",
        "434343",
        "341434",
        "112D56",
    }));
    ASSERT_TRUE(Has(swaps, {2, 0}, {2, 1}));
    const auto it = std::find_if(swaps.begin(), swaps.end(), [](const Swap& s) {
        return (s.from == Cell2{2, 0} && s.to == Cell2{2, 1}) || (s.from == Cell2{2, 1} && s.to == Cell2{2, 0});
    });
    EXPECT_EQ(it->cleared, 16);  // the run's three and the square of fifteen round the dynamite
}

TEST(SelfPlayer, BringsTheWordGemDownBeforeMakingABiggerMatch) {
    // On the left a swap lines up three under the word gem, which then falls to the bottom
    // row; on the right a swap makes a run of four.
    SelfPlayer player = Expert();
    const auto best = player.ChooseSwap(Board({
        "w13413",
        "421341",
        "234154",
        "245515",
    }));
    ASSERT_TRUE(best.has_value());
    EXPECT_TRUE(UnderTheWord(*best)) << best->from.x << "," << best->from.y << " - " << best->to.x << "," << best->to.y;
}

TEST(SelfPlayer, AWeakPlayerSometimesMissesTheBestMove) {
    const SeenBoard board = Board({
        "w13413",
        "421341",
        "234154",
        "245515",
    });
    PlayerSettings s;
    s.skill = 0.f;
    SelfPlayer player(s);
    int best = 0;
    for (int i = 0; i < 200; ++i) {
        const auto swap = player.ChooseSwap(board);
        ASSERT_TRUE(swap.has_value());
        best += UnderTheWord(*swap) ? 1 : 0;
    }
    EXPECT_GT(best, 0);
    EXPECT_LT(best, 200);
}

TEST(SelfPlayer, GuessesOnceTheOpenLettersLeaveOneWord) {
    const std::vector<std::vector<std::string>> vocabulary = {
        {"C", "A", "T"}, {"C", "A", "R"}, {"B", "A", "T"}, {"Ç", "A", "Y"}};
    struct Case {
        std::vector<std::string> slots;
        std::optional<std::vector<std::string>> guess;
    };
    const Case cases[] = {
        {{"", "", ""}, std::nullopt},         // every word fits
        {{"", "A", ""}, std::nullopt},        // four fit
        {{"C", "A", ""}, std::nullopt},       // CAT and CAR
        {{"C", "", "T"}, {{"C", "A", "T"}}},  // only CAT
        {{"", "", "Y"}, {{"Ç", "A", "Y"}}},   // a letter of the Turkish alphabet is a letter like any
        {{"D", "", ""}, std::nullopt},        // nothing fits: no guess
        {{"C", "A", "T", ""}, std::nullopt},  // a four-slot word is none of these
    };
    for (const Case& c : cases) {
        SeenWord w;
        w.slots = c.slots;
        EXPECT_EQ(SelfPlayer::OnlyFit(w, vocabulary), c.guess);
    }
}

TEST(SelfPlayer, TheSameSeedMakesTheSameChoices) {
    const SeenBoard board = Board({
        "w13413",
        "421341",
        "234154",
        "245515",
    });
    PlayerSettings s;
    s.seed = 42;
    s.skill = 0.5f;
    SelfPlayer a(s), b(s);
    for (int i = 0; i < 20; ++i) {
        EXPECT_FLOAT_EQ(a.ThinkTime(), b.ThinkTime());
        const auto x = a.ChooseSwap(board), y = b.ChooseSwap(board);
        ASSERT_TRUE(x && y);
        EXPECT_EQ(x->from, y->from);
        EXPECT_EQ(x->to, y->to);
    }
}
