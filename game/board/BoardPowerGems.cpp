/*
 * Puts special gems on the board and runs the effects, sounds and word-gem removal that go with
 * clearing. A placing joker swaps the gem in one cell for a special at once. Specials earned by
 * matches take two steps: PlanMadeSpecials reads the matched shapes while their gems still stand,
 * and DestroyListedGems creates the planned gems once the cells are cleared. That same method
 * fills destroyTrailList, which is sounded and emptied here group by group.
 */
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/board/Board.h"
#include "game/pieces/Effects.h"
#include "game/pieces/Gem.h"

// ---- jokers that place a special gem ------------------------------------------------------

void Board::DestroyAndPutBomb(Cell pos) {
    const int index = SpendPlacingJoker();
    if (index < 0 || index > 2) {
        engine::Log::Warning("Board: no dynamite, lollipop or firework joker is picked; nothing is placed");
        return;
    }
    // NewBomb's template is picked through jokerIndex, so it is set first. The effect is read from
    // the old gem and must come before TakeOff. The new gem fills the same cell, so no cascade is
    // started.
    jokerIndex = index;
    if (Gem* g = allGems.Get(pos)) {
        PlaceEffect(g->destroyEffect, pos);
        TakeOff(pos);
        NewBomb(pos, bomb[jokerIndex]);
    }
    CancelJoker();
}

// The start height is above the top row for any cell: on a board 8 high, cell (3, 2) starts at (3,
// 10), while the top row is 7.
void Board::NewBomb(Cell pos, const GemTemplate* gemToSpawn) {
    if (!gemToSpawn || !allGems.InBounds(pos)) {
        engine::Log::Error("Board: no special gem template to place at " + std::to_string(pos.x) + ", " +
                           std::to_string(pos.y));
        return;
    }
    CreateGem(pos, gemToSpawn, {float(pos.x), float(pos.y + height)});  // one board height up
}

// ---- special gems the player makes ---------------------------------------------------------

namespace {
struct Run {
    std::vector<Cell> cells;  // in order along the line
    bool horizontal;
};

bool Shares(const Run& a, const Run& b) {
    for (const Cell c : a.cells)
        if (std::find(b.cells.begin(), b.cells.end(), c) != b.cells.end()) return true;
    return false;
}
}  // namespace

// Works in three passes: collect the runs, join those that share a cell, then choose one special
// and one cell per shape. It changes nothing on the board, and relies on isMatched still being set
// on gems in their cells.
std::vector<Board::MadeSpecial> Board::PlanMadeSpecials(const std::vector<Cell>& swapped) const {
    // Only gems that are going count: a run the list no longer holds (a joker placed on it
    // while an open cascade waited) makes nothing.
    auto kindAt = [this](Cell c) -> std::optional<GemType> {
        const Gem* g = allGems.InBounds(c) ? allGems.Get(c) : nullptr;
        if (!g || !g->isMatched || !IsOrdinary(g->type)) return std::nullopt;
        return g->type;
    };
    std::vector<Run> runs;
    for (const bool horizontal : {true, false}) {
        const int lines = horizontal ? height : width, along = horizontal ? width : height;
        for (int line = 0; line < lines; ++line) {
            auto cell = [&](int i) { return horizontal ? Cell{i, line} : Cell{line, i}; };
            // Each run is taken at full length and the scan resumes after it, so five in a row
            // gives one run of five, not overlapping threes. A cell without a countable kind just
            // moves the scan on by one.
            for (int start = 0; start < along;) {
                const std::optional<GemType> k = kindAt(cell(start));
                int end = start + 1;
                while (k && end < along && kindAt(cell(end)) == k) ++end;
                if (k && end - start >= 3) {
                    Run r{{}, horizontal};
                    for (int i = start; i < end; ++i) r.cells.push_back(cell(i));
                    runs.push_back(std::move(r));
                }
                start = end;
            }
        }
    }

    // Runs that cross or touch end to end share a gem: together they are one shape.
    std::vector<int> group(runs.size());
    // Each run starts as its own group; root follows the links to the group's representative and
    // shortens the path on the way. Joining is transitive: if A shares a cell with B and B with C,
    // all three make one shape.
    for (size_t i = 0; i < runs.size(); ++i) group[i] = int(i);
    std::function<int(int)> root = [&](int i) {
        return group[size_t(i)] == i ? i : group[size_t(i)] = root(group[size_t(i)]);
    };
    for (size_t i = 0; i < runs.size(); ++i)
        for (size_t j = i + 1; j < runs.size(); ++j)
            if (Shares(runs[i], runs[j])) group[size_t(root(int(j)))] = root(int(i));

    std::vector<MadeSpecial> made;
    for (size_t g = 0; g < runs.size(); ++g) {
        // Only a representative goes on, so a shape yields at most one special. It belongs to its
        // own group, so shape has a front.
        if (root(int(g)) != int(g)) continue;
        std::vector<const Run*> shape;
        for (size_t i = 0; i < runs.size(); ++i)
            if (root(int(i)) == int(g)) shape.push_back(&runs[i]);
        const Run* longest = shape.front();
        bool across = false, along = false;
        for (const Run* r : shape) {
            if (r->cells.size() > longest->cells.size()) longest = r;
            (r->horizontal ? across : along) = true;
        }
        // The order of the tests decides: a crossing shape with an arm of five gives 1, one with
        // arms of four and three gives 0, a straight four gives 2, and a plain three gives
        // nothing.
        int index = -1;
        if (longest->cells.size() >= 5)
            index = 1;  // lollipop
        else if (across && along)
            index = 0;  // dynamite
        else if (longest->cells.size() == 4)
            index = 2;  // firework
        if (index < 0) continue;

        // The first swapped cell inside the shape wins. Later cascade rounds have no swapped
        // cells, so they use the crossing or the middle.
        std::optional<Cell> at;
        for (const Cell c : swapped)
            for (const Run* r : shape)
                if (!at && std::find(r->cells.begin(), r->cells.end(), c) != r->cells.end()) at = c;
        if (!at && index == 0) {
            for (const Run* a : shape)
                for (const Run* b : shape)
                    if (!at && a->horizontal && !b->horizontal)
                        for (const Cell c : a->cells)
                            if (std::find(b->cells.begin(), b->cells.end(), c) != b->cells.end()) at = c;
        }
        // Integer division picks the middle: index 2 of five cells, index 1 of four, the one
        // nearer the start of the line.
        if (!at) at = longest->cells[(longest->cells.size() - 1) / 2];
        made.push_back({*at, index});
    }
    return made;
}

// ---- effects of the special gems ----------------------------------------------------------

void Board::CreateTrailforBomb(Cell pos, Cell targetPos) {
    if (!trailTemplate) return;
    engine::SceneObject* o = scene().Instantiate(trailTemplate, {float(pos.x), float(pos.y)});
    if (auto* trail = o->GetComponent<TrailMove>()) {
        trail->targetPos = targetPos;
        trail->canMove = true;
    }
}

void Board::CreateTrailforLollipop(Cell bombPosition) {
    if (lolSpriteTemplate)
        StartRoutine(DestroyLolSpriteObj(
            scene().Instantiate(lolSpriteTemplate, {float(bombPosition.x), float(bombPosition.y)})));
    PlaySfx(Sfx::GemBreakThree);
}

void Board::FireworkSpriteEffectTime(Cell fireworkPosition) {
    if (!fireworkSpriteTemplate) return;
    StartRoutine(DestroyFireworkSpriteObj(
        scene().Instantiate(fireworkSpriteTemplate, {float(fireworkPosition.x), float(fireworkPosition.y)})));
}

engine::Routine Board::DestroyLolSpriteObj(engine::SceneObject* effect) {
    co_await engine::WaitForSeconds{kLollipopBurstLife};
    // The sprite may have gone during the wait, so its pointer is looked up among the scene's
    // objects before it is used.
    if (IsLiveObject(effect)) scene().Destroy(effect);
}

engine::Routine Board::DestroyFireworkSpriteObj(engine::SceneObject* effect) {
    co_await engine::WaitForSeconds{kFireworkBurstLife};
    if (IsLiveObject(effect)) scene().Destroy(effect);
}

// The size of a group is heard, not seen: three, four and five each have their own break,
// and everything else that is more than one gem shares the fourth.
void Board::DestroyTrailBaslat() {
    switch (destroyTrailList.size()) {
        case 0:
        case 1: break;
        case 3: PlaySfx(Sfx::GemBreak); break;
        case 4: PlaySfx(Sfx::GemBreakTwo); break;
        case 5: PlaySfx(Sfx::GemBreakThree); break;
        default: PlaySfx(Sfx::GemBreakFour); break;
    }
    // Emptied even when no sound played, because the caller pushes the first gem of the next group
    // straight afterwards.
    destroyTrailList.clear();
}

// ---- the hint's word gem ------------------------------------------------------------------

void Board::DestroyMatchedGemAtWord(Cell pos) {
    // Unlike DestroyMatchedGemAt, this leaves the tiles undamaged and credits no diamonds. The
    // hint is spent only when a matched gem stands here.
    Gem* g = allGems.Get(pos);
    if (g && g->isMatched) {
        SpendHint();
        const auto& looks = g->object().children();
        if (looks.size() > 1) looks[1]->SetActive(false);
        if (looks.size() > 2) looks[2]->SetActive(true);
        PlaceEffect(g->destroyEffect, pos);
        if (g->type == GemType::word) SendLetterToSlot(pos, g);
        TakeOff(pos);
    }
    // Runs even if nothing was removed. It begins with gravity so that gems above drop into the
    // hole, and adds no input hold of its own.
    StartCascade(CascadeFrom::Fall, false);
}
