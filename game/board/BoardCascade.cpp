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

// ---- bookkeeping --------------------------------------------------------------------------

// Every live gem object of the scene that is this board's or nobody's yet: what the state
// dump counts, so that a gem left behind by a fault shows up there.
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

void Board::DestroyMatches(std::vector<Cell> swapped) {
    swapped_ = std::move(swapped);
    DestroyListedGems();
    StartCascade(CascadeFrom::Fall, true);
}

void Board::DestroyListedGems() {
    destroyTrailList.clear();
    const std::vector<Cell> swapped = std::move(swapped_);
    swapped_.clear();
    if (!matchFind) {
        engine::Log::Error("Board: no match finder; nothing is destroyed");
        return;
    }
    // Read before anything goes: the shapes are those of the runs as the player made them.
    const std::vector<MadeSpecial> made = matchSpecials ? PlanMadeSpecials(swapped) : std::vector<MadeSpecial>{};
    // A list can outlive some of its gems (a joker placed on one while an open cascade
    // waited): only gems still standing on the board are looked at, the rest passed over.
    std::unordered_set<const Gem*> standing;
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            if (const Gem* g = allGems.Get(x, y)) standing.insert(g);

    enum class Line { none, horizontal, vertical };
    std::optional<GemType> groupKind;
    Line direction = Line::none;
    const std::vector<Gem*>& matches = matchFind->currentMatches;
    for (size_t i = 0; i < matches.size(); ++i) {
        Gem* g = matches[i];
        if (!standing.count(g)) continue;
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
    for (const MadeSpecial& m : made) {
        // The run's cell is empty now, unless an area spared the gem standing there.
        if (allGems.Get(m.at) || !bomb[m.bombIndex]) continue;
        CreateGem(m.at, bomb[m.bombIndex], {float(m.at.x), float(m.at.y)});
    }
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
    TakeOff(pos);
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

// ---- the cascade --------------------------------------------------------------------------

// There is one cascade at a time. The hint's runs with the board open, so a swap's match, a
// shuffle or another hint can start a cascade while it runs: the newer one takes over, and
// because gravity and refill look at the whole board, the older one's holes fill with it.
void Board::StartCascade(CascadeFrom from, bool holdInput) {
    // A cascade that takes over from one holding the board holds it too.
    const bool takesOverHeld = cascade_ != 0 && cascadeHolds_;
    if (cascade_) StopRoutine(cascade_);
    cascade_ = 0;
    cascadeCut_ = false;
    cascadeHolds_ = holdInput || takesOverHeld;
    if (cascadeHolds_) AddHold(InputHold::Cascade);
    cascade_ = StartRoutine(CascadeCo(from));
}

// The stages top to bottom: gravity, refill, match finding, and again while anything lined
// up. A swap settling over the board is waited for before its gems are cleared or moved.
engine::Routine Board::CascadeCo(CascadeFrom from) {
    if (from == CascadeFrom::Fall) co_await DecreaseRowCo2();
    for (;;) {
        co_await FillBoardCo();
        if (HasHold(InputHold::Swap)) {
            // It either matches, which starts a newer cascade in place of this one, or is
            // undone, after which the board is looked at again as it then stands.
            auto swapSettled = [this] { return !HasHold(InputHold::Swap); };
            co_await engine::WaitUntil(swapSettled);
            matchesFound_ = FindMatchesNow();
        }
        if (matchesFound_ == 0) break;
        DestroyListedGems();
        co_await DecreaseRowCo2();
    }
    EndCascade();
}

void Board::EndCascade() {
    cascade_ = 0;
    cascadeHolds_ = false;
    ShuffleCheck();
    if (!shuffleStart) shufflesWithoutMove_ = 0;
    RemoveHold(InputHold::Cascade);
    if (!shuffleStart) return;
    if (shufflesWithoutMove_ >= kShufflesBeforeRedraw) {
        // No arrangement of the gems that may move has a move: the board makes one.
        shufflesWithoutMove_ = 0;
        if (RedrawForAMove()) {
            StartCascade(CascadeFrom::Refill, true);
        } else {
            engine::Log::Warning("Board: no move can be made on this board; it is handed back as it stands");
        }
        return;
    }
    ++shufflesWithoutMove_;
    ShuffleBoard();
}

engine::Routine Board::DecreaseRowCo2() {
    ApplyGravity();
    co_await engine::WaitForSeconds{kGravityWait};
}

engine::Routine Board::FillBoardCo() {
    co_await engine::WaitForSeconds{kRefillWait};
    RefillBoard();
    co_await engine::WaitForSeconds{kFindWait};
    matchesFound_ = FindMatchesNow();
    co_await engine::WaitForSeconds{kSettleWait};
}

// Hiding the board (a time-out puts it away) stops its routines; a cascade cut short that
// way picks up again at its refill when the board comes back, so no hole stays open.
void Board::OnDisable() {
    if (cascade_ && !IsRoutineRunning(cascade_)) {
        cascade_ = 0;
        cascadeCut_ = true;
    }
}

void Board::OnEnable() {
    if (!cascadeCut_) return;
    engine::Log::Info("Board: the cascade cut short by hiding the board goes on");
    StartCascade(CascadeFrom::Refill, cascadeHolds_);
}

void Board::ApplyGravity() {
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            if (blankSpaces.Get(x, y) || allGems.Get(x, y)) continue;
            for (int k = y + 1; k < height; ++k) {
                Gem* g = allGems.Get(x, k);
                if (!g) continue;
                MoveGem(g, {x, y});
                if (g->type == GemType::word && y == 0) g->isWordGo = true;
                break;
            }
        }
    }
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
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            if (!allGems.Get(x, y) && !blankSpaces.Get(x, y)) SpawnGem({x, y}, DrawGemTemplate());
}
