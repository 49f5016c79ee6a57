#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/board/Board.h"
#include "game/pieces/Gem.h"

namespace {
// One way to line up three with a single step, seen from a gem G at (x, y): the neighbour of
// G's kind (its working field and where it stands), where the third gem of the kind stands,
// the cell one of them would step into, and which one steps. A pair in line waits for its
// third gem to come; a diagonal partner steps into the gap beside G.
struct MovePattern {
    Gem* Board::*partnerField;
    Cell partner;
    Cell third;
    Cell free;
    bool partnerSteps;
};

// Taken over every gem, these find exactly the single steps that complete a line of three:
// a pair with its third gem two beyond it or beside the cell that continues it, and a gap
// pair with the third gem beside the gap.
// clang-format off
constexpr MovePattern kMovePatterns[] = {
    {&Board::sagG, {1, 0}, {3, 0}, {2, 0}, false},        // third gem steps left
    {&Board::sagG, {1, 0}, {2, 1}, {2, 0}, false},        // third gem steps down
    {&Board::sagG, {1, 0}, {2, -1}, {2, 0}, false},       // third gem steps up
    {&Board::sagUstG, {1, 1}, {2, 0}, {1, 0}, true},      // partner steps down into the gap
    {&Board::sagUstG, {1, 1}, {0, 2}, {0, 1}, true},      // partner steps left into the gap
    {&Board::solUstG, {-1, 1}, {-2, 0}, {-1, 0}, true},   // partner steps down into the gap
    {&Board::solUstG, {-1, 1}, {0, 2}, {0, 1}, true},     // partner steps right into the gap
    {&Board::sagAltG, {1, -1}, {2, 0}, {1, 0}, true},     // partner steps up into the gap
    {&Board::sagAltG, {1, -1}, {0, -2}, {0, -1}, true},   // partner steps left into the gap
    {&Board::solAltG, {-1, -1}, {-2, 0}, {-1, 0}, true},  // partner steps up into the gap
    {&Board::solAltG, {-1, -1}, {0, -2}, {0, -1}, true},  // partner steps right into the gap
    {&Board::solG, {-1, 0}, {-3, 0}, {-2, 0}, false},     // third gem steps right
    {&Board::solG, {-1, 0}, {-2, 1}, {-2, 0}, false},     // third gem steps down
    {&Board::solG, {-1, 0}, {-2, -1}, {-2, 0}, false},    // third gem steps up
    {&Board::ustG, {0, 1}, {0, 3}, {0, 2}, false},        // third gem steps down
    {&Board::ustG, {0, 1}, {-1, 2}, {0, 2}, false},       // third gem steps right
    {&Board::ustG, {0, 1}, {1, 2}, {0, 2}, false},        // third gem steps left
    {&Board::altG, {0, -1}, {0, -3}, {0, -2}, false},     // third gem steps up
    {&Board::altG, {0, -1}, {-1, -2}, {0, -2}, false},    // third gem steps right
    {&Board::altG, {0, -1}, {1, -2}, {0, -2}, false},     // third gem steps left
};
// clang-format on

// Specials, stones and word gems (81..86) never count towards a move.
bool ConsideredForMoves(GemType t) { return IsOrdinary(t); }

}  // namespace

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
                const Gem* partner = this->*p.partnerField;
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

std::vector<Board::PossibleMove> Board::PossibleMoves() const {
    std::vector<PossibleMove> moves;
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            const Gem* g = allGems.Get(x, y);
            if (!g || !ConsideredForMoves(g->type)) continue;
            for (const MovePattern& p : kMovePatterns) {
                // The deadlock test's own check, pattern for pattern (ShuffleCheck above).
                const Gem* partner = allGems.Get(x + p.partner.x, y + p.partner.y);
                if (!partner || partner->type != g->type) continue;
                const int tx = x + p.third.x, ty = y + p.third.y;
                if (tx < 0 || ty < 0 || tx >= width || ty >= height) continue;
                const Gem* third = allGems.Get(tx, ty);
                if (!third || third->type != g->type) continue;
                if (blankSpaces.Get(x + p.free.x, y + p.free.y)) continue;
                const Cell step = p.partnerSteps ? p.partner : p.third;
                moves.push_back({{x + step.x, y + step.y}, {x + p.free.x, y + p.free.y}});
            }
        }
    }
    return moves;
}

// What SwapGems and the gems allow, then whether the match finder would find a run of three
// through either cell afterwards.
bool Board::SwapMatches(Cell a, Cell b) const {
    if (!allGems.InBounds(a) || !allGems.InBounds(b) || std::abs(a.x - b.x) + std::abs(a.y - b.y) != 1) return false;
    const Gem* ga = allGems.Get(a);
    const Gem* gb = allGems.Get(b);
    if (!ga || !gb || lockTiles.Get(a) || lockTiles.Get(b) || !ga->Swappable() || !gb->Swappable()) return false;
    auto kindAt = [&](Cell c) -> std::optional<GemType> {
        const Gem* g = c == a ? gb : c == b ? ga : (allGems.InBounds(c) ? allGems.Get(c) : nullptr);
        if (!g) return std::nullopt;
        return g->type;
    };
    for (const Cell c : {a, b}) {
        const std::optional<GemType> k = kindAt(c);
        if (!k || !FormsRuns(*k)) continue;
        for (const Cell d : {Cell{1, 0}, Cell{0, 1}}) {
            int n = 1;
            for (Cell p{c.x + d.x, c.y + d.y}; kindAt(p) == k; p = {p.x + d.x, p.y + d.y}) ++n;
            for (Cell p{c.x - d.x, c.y - d.y}; kindAt(p) == k; p = {p.x - d.x, p.y - d.y}) ++n;
            if (n >= 3) return true;
        }
    }
    return false;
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

// ---- when no shuffle can help ----------------------------------------------------------------

namespace {
// A run of three or more through `c` along either line, with `kindAt` giving each cell's kind
// (nullopt where there is no gem).
bool RunThrough(Cell c, const std::function<std::optional<GemType>(Cell)>& kindAt) {
    const std::optional<GemType> k = kindAt(c);
    if (!k || !FormsRuns(*k)) return false;
    for (const Cell d : {Cell{1, 0}, Cell{0, 1}}) {
        int n = 1;
        for (Cell p{c.x + d.x, c.y + d.y}; kindAt(p) == k; p = {p.x + d.x, p.y + d.y}) ++n;
        for (Cell p{c.x - d.x, c.y - d.y}; kindAt(p) == k; p = {p.x - d.x, p.y - d.y}) ++n;
        if (n >= 3) return true;
    }
    return false;
}
}  // namespace

// Stones, fixed stones and word gems keep their cells through a shuffle, so a board can have
// no arrangement of its movable gems with a move in it; shuffling it again would go on for
// ever. Instead the board redraws as few gems as it takes to lay one move: a pair, the cell
// after it, and a gem of the pair's kind beside that cell, with no run ready-made. Ordinary
// and special gems are redrawn first; stones only when there is no other room. Word gems are
// never touched: they carry letters of the hidden word.
bool Board::RedrawForAMove() {
    std::vector<const GemTemplate*> kinds;
    auto addKind = [&kinds](const GemTemplate* t) {
        if (!t || !IsOrdinary(t->type)) return;
        for (const GemTemplate* k : kinds)
            if (k->type == t->type) return;
        kinds.push_back(t);
    };
    for (const GemTemplate* t : gems) addKind(t);
    const size_t levelKinds = kinds.size();
    for (const GemTemplate* t : gemsAllList) addKind(t);
    for (const GemTemplate* t : gemsAll) addKind(t);
    if (kinds.empty()) {
        engine::Log::Error("Board: no ordinary gem kind to redraw with; the board stays without a move");
        return false;
    }
    // The level's own kinds in a random order, then the others as they come.
    for (size_t i = levelKinds; i > 1; --i) std::swap(kinds[i - 1], kinds[size_t(engine::Random::Range(0, int(i)))]);

    auto onBoard = [this](Cell c) { return allGems.InBounds(c) && !blankSpaces.Get(c); };
    auto redrawable = [this, &onBoard](Cell c, bool stonesToo) {
        const Gem* g = allGems.Get(c);
        if (!onBoard(c) || !g || g->type == GemType::word) return false;
        return stonesToo || (g->type != GemType::stone && g->type != GemType::stoneSabit);
    };

    const int cells = width * height;
    const int first = cells > 0 ? engine::Random::Range(0, cells) : 0;
    for (const bool stonesToo : {false, true}) {
        for (int i = 0; i < cells; ++i) {
            const int at = (first + i) % cells;
            const Cell p1{at / height, at % height};
            for (const Cell d : {Cell{1, 0}, Cell{-1, 0}, Cell{0, 1}, Cell{0, -1}}) {
                for (const int side : {1, -1}) {
                    const Cell p2{p1.x + d.x, p1.y + d.y};
                    const Cell f{p1.x + 2 * d.x, p1.y + 2 * d.y};
                    const Cell m{f.x + side * d.y, f.y + side * d.x};  // beside f, across the line
                    if (!redrawable(p1, stonesToo) || !redrawable(p2, stonesToo) || !redrawable(m, stonesToo)) continue;
                    const Gem* free = allGems.Get(f);
                    if (!onBoard(f) || !free || lockTiles.Get(f) || lockTiles.Get(m)) continue;
                    const bool freeStays = free->Swappable();
                    if (!freeStays && !redrawable(f, stonesToo)) continue;
                    for (const GemTemplate* k : kinds) {
                        const GemTemplate* j = nullptr;
                        std::vector<std::pair<Cell, const GemTemplate*>> plan{{p1, k}, {p2, k}, {m, k}};
                        auto kindAt = [this, &plan](Cell c) -> std::optional<GemType> {
                            for (const auto& [cell, t] : plan)
                                if (cell == c && t) return t->type;
                            if (const Gem* g = allGems.Get(c)) return g->type;
                            return std::nullopt;
                        };
                        if (freeStays && free->type == k->type) continue;  // the pair's line would be ready-made
                        if (!freeStays) {
                            for (const GemTemplate* other : kinds) {
                                if (other->type == k->type) continue;
                                plan.push_back({f, other});
                                if (!RunThrough(f, kindAt)) {
                                    j = other;
                                    break;
                                }
                                plan.pop_back();
                            }
                            if (!j) continue;
                        }
                        if (RunThrough(p1, kindAt) || RunThrough(p2, kindAt) || RunThrough(m, kindAt)) continue;
                        int redrawn = 0;
                        for (const auto& [cell, t] : plan) {
                            const Gem* g = allGems.Get(cell);
                            if (g && g->type == t->type) continue;
                            if (g) PlaceEffect(g->destroyEffect, cell);
                            TakeOff(cell);
                            CreateGem(cell, t, {float(cell.x), float(height + 1)});
                            ++redrawn;
                        }
                        engine::Log::Info("Board: no shuffle found a move; " + std::to_string(redrawn) +
                                          " gems redrawn to make one");
                        return true;
                    }
                }
            }
        }
    }
    return false;
}
