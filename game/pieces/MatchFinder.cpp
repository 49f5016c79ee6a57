#include "game/pieces/MatchFinder.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/board/Board.h"
#include "game/pieces/Gem.h"

namespace {
// Stones and word gems sit in lines by accident all the time; only real pieces make runs
// (FormsRuns, from the kind table). Dynamite and lollipop blasts leave the fixed stone and
// word gems standing.
bool SparedByBlast(GemType t) { return SparedByAreas(t); }

// A firework only picks gems that can't set anything else off or shouldn't go at all.
bool FireworkCanPick(GemType t) { return !IsSpecial(t) && !SparedByBlast(t); }

bool Listed(const std::vector<Gem*>& list, const Gem* g) {
    return std::find(list.begin(), list.end(), g) != list.end();
}

// Keeps the first occurrence of each gem, in order: callers walk the list by index and rely
// on entries they have passed keeping their places.
void Deduplicate(std::vector<Gem*>& list) {
    std::unordered_set<const Gem*> seen;
    std::vector<Gem*> kept;
    kept.reserve(list.size());
    for (Gem* g : list)
        if (seen.insert(g).second) kept.push_back(g);
    list = std::move(kept);
}

void Take(std::vector<Gem*>& list, Gem* g) {
    g->isMatched = true;
    list.push_back(g);
}
}  // namespace

void MatchFinder::Awake() { board = scene().FindObjectOfType<Board>(true); }

// A run of any length is found as overlapping triples around each inner gem, and crossing
// runs share their corner; the de-duplication leaves every gem listed once.
void MatchFinder::FindAllMatches() {
    currentMatches.clear();
    if (!board) {
        engine::Log::Error("MatchFinder: no board in the scene; nothing is matched");
        return;
    }
    const Grid<Gem*>& gems = board->allGems;
    for (int x = 0; x < board->width; ++x) {
        for (int y = 0; y < board->height; ++y) {
            Gem* g = gems.Get(x, y);
            if (!g || board->blankSpaces.Get(x, y)) continue;
            if (x > 0 && x < board->width - 1) {
                Gem* left = gems.Get(x - 1, y);
                Gem* right = gems.Get(x + 1, y);
                if (left && right && left->type == g->type && right->type == g->type && FormsRuns(g->type)) {
                    Take(currentMatches, g);
                    Take(currentMatches, left);
                    Take(currentMatches, right);
                }
            }
            if (y > 0 && y < board->height - 1) {
                Gem* above = gems.Get(x, y + 1);
                Gem* below = gems.Get(x, y - 1);
                if (above && below && above->type == g->type && below->type == g->type && FormsRuns(g->type)) {
                    Take(currentMatches, g);
                    Take(currentMatches, above);
                    Take(currentMatches, below);
                }
            }
            // A word gem that has opened its letter in the bottom row leaves with the next clearing.
            if (g->type == GemType::word && g->isMatched && g->isDown) currentMatches.push_back(g);
        }
    }
    if (!currentMatches.empty()) Deduplicate(currentMatches);
    CheckForBombs();
}

// The marking calls replace the list with a longer one, so both the entry and the length are
// read afresh on every step; what they add is walked in its turn, which is how blasts chain.
void MatchFinder::CheckForBombs() {
    if (!board) return;
    for (size_t i = 0; i < currentMatches.size(); ++i) {
        const Cell c = currentMatches[i]->posIndex;
        const Cell sides[4] = {{c.x - 1, c.y}, {c.x + 1, c.y}, {c.x, c.y - 1}, {c.x, c.y + 1}};
        const bool inside[4] = {c.x > 0, c.x<board->width - 1, c.y> 0, c.y < board->height - 1};
        for (int s = 0; s < 4; ++s) {
            if (!inside[s]) continue;
            Gem* n = board->allGems.Get(sides[s]);
            if (!n) continue;
            switch (n->type) {
                case GemType::bombFirework: MarkBombAreaFirework(sides[s], n); break;
                case GemType::bombArt: MarkBombAreaArt(sides[s], n); break;
                case GemType::bomb: MarkBombArea(sides[s], n); break;
                default: break;
            }
        }
    }
}

void MatchFinder::MarkBombArea(Cell bombPos, Gem* theBomb) {
    if (!board || !theBomb) return;
    for (int c = bombPos.x - theBomb->blastSize; c <= bombPos.x + theBomb->blastSize; ++c) {
        for (int w = bombPos.y - theBomb->blastSize; w <= bombPos.y + theBomb->blastSize; ++w) {
            if (c < 0 || w < 0 || c >= board->width || w >= board->height) continue;
            Gem* g = board->allGems.Get(c, w);
            if (!g || SparedByBlast(g->type) || Listed(currentMatches, g)) continue;
            Take(currentMatches, g);
        }
    }
    Deduplicate(currentMatches);
}

// Unlike the dynamite, the lollipop goes off again at every meeting: each one re-marks the
// cross and shows its burst, which is what makes a lollipop in a big match feel loud.
void MatchFinder::MarkBombAreaArt(Cell bombPos, Gem* theBomb) {
    if (!board || !theBomb) return;
    for (int c = bombPos.x - theBomb->blastSize; c <= bombPos.x + theBomb->blastSize; ++c) {
        if (c < 0 || c >= board->width) continue;
        Gem* g = board->allGems.Get(c, bombPos.y);
        if (g && !SparedByBlast(g->type)) Take(currentMatches, g);
    }
    for (int w = bombPos.y - theBomb->blastSize; w <= bombPos.y + theBomb->blastSize; ++w) {
        if (w < 0 || w >= board->height) continue;
        Gem* g = board->allGems.Get(bombPos.x, w);
        if (g && !SparedByBlast(g->type)) Take(currentMatches, g);
    }
    board->CreateTrailforLollipop(bombPos);
    Deduplicate(currentMatches);
}

void MatchFinder::MarkBombAreaFirework(Cell bombPos, Gem* theBomb) {
    if (!board || !theBomb || theBomb->isMarkedFireWorks) return;
    constexpr int kPicks = 12;
    for (int i = 0; i < kPicks; ++i) {
        const int a = engine::Random::Range(0, board->width);
        const int b = engine::Random::Range(0, board->height);
        Gem* g = board->allGems.Get(a, b);
        if (!g || g == theBomb || !FireworkCanPick(g->type)) continue;  // a wasted draw
        Take(currentMatches, g);
        board->CreateTrailforBomb(theBomb->posIndex, g->posIndex);
    }
    Take(currentMatches, theBomb);
    theBomb->isMarkedFireWorks = true;
    board->FireworkSpriteEffectTime(bombPos);
    Deduplicate(currentMatches);
}
