#include "game/selfplay/SelfPlayer.h"

#include <algorithm>
#include <deque>

namespace selfplay {
namespace {

// What a move is worth to the player, in gems cleared. A word gem that reaches the bottom
// row opens a letter, which is what wins the level, so it outweighs a big match.
constexpr float kPerGem = 1.f;
constexpr float kPerStone = 1.5f;    // stones clog the board; seeing one go is a relief
constexpr float kPerWordRow = 1.5f;  // each row a word gem comes down
constexpr float kWordReachesBottom = 12.f;
constexpr float kPerSpecialSetOff = 2.f;
constexpr float kPerLockBroken = 1.5f;
constexpr float kPerTileHit = 0.5f;
constexpr float kLowOnBoard = 0.3f;  // low matches stir more of the board
constexpr int kBlastSize = 2;        // every special gem's reach, as the game sets it
constexpr int kFireworkReach = 8;    // about what its twelve random picks take

bool Movable(const SeenCell& c) {
    return !c.hole && !c.locked && c.piece != Piece::none && c.piece != Piece::fixedStone;
}

bool LinesUp(const SeenCell& c) { return c.piece != Piece::none && c.piece != Piece::stone && c.piece != Piece::word; }

bool SparedByBlast(const SeenCell& c) { return c.piece == Piece::fixedStone || c.piece == Piece::word; }

bool Special(Piece p) { return p == Piece::dynamite || p == Piece::lollipop || p == Piece::firework; }

// The run of `c`'s kind through `c` along one axis, marked in `out`.
void MarkRun(const SeenBoard& b, Cell2 c, int dx, int dy, std::vector<char>& out) {
    const SeenCell& at = b.At(c.x, c.y);
    if (!LinesUp(at)) return;
    auto same = [&](int x, int y) { return b.In(x, y) && LinesUp(b.At(x, y)) && b.At(x, y).kind == at.kind; };
    int lo = 0, hi = 0;
    while (same(c.x - dx * (lo + 1), c.y - dy * (lo + 1))) ++lo;
    while (same(c.x + dx * (hi + 1), c.y + dy * (hi + 1))) ++hi;
    if (lo + hi + 1 < 3) return;
    for (int i = -lo; i <= hi; ++i) out[size_t((c.y + dy * i) * b.width + c.x + dx * i)] = 1;
}

// Everything the swap clears: its runs, then the areas of the specials beside anything
// cleared, spreading as the game's blasts do. Fireworks pick at random, so they are counted
// by their usual take instead of by cell.
struct Clearing {
    std::vector<char> cleared;
    int count = 0;
    int stones = 0;
    int specials = 0;
    int fireworkExtra = 0;
    int lowestRow = 0;
};

Clearing Clear(const SeenBoard& b, Cell2 a, Cell2 c) {
    Clearing out;
    out.cleared.assign(b.cells.size(), 0);
    for (Cell2 p : {a, c}) {
        MarkRun(b, p, 1, 0, out.cleared);
        MarkRun(b, p, 0, 1, out.cleared);
    }
    std::deque<Cell2> queue;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            if (out.cleared[size_t(y * b.width + x)]) queue.push_back({x, y});
    if (queue.empty()) return out;
    std::vector<char> setOff(b.cells.size(), 0);
    auto take = [&](int x, int y) {
        if (!b.In(x, y)) return;
        const SeenCell& s = b.At(x, y);
        char& done = out.cleared[size_t(y * b.width + x)];
        if (done || s.piece == Piece::none || SparedByBlast(s)) return;
        done = 1;
        queue.push_back({x, y});
    };
    while (!queue.empty()) {
        const Cell2 p = queue.front();
        queue.pop_front();
        const Cell2 sides[4] = {{p.x - 1, p.y}, {p.x + 1, p.y}, {p.x, p.y - 1}, {p.x, p.y + 1}};
        for (Cell2 n : sides) {
            if (!b.In(n.x, n.y)) continue;
            const SeenCell& s = b.At(n.x, n.y);
            char& fired = setOff[size_t(n.y * b.width + n.x)];
            if (!Special(s.piece) || fired) continue;
            fired = 1;
            ++out.specials;
            if (s.piece == Piece::dynamite) {
                for (int x = n.x - kBlastSize; x <= n.x + kBlastSize; ++x)
                    for (int y = n.y - kBlastSize; y <= n.y + kBlastSize; ++y) take(x, y);
            } else if (s.piece == Piece::lollipop) {
                for (int i = -kBlastSize; i <= kBlastSize; ++i) take(n.x + i, n.y), take(n.x, n.y + i);
            } else {
                out.fireworkExtra += kFireworkReach;
                take(n.x, n.y);
            }
        }
    }
    out.lowestRow = b.height;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            if (out.cleared[size_t(y * b.width + x)]) {
                ++out.count;
                if (b.At(x, y).piece == Piece::stone) ++out.stones;
                out.lowestRow = std::min(out.lowestRow, y);
            }
    return out;
}

float Value(const SeenBoard& before, const SeenBoard& after, Cell2 a, Cell2 c, const Clearing& k) {
    float v = kPerGem * float(k.count - k.stones + k.fireworkExtra) + kPerStone * float(k.stones) +
              kPerSpecialSetOff * float(k.specials);
    // Word gems: where each one stands after the swap, and how far the holes under it let it fall.
    for (int x = 0; x < after.width; ++x) {
        for (int y = 0; y < after.height; ++y) {
            if (after.At(x, y).piece != Piece::word) continue;
            int below = 0;
            for (int yy = 0; yy < y; ++yy) below += k.cleared[size_t(yy * after.width + x)] ? 1 : 0;
            int wasAt = y;
            if (Cell2{x, y} == a)
                wasAt = c.y;
            else if (Cell2{x, y} == c)
                wasAt = a.y;
            const int endsAt = y - below;
            if (wasAt > endsAt) v += kPerWordRow * float(wasAt - endsAt);
            if (wasAt > 0 && endsAt == 0) v += kWordReachesBottom;
        }
    }
    for (int y = 0; y < after.height; ++y) {
        for (int x = 0; x < after.width; ++x) {
            if (!k.cleared[size_t(y * after.width + x)]) continue;
            const SeenCell& s = before.At(x, y);
            if (s.locked) v += kPerLockBroken;
            if (s.breakable > 0) v += kPerTileHit;
            for (Cell2 n : {Cell2{x - 1, y}, Cell2{x + 1, y}, Cell2{x, y - 1}, Cell2{x, y + 1}})
                if (before.In(n.x, n.y) && before.At(n.x, n.y).concrete > 0) v += kPerTileHit;
        }
    }
    if (after.height > 0) v += kLowOnBoard * (1.f - float(k.lowestRow) / float(after.height));
    return v;
}

}  // namespace

SelfPlayer::SelfPlayer(const PlayerSettings& settings) : settings_(settings), rng_(settings.seed) {}

std::vector<Swap> SelfPlayer::Swaps(const SeenBoard& board) {
    std::vector<Swap> out;
    SeenBoard after = board;
    for (int y = 0; y < board.height; ++y) {
        for (int x = 0; x < board.width; ++x) {
            if (!Movable(board.At(x, y))) continue;
            for (Cell2 n : {Cell2{x + 1, y}, Cell2{x, y + 1}}) {
                if (!board.In(n.x, n.y) || !Movable(board.At(n.x, n.y))) continue;
                // The pieces change places; the tiles stay with their cells.
                std::swap(after.At(x, y).piece, after.At(n.x, n.y).piece);
                std::swap(after.At(x, y).kind, after.At(n.x, n.y).kind);
                const Clearing k = Clear(after, {x, y}, n);
                if (k.count > 0) out.push_back({{x, y}, n, Value(board, after, {x, y}, n, k), k.count});
                after.At(x, y) = board.At(x, y);
                after.At(n.x, n.y) = board.At(n.x, n.y);
            }
        }
    }
    return out;
}

std::optional<Swap> SelfPlayer::ChooseSwap(const SeenBoard& board) {
    std::vector<Swap> swaps = Swaps(board);
    if (swaps.empty()) return std::nullopt;
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    if (unit(rng_) < settings_.skill) {
        // Ties go to the first seen, scanning from the bottom left as the list is built.
        return *std::max_element(swaps.begin(), swaps.end(),
                                 [](const Swap& l, const Swap& r) { return l.value < r.value; });
    }
    std::uniform_int_distribution<size_t> any(0, swaps.size() - 1);
    return swaps[any(rng_)];
}

std::optional<JokerUse> SelfPlayer::ChooseJoker(const SeenBoard& board, const SeenWord& word, float timeLeft,
                                                float budget, const int (&inHand)[kJokerKinds]) {
    if (!settings_.useJokers || budget <= 0.f || word.OpenCount() == int(word.slots.size())) return std::nullopt;
    // The word gem furthest from the bottom is the one that costs the most moves.
    std::optional<Cell2> highest;
    for (int y = board.height - 1; y > 0 && !highest; --y)
        for (int x = 0; x < board.width && !highest; ++x)
            if (board.At(x, y).piece == Piece::word) highest = Cell2{x, y};
    if (!highest) return std::nullopt;
    const float share = timeLeft / budget;
    if (inHand[int(Joker::hint)] > 0 && share < 0.6f) return JokerUse{Joker::hint, *highest};
    // A lollipop under a stuck word gem clears the cells beneath it with the next match beside it.
    if (share < 0.4f && highest->y >= 2) {
        const Cell2 under{highest->x, highest->y - 1};
        const SeenCell& c = board.At(under.x, under.y);
        if (c.piece == Piece::plain && !c.locked)
            for (Joker j : {Joker::lollipop, Joker::dynamite})
                if (inHand[int(j)] > 0) return JokerUse{j, under};
    }
    return std::nullopt;
}

std::optional<std::vector<std::string>> SelfPlayer::OnlyFit(const SeenWord& word,
                                                            const std::vector<std::vector<std::string>>& vocabulary) {
    const std::vector<std::string>* fit = nullptr;
    for (const auto& candidate : vocabulary) {
        if (candidate.size() != word.slots.size()) continue;
        bool fits = true;
        for (size_t i = 0; i < candidate.size() && fits; ++i)
            fits = word.slots[i].empty() || word.slots[i] == candidate[i];
        if (!fits || (fit && *fit == candidate)) continue;
        if (fit) return std::nullopt;
        fit = &candidate;
    }
    if (!fit) return std::nullopt;
    return *fit;
}

float SelfPlayer::ThinkTime() {
    std::uniform_real_distribution<float> spread(0.6f, 1.4f);
    return settings_.thinkSeconds * spread(rng_);
}

}  // namespace selfplay
