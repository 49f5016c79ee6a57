#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/board/Board.h"
#include "game/pieces/Gem.h"

namespace {
// One way to line up three with a single step, seen from a gem G at (x, y): the partner
// neighbour of G's kind, where the third gem of the kind stands, and the cell that gem (or
// the partner) would step into.
struct MovePattern {
    Gem* Board::*partner;
    Cell third;
    Cell free;
};

// Taken over every gem, these find exactly the single steps that complete a line of three:
// a pair with its third gem two beyond it or beside the cell that continues it, and a gap
// pair with the third gem beside the gap.
constexpr MovePattern kMovePatterns[] = {
    {&Board::sagG, {3, 0}, {2, 0}},     {&Board::sagG, {2, 1}, {2, 0}},     {&Board::sagG, {2, -1}, {2, 0}},
    {&Board::sagUstG, {2, 0}, {1, 0}},  {&Board::sagUstG, {0, 2}, {0, 1}},  {&Board::solUstG, {-2, 0}, {-1, 0}},
    {&Board::solUstG, {0, 2}, {0, 1}},  {&Board::sagAltG, {2, 0}, {1, 0}},  {&Board::sagAltG, {0, -2}, {0, -1}},
    {&Board::solAltG, {-2, 0}, {-1, 0}}, {&Board::solAltG, {0, -2}, {0, -1}}, {&Board::solG, {-3, 0}, {-2, 0}},
    {&Board::solG, {-2, 1}, {-2, 0}},   {&Board::solG, {-2, -1}, {-2, 0}},  {&Board::ustG, {0, 3}, {0, 2}},
    {&Board::ustG, {-1, 2}, {0, 2}},    {&Board::ustG, {1, 2}, {0, 2}},     {&Board::altG, {0, -3}, {0, -2}},
    {&Board::altG, {-1, -2}, {0, -2}},  {&Board::altG, {1, -2}, {0, -2}},
};

// Specials, stones and word gems (81..86) never count towards a move.
bool ConsideredForMoves(GemType t) { return static_cast<int>(t) < static_cast<int>(GemType::bomb); }

// Stones, fixed stones and word gems (84..86) keep their cells through a shuffle.
bool StaysInPlace(GemType t) { return static_cast<int>(t) >= static_cast<int>(GemType::stone); }
} // namespace

void Board::ShuffleCheck() {
    shuffleStart = true;
    if (width < 1) return;
    auto at = [this](int x, int y) { return allGems.Get(x, y); };
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            Gem* g = at(x, y);
            if (!g) continue;
            nextGem = g;
            sagG = solG = ustG = altG = sagUstG = solUstG = sagAltG = solAltG = nullptr;
            if (!ConsideredForMoves(g->type)) continue;
            sagG = at(x + 1, y);
            solG = at(x - 1, y);
            ustG = at(x, y + 1);
            altG = at(x, y - 1);
            sagUstG = at(x + 1, y + 1);
            solUstG = at(x - 1, y + 1);
            sagAltG = at(x + 1, y - 1);
            solAltG = at(x - 1, y - 1);
            bool found = false;
            for (const MovePattern& p : kMovePatterns) {
                const Gem* partner = this->*p.partner;
                if (!partner || partner->type != g->type) continue;
                const int tx = x + p.third.x, ty = y + p.third.y;
                if (tx < 0 || ty < 0 || tx >= width || ty >= height) continue;
                const Gem* third = at(tx, ty);
                if (!third || third->type != g->type) continue;
                // The cell stepped into may be empty or locked: it only has to be part of the board.
                if (blankSpaces.Get(x + p.free.x, y + p.free.y)) continue;
                found = true;
                break;
            }
            if (found) {
                shuffleStart = false;
                break;  // the rest of this column can't change the answer
            }
        }
    }
}

void Board::ShuffleBoard() {
    engine::Log::Info("shuffle start");
    if (currentState() == BoardState::wait) return;

    auto dealable = [this](int x, int y) { return !blankSpaces.Get(x, y) && !concreteTiles.Get(x, y); };
    std::vector<Gem*> pile;
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            Gem* g = allGems.Get(x, y);
            if (!g || !dealable(x, y) || StaysInPlace(g->type)) continue;
            pile.push_back(g);
            grid_.Set(x, y, nullptr);
        }
    }

    // At rest every cell dealt to was emptied above. A shuffle asked for mid-cascade (the hint's
    // cascade leaves the board open) meets more empty cells than gems: those stay empty and
    // the refill that follows fills them.
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            if (allGems.Get(x, y) || !dealable(x, y) || pile.empty()) continue;
            const Cell cell{x, y};
            const int count = static_cast<int>(pile.size());
            int k = engine::Random::Range(0, count);
            if (count >= 2)
                for (int redraws = 0; redraws < 100 && MatchesAt(cell, pile[size_t(k)]->type); ++redraws)
                    k = engine::Random::Range(0, count);
            Gem* g = pile[size_t(k)];
            g->SetupGem(cell, this);
            grid_.Set(cell, g);
            pile.erase(pile.begin() + k);
        }
    }
    StartCascade(CascadeFrom::Refill, true);
}

