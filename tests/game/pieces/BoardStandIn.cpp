// Stand-in for the board's own operations, linked only while the board library is not part
// of the build. It does the least the piece tests can observe: the run test of the deal,
// destruction of listed gems, the refill cycle's waits, and the effect copies.
#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "game/board/Board.h"
#include "game/pieces/Gem.h"
#include "game/pieces/MatchFinder.h"

void Board::Awake() {
    matchFind = scene().FindObjectOfType<MatchFinder>(true);
    blankSpaces.Resize(width, height);
    breakableTiles.Resize(width, height);
    lockTiles.Resize(width, height);
    concreteTiles.Resize(width, height);
}

void Board::Start() { allGems.Resize(width, height); }

void Board::DumpState(nlohmann::json&) const {}

bool Board::MatchesAt(Cell p, GemType kind) const {
    auto same = [&](int x, int y) {
        const Gem* g = allGems.Get(x, y);
        return g && g->type == kind;
    };
    if (p.x > 1 && same(p.x - 1, p.y) && same(p.x - 2, p.y)) return true;
    return p.y > 1 && same(p.x, p.y - 1) && same(p.x, p.y - 2);
}

void Board::DestroyMatches() {
    if (!matchFind) return;
    for (Gem* g : matchFind->currentMatches) {
        if (!g || !g->isMatched || allGems.Get(g->posIndex) != g) continue;
        allGems.Set(g->posIndex, nullptr);
        scene().Destroy(&g->object());
    }
}

engine::Routine Board::FillBoardCo() {
    co_await engine::WaitForSeconds{0.4f};
    co_await engine::WaitForSeconds{0.4f};
    if (matchFind) matchFind->FindAllMatches();
    const bool found = matchFind && !matchFind->currentMatches.empty();
    co_await engine::WaitForSeconds{0.4f};
    if (found) {
        DestroyMatches();
        co_return;
    }
    ShuffleCheck();
    currentState = BoardState::move;
    if (shuffleStart) ShuffleBoard();
}

void Board::DestroyAndPutBomb(Cell) {}
void Board::DestroyMatchedGemAtWord(Cell) {}

void Board::CreateTrailforLollipop(Cell at) { scene().Instantiate(lolSpriteTemplate, {float(at.x), float(at.y)}); }

void Board::CreateTrailforBomb(Cell from, Cell) { scene().Instantiate(trailTemplate, {float(from.x), float(from.y)}); }

void Board::FireworkSpriteEffectTime(Cell at) {
    scene().Instantiate(fireworkSpriteTemplate, {float(at.x), float(at.y)});
}
