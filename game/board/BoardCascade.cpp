#include <algorithm>
#include <optional>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/board/BackgroundTile.h"
#include "game/board/Board.h"
#include "game/pieces/Gem.h"
#include "game/pieces/MatchFinder.h"

// ---- which gems are really there ----------------------------------------------------------

// A list of matches can outlive its gems (another cascade, a joker or a refill may have taken
// them), so pointers are only ever compared against the gems that still exist, never
// followed blindly.
std::vector<Gem*> Board::LiveGems() const {
    std::vector<Gem*> out;
    for (Gem* g : scene().FindObjectsOfType<Gem>(true))
        if (g->board == this || g->board == nullptr) out.push_back(g);
    return out;
}

bool Board::IsLiveObject(const engine::SceneObject* obj) const {
    if (!obj) return false;
    for (const auto& o : scene().objects())
        if (o.get() == obj) return !o->IsDestroyed();
    return false;
}

int Board::SortByPosX(const Gem* a, const Gem* b) {
    return (a->posIndex.x > b->posIndex.x) - (a->posIndex.x < b->posIndex.x);
}
int Board::SortByPosY(const Gem* a, const Gem* b) {
    return (a->posIndex.y > b->posIndex.y) - (a->posIndex.y < b->posIndex.y);
}

void Board::PlaceEffect(const engine::Template& tmpl, Cell pos) {
    if (tmpl) scene().Instantiate(tmpl, {float(pos.x), float(pos.y)});
}

// ---- clearing -----------------------------------------------------------------------------

void Board::DestroyMatches() {
    destroyTrailList.clear();
    if (!matchFind) {
        engine::Log::Error("Board: no match finder; nothing is destroyed");
        StartRoutine(DecreaseRowCo2());
        return;
    }
    std::unordered_set<const Gem*> live;
    for (Gem* g : LiveGems()) live.insert(g);

    enum class Line { none, horizontal, vertical };
    std::optional<GemType> groupKind;
    Line direction = Line::none;
    const std::vector<Gem*>& matches = matchFind->currentMatches;
    for (size_t i = 0; i < matches.size(); ++i) {
        Gem* g = matches[i];
        if (!live.count(g)) continue;
        if (!groupKind) groupKind = g->type;
        if (g->type != *groupKind) {
            DestroyTrailBaslat();
            destroyTrailList.push_back(g);
            groupKind = g->type;
        } else if (destroyTrailList.empty()) {
            destroyTrailList.push_back(g);
        } else {
            const Gem* last = destroyTrailList.back();
            const Line step = last->posIndex.y == g->posIndex.y ? Line::horizontal : Line::vertical;
            auto byX = [](const Gem* a, const Gem* b) { return SortByPosX(a, b) < 0; };
            auto byY = [](const Gem* a, const Gem* b) { return SortByPosY(a, b) < 0; };
            if (step == Line::horizontal) {
                std::stable_sort(destroyTrailList.begin(), destroyTrailList.end(), byX);
            } else {
                std::stable_sort(destroyTrailList.begin(), destroyTrailList.end(), byY);
            }
            if (direction == Line::none || direction == step) {
                direction = step;
                destroyTrailList.push_back(g);
            } else {
                DestroyTrailBaslat();
                direction = Line::none;
                destroyTrailList.push_back(g);
            }
        }
        DestroyMatchedGemAt(g->posIndex);
    }
    if (destroyTrailList.size() >= 2) DestroyTrailBaslat();
    destroyTrailList.clear();  // its gems are gone at the end of this frame
    StartRoutine(DecreaseRowCo2());
}

void Board::DestroyMatchedGemAt(Cell pos) {
    Gem* g = allGems.Get(pos);
    if (!g || !g->isMatched) return;
    if (BackgroundTile* t = breakableTiles.Get(pos)) {
        t->TakeDamage(1);
        if (t->IsBroken()) breakableTiles.Set(pos, nullptr);
    }
    if (BackgroundTile* t = lockTiles.Get(pos)) {
        t->TakeDamage(1);
        if (t->IsBroken()) lockTiles.Set(pos, nullptr);
    }
    DamageConcrete(pos.x, pos.y);
    switch (g->type) {
        case GemType::bomb: PlaySfx(Sfx::Explode); break;
        case GemType::word: PlaySfx(Sfx::WordBreak); break;
        case GemType::bombArt:
        case GemType::bombFirework: PlaySfx(Sfx::LollipopBreak); break;
        default: break;
    }
    PlaceEffect(g->destroyEffect, pos);
    if (g->type == GemType::word) SendLetterToSlot(pos, g);
    CreditDiamonds(g->scoreDestroy);
    scene().Destroy(&g->object());
    allGems.Set(pos, nullptr);
}

void Board::DamageConcrete(int column, int row) {
    auto hit = [this](int x, int y) {
        BackgroundTile* t = concreteTiles.Get(x, y);
        if (!t) return;
        t->TakeDamage(1);
        if (t->IsBroken()) concreteTiles.Set(x, y, nullptr);
    };
    if (column > 0) hit(column - 1, row);
    if (column < width - 1) hit(column + 1, row);
    if (row > 0) hit(column, row - 1);
    if (row < height - 1) hit(column, row + 1);
}

// ---- gravity and refill -------------------------------------------------------------------

// A gem only ever runs a routine while it settles a swap; moving gems under a swap that is
// still settling would leave its undo pointing at cells the gems no longer hold.
bool Board::SwapSettling() const {
    for (const Gem* g : LiveGems())
        if (g->board == this && g->RunningRoutineCount() > 0) return true;
    return false;
}

void Board::ApplyGravity() {
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            if (blankSpaces.Get(x, y) || allGems.Get(x, y)) continue;
            for (int k = y + 1; k < height; ++k) {
                Gem* g = allGems.Get(x, k);
                if (!g) continue;
                g->posIndex.y = y;
                allGems.Set(x, y, g);
                allGems.Set(x, k, nullptr);
                if (g->type == GemType::word && y == 0) g->isWordGo = true;
                break;
            }
        }
    }
}

engine::Routine Board::DecreaseRowCo2() {
    ++cascadeToken_;  // whatever an older refill cycle found is out of date now
    ApplyGravity();
    co_await engine::WaitForSeconds{kGravityWait};
    StartRoutine(FillBoardCo());
}

// Two cascades can overlap (the hint's runs with the board open, and the player may swap
// meanwhile). Every destruction and every new cycle takes a new token; a cycle whose token is
// no longer the newest still refills, so its holes fill on time, but leaves finding,
// destroying and ending the cascade to the newest one, which refills and looks after it.
engine::Routine Board::FillBoardCo() {
    const uint64_t token = ++cascadeToken_;
    co_await engine::WaitForSeconds{kRefillWait};
    RefillBoard();
    co_await engine::WaitForSeconds{kFindWait};
    if (token != cascadeToken_) co_return;
    size_t found = FindMatchesNow();
    co_await engine::WaitForSeconds{kSettleWait};
    if (token != cascadeToken_) co_return;
    if (SwapSettling()) {
        // The swap either matches, which starts a newer cycle, or is undone, after which the
        // board is looked at again as it then stands.
        auto settledOrSuperseded = [this, token] { return token != cascadeToken_ || !SwapSettling(); };
        co_await engine::WaitUntil(settledOrSuperseded);
        if (token != cascadeToken_) co_return;
        found = FindMatchesNow();
    }
    if (found > 0) {
        DestroyMatches();
        co_return;
    }
    ShuffleCheck();
    RemoveHold(InputHold::Cascade);
    if (shuffleStart) ShuffleBoard();
}

size_t Board::FindMatchesNow() {
    if (!matchFind) {
        engine::Log::Error("Board: no match finder; the cascade ends here");
        return 0;
    }
    matchFind->FindAllMatches();
    return matchFind->currentMatches.size();
}

void Board::RefillBoard() {
    ReseatStrayGems();
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            if (!allGems.Get(x, y) && !blankSpaces.Get(x, y)) SpawnGem({x, y}, DrawGemTemplate());
    CheckMisplacedGems();
}

// Before new gems come in, the grid is made to agree with the gems themselves: a cell that
// names a gem which has gone, or which belongs elsewhere, is let go, and a gem that no cell
// names but whose own cell is free gets that cell back rather than being replaced.
void Board::ReseatStrayGems() {
    const std::vector<Gem*> live = LiveGems();
    const std::unordered_set<const Gem*> liveSet(live.begin(), live.end());
    std::unordered_set<const Gem*> named;
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            Gem* g = allGems.Get(x, y);
            if (!g) continue;
            if (!liveSet.count(g) || g->posIndex != Cell{x, y} || named.count(g)) {
                allGems.Set(x, y, nullptr);
                continue;
            }
            named.insert(g);
        }
    }
    for (Gem* g : live) {
        if (named.count(g) || g->board != this) continue;
        const Cell c = g->posIndex;
        if (allGems.InBounds(c) && !blankSpaces.Get(c) && !allGems.Get(c)) {
            allGems.Set(c, g);
            named.insert(g);
        }
    }
}

// Only gems this board has set up are its to remove; one that no cell names is a leftover.
void Board::CheckMisplacedGems() {
    std::unordered_set<const Gem*> named;
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            if (const Gem* g = allGems.Get(x, y)) named.insert(g);
    for (Gem* g : LiveGems()) {
        if (g->board != this || named.count(g)) continue;
        scene().Destroy(&g->object());
    }
}
