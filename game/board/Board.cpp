/*
 * Lays out one level and keeps the record of which gem stands in which cell. Awake copies the
 * level's settings and sizes the tile grids. Start then sizes the gem grid, chooses the kinds in
 * play into `gems` and runs Setup, which places blanks and special tiles before gems because the
 * gem loop skips blank and concrete cells. After that, gems are made, moved, swapped and taken off
 * through the operations at the end, which keep grid_ and the gems' posIndex in agreement. Input
 * is gated separately by the bits in holds_.
 */
#include "game/board/Board.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/KeyValueStore.h"
#include "game/board/BackgroundTile.h"
#include "game/data/TileKind.h"
#include "game/pieces/Gem.h"

namespace {
std::string CellText(int x, int y) { return std::to_string(x) + ", " + std::to_string(y); }
}  // namespace

// ---- engine steps ---------------------------------------------------------------------------

void Board::Awake() {
    // Comes first because it overwrites width, height and gemCesit, which size everything below.
    // The gem grid itself waits for Start.
    ReadLevel();
    FindControllers();
    // A negative size becomes 0, so -3 x 5 turns into 0 x 5 and the loops over cells never run.
    if (width < 0 || height < 0) {
        engine::Log::Error("Board: a board of " + std::to_string(width) + " x " + std::to_string(height) +
                           " cells cannot be laid; it stays empty");
        width = std::max(width, 0);
        height = std::max(height, 0);
    }
    blankSpaces.Resize(width, height, false);
    breakableTiles.Resize(width, height, nullptr);
    lockTiles.Resize(width, height, nullptr);
    concreteTiles.Resize(width, height, nullptr);
    // Must be settled before the cast below, since a negative count turned into size_t would ask
    // for an enormous vector.
    if (gemCesit < 0) {
        engine::Log::Warning("Board: gemCesit " + std::to_string(gemCesit) + " is below 0; the level plays no gems");
        gemCesit = 0;
    }
    // Null placeholders only; FillGemsFrom puts the real templates in during Start.
    gems.assign(size_t(gemCesit), nullptr);
}

// The saved index is the level map's, and a world file can shrink under it between
// versions; the nearest level that exists is a better answer than none.
void Board::ReadLevel() {
    totalLevel = int(world.levels.size());
    level = engine::Prefs::GetInt("currentLevel");
    // Has to return before the clamp: with no levels the upper bound would be -1, below the lower
    // bound, which std::clamp does not allow.
    if (totalLevel == 0) {
        engine::Log::Warning("Board: the world lists no levels; the board plays its own settings");
        return;
    }
    // With 12 levels, a saved 15 plays level 11 and a saved -1 plays level 0. Only the member
    // changes here; the saved preference keeps its value.
    const int clamped = std::clamp(level, 0, totalLevel - 1);
    if (clamped != level) {
        engine::Log::Warning("Board: saved level " + std::to_string(level) + " is outside the world's " +
                             std::to_string(totalLevel) + " levels; playing level " + std::to_string(clamped));
        level = clamped;
    }
    // From here the level's values replace the ones wired in the scene, which otherwise stay in
    // force.
    const Level& l = world.levels[size_t(level)];
    width = l.width;
    height = l.height;
    isAutoGem = l.isAutoGem;
    gemCesit = l.gemCesit;
    bombChance = l.bombChance;
    wordChance = l.wordChance;
    wordChanceRange = l.wordChanceRange;
    matchSpecials = l.matchSpecials;
    tileLayout = l.tileLayout;
}

void Board::Start() {
    if (engine::SceneObject* cam = scene().Find("Main Camera")) _mainCam = cam->GetComponent<engine::Camera>();
    // Needed before Setup, because SpawnGem refuses a cell that lies outside the gem grid.
    grid_.Resize(width, height, nullptr);
    if (isAutoGem) {
        ToDoGemList();
    } else {
        ToDoGemListNotAuto();
    }
    Setup();
    FitBackground();
    ClipToCells();
}

// New gems drop in from above the board; over the word's slots they are hidden, and show as
// they come over the top row. A pressed or leaning gem may stand out past the cells a little,
// and nothing falls in at the sides or the bottom.
void Board::ClipToCells() {
    // Cells are centred on whole coordinates, so a 5 x 5 board reaches from -0.5 to 4.5. The clip
    // then runs from -1 to 5 across and from -1 to 4.6 upwards, leaving only 0.1 over the top row.
    // A new gem starting at y = 6 is therefore out of sight.
    constexpr float kAboveTop = 0.1f, kElsewhere = 0.5f;
    auto* clip = object().GetComponent<engine::SpriteClip>();
    if (!clip) clip = object().AddComponent<engine::SpriteClip>();
    clip->area = {-0.5f - kElsewhere, -0.5f - kElsewhere, float(width) + 2.f * kElsewhere,
                  float(height) + kElsewhere + kAboveTop};
}

// ---- holds --------------------------------------------------------------------------------

void Board::AddHold(InputHold hold) { holds_ |= 1u << unsigned(hold); }

// Clears this hold's bit alone. Holds can overlap, so currentState stays `wait` until the last one
// is gone.
void Board::RemoveHold(InputHold hold) { holds_ &= ~(1u << unsigned(hold)); }

bool Board::HasHold(InputHold hold) const { return (holds_ & (1u << unsigned(hold))) != 0; }

void Board::DumpState(nlohmann::json& dump) const {
    using nlohmann::json;
    // The outer array is indexed by x and the inner by y, so a cell reads as [x][y] with y = 0
    // first.
    auto perCell = [this](auto value) {
        json columns = json::array();
        for (int x = 0; x < width; ++x) {
            json column = json::array();
            for (int y = 0; y < height; ++y) column.push_back(value(x, y));
            columns.push_back(std::move(column));
        }
        return columns;
    };
    // The inner lambda keeps a reference to the grid, which is fine for the board's members but
    // not for a temporary.
    auto hitPoints = [](const Grid<BackgroundTile*>& grid) {
        return [&grid](int x, int y) -> json {
            const BackgroundTile* t = grid.Get(x, y);
            return t ? json(t->hitPoints) : json(nullptr);
        };
    };
    json& b = dump["board"];
    b["width"] = width;
    b["height"] = height;
    b["level"] = level;
    b["currentState"] = std::string(BoardStateName(currentState()));
    json holds = json::array();
    for (int h = 0; h < kInputHoldCount; ++h)
        if (HasHold(InputHold(h))) holds.push_back(std::string(InputHoldName(InputHold(h))));
    b["holds"] = std::move(holds);
    b["atRest"] = AtRest();
    // Nothing on it moves until someone acts: at rest and taking moves, or put away by the
    // round's result (mid-chain too) until extra time brings it back. A wait for rest ends here.
    b["settled"] = (AtRest() && currentState() == BoardState::move) || HasHold(InputHold::Result);
    b["currentJokerState"] = std::string(JokerStateName(currentJokerState));
    b["shuffleStart"] = shuffleStart;
    b["cells"] = perCell([this](int x, int y) -> json {
        const Gem* g = allGems.Get(x, y);
        return g ? json(int(g->type)) : json(nullptr);
    });
    b["blank"] = perCell([this](int x, int y) { return json(blankSpaces.Get(x, y)); });
    b["breakable"] = perCell(hitPoints(breakableTiles));
    b["lock"] = perCell(hitPoints(lockTiles));
    b["concrete"] = perCell(hitPoints(concreteTiles));
    b["gemCount"] = LiveGemCount();
}

int Board::LiveGemCount() const { return int(LiveGems().size()); }

// ---- choosing the level's kinds -----------------------------------------------------------

void Board::ToDoGemList() {
    // Eight kinds or more draw on two pools together; fewer come from a single pool picked at
    // random.
    if (gemCesit >= 8) {
        FillGemsFrom({&gemsAllY, &gemsAllC});
        return;
    }
    switch (engine::Random::Range(0, 3)) {
        case 0: FillGemsFrom({&gemsAllZ}); break;
        case 1: FillGemsFrom({&gemsAllY}); break;
        default: FillGemsFrom({&gemsAllC}); break;
    }
}

void Board::ToDoGemListNotAuto() { FillGemsFrom({&gemsAll}); }

// A level asking for more kinds than its pool holds still gets distinct kinds: it takes every
// kind its pool has, the other pools make up the difference, and only when every pool
// together is short does the level play with fewer kinds.
void Board::FillGemsFrom(const std::vector<std::vector<const GemTemplate*>*>& pools) {
    // Kinds are told apart by type, not by pointer, so two templates of one type count as a single
    // kind.
    auto sameKind = [](const std::vector<const GemTemplate*>& list, const GemTemplate* t) {
        return std::any_of(list.begin(), list.end(), [t](const GemTemplate* o) { return o->type == t->type; });
    };
    auto append = [&](std::vector<const GemTemplate*>& into, const std::vector<const GemTemplate*>& pool) {
        for (const GemTemplate* t : pool)
            if (t && !sameKind(gemsAllList, t) && !sameKind(into, t)) into.push_back(t);
    };
    // Appends without clearing, so kinds already in gemsAllList are counted in `own` and can be
    // drawn.
    for (auto* pool : pools) append(gemsAllList, *pool);
    const int own = int(gemsAllList.size());
    std::vector<const GemTemplate*> others;
    if (own < gemCesit) {
        for (auto* other : {&gemsAllY, &gemsAllZ, &gemsAllC, &gemsAll}) append(others, *other);
        engine::Log::Warning("Board: the level asks for " + std::to_string(gemCesit) + " kinds but its pool holds " +
                             std::to_string(own) + "; the other pools make up the difference");
        // Asking for 6 kinds with 4 in the pool and 3 elsewhere gives a total of 7, enough to play
        // 6. With only 1 elsewhere the total is 5, and gemCesit drops to 5 before `gems` is sized.
        const int total = own + int(others.size());
        if (total < gemCesit) {
            engine::Log::Error("Board: only " + std::to_string(total) + " gem kinds exist in all pools; the level " +
                               "plays " + std::to_string(total) + " instead of " + std::to_string(gemCesit));
            gemCesit = total;
        }
    }
    gems.assign(size_t(gemCesit), nullptr);
    // Removes what it draws, which is what keeps the chosen kinds distinct. The list must not be
    // empty.
    auto take = [](std::vector<const GemTemplate*>& from) {
        const int k = engine::Random::Range(0, int(from.size()));
        const GemTemplate* t = from[size_t(k)];
        from.erase(from.begin() + k);
        return t;
    };
    // The level's own kinds run out before the others are touched: with own = 4 and gemCesit = 6,
    // slots 0 to 3 come from the pool and 4 and 5 from the others. The cap on gemCesit ensures
    // neither list is drawn from when empty.
    for (int i = 0; i < gemCesit; ++i) gems[size_t(i)] = i < own ? take(gemsAllList) : take(others);
    // gemsAllList ends up holding the kinds that were gathered but not drawn.
    gemsAllList.insert(gemsAllList.end(), others.begin(), others.end());
}

// Gives null when no kinds are in play. SpawnGem accepts that and leaves the cell empty unless one
// of its chance draws supplies a template.
const GemTemplate* Board::DrawGemTemplate() const {
    if (gems.empty()) return nullptr;
    return gems[size_t(engine::Random::Range(0, int(gems.size())))];
}

// ---- laying the board ---------------------------------------------------------------------

void Board::Setup() {
    GenerateBlankSpaces();
    GenerateBreakableTiles();
    GenerateLockTiles();
    GenerateConcreteTiles();
    // Columns go left to right and each one from the bottom up, so when a cell is filled only its
    // left and lower neighbours can already hold gems. MatchesAt depends on this order.
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            if (blankSpaces.Get(x, y)) continue;
            engine::SceneObject* bg = scene().Instantiate(bgTileTemplate, {float(x), float(y)}, &object());
            bg->SetName("BG Tile - " + CellText(x, y));
            if (concreteTiles.Get(x, y)) continue;
            // Tested inside the loop so that the background tiles are still laid when there are no
            // kinds.
            if (gems.empty()) continue;
            int k = engine::Random::Range(0, int(gems.size()));
            // Redraws until the kind completes no run of three. The cap matters when few kinds are
            // in play: with one kind every redraw gives the same result and the loop would never
            // end. After kMaxRedraws the last draw stands, run or not.
            for (int redraws = 0; redraws < kMaxRedraws && MatchesAt({x, y}, gems[size_t(k)]->type); ++redraws)
                k = engine::Random::Range(0, int(gems.size()));
            SpawnGem({x, y}, gems[size_t(k)]);
        }
    }
    if (gems.empty()) engine::Log::Error("Board: the level has no gem kinds to play; the board stays empty");
}

bool Board::TileCellOnBoard(const TileType& t, const char* pass) const {
    if (t.x >= 0 && t.y >= 0 && t.x < width && t.y < height) return true;
    engine::Log::Warning(std::string("Board: ") + pass + " entry at " + CellText(t.x, t.y) + " lies outside the " +
                         std::to_string(width) + " x " + std::to_string(height) + " board; it is dropped");
    return false;
}

void Board::GenerateBlankSpaces() {
    // The kind is tested before the position, so an entry off the board is reported only by the
    // pass it belongs to.
    for (const TileType& t : tileLayout)
        if (t.tileKind == TileKind::Blank && TileCellOnBoard(t, "Blank")) blankSpaces.Set(t.x, t.y, true);
}

// A second tile of one kind on a cell would leave the first one standing with nobody to
// break it; the first one laid wins.
BackgroundTile* Board::LayTile(const TileType& t, const engine::Template& tmpl, Grid<BackgroundTile*>& grid,
                               const char* what) {
    if (!TileCellOnBoard(t, what)) return nullptr;
    if (grid.Get(t.x, t.y)) {
        engine::Log::Warning(std::string("Board: a second ") + what + " tile at " + CellText(t.x, t.y) + " is dropped");
        return nullptr;
    }
    // Whether the template carries a BackgroundTile shows only once a copy exists, so a failed
    // copy has to be destroyed again below.
    engine::SceneObject* o = scene().Instantiate(tmpl, {float(t.x), float(t.y)}, &object());
    BackgroundTile* tile = o->GetComponent<BackgroundTile>();
    if (!tile) {
        engine::Log::Error(std::string("Board: the ") + what + " tile template carries no BackgroundTile; " +
                           "the tile at " + CellText(t.x, t.y) + " is dropped");
        scene().Destroy(o);
        return nullptr;
    }
    grid.Set(t.x, t.y, tile);
    return tile;
}

void Board::GenerateBreakableTiles() {
    for (const TileType& t : tileLayout)
        if (t.tileKind == TileKind::Breakable) LayTile(t, bgTileBreakableTemplate, breakableTiles, "Breakable");
}

void Board::GenerateLockTiles() {
    for (const TileType& t : tileLayout)
        if (t.tileKind == TileKind::Lock && LayTile(t, bgTileLockTemplate, lockTiles, "Lock"))
            engine::Log::Info("lock");
}

void Board::GenerateConcreteTiles() {
    for (const TileType& t : tileLayout)
        if (t.tileKind == TileKind::Concrete && LayTile(t, bgTileConcreteTemplate, concreteTiles, "Concrete"))
            engine::Log::Info("concret");
}

// ---- spawning -----------------------------------------------------------------------------

void Board::SpawnGem(Cell pos, const GemTemplate* gemToSpawn) {
    // Both draws happen on every call, so a seeded run stays in step whatever comes out.
    if (engine::Random::Range(0.f, 250.f) < bombChance) {
        // With bombChance at 2 this happens in 2 of 250 spawns, or 0.8%, split evenly between the
        // first two entries. The third entry of `bomb` never drops by chance.
        const GemTemplate* special = engine::Random::Range(0.f, 2.f) < 1.f ? bomb[0] : bomb[1];
        if (special) gemToSpawn = special;
    }
    // The draw stands first in the condition so that it is made even when no word gem is allowed.
    // At 3 out of 50 it succeeds 6% of the time, and a word gem then replaces any special chosen
    // above.
    if (engine::Random::Range(0.f, wordChanceRange) < wordChance && WordGemAllowed() && wordGem) gemToSpawn = wordGem;
    if (!allGems.InBounds(pos)) {
        engine::Log::Error("Board: no cell " + CellText(pos.x, pos.y) + " on a " + std::to_string(width) + " x " +
                           std::to_string(height) + " board; no gem is spawned");
        return;
    }
    if (!gemToSpawn) {
        // Logged once per board, since otherwise each empty cell would repeat the error.
        if (!warnedNoTemplates_)
            engine::Log::Error("Board: no gem template for cell " + CellText(pos.x, pos.y) +
                               "; empty cells stay empty");
        warnedNoTemplates_ = true;
        return;
    }
    CreateGem(pos, gemToSpawn, {float(pos.x), float(height + 1)});  // two rows above the top
}

Gem* Board::CreateGem(Cell pos, const GemTemplate* tmpl, engine::Vec2 start) {
    if (!grid_.InBounds(pos)) {
        engine::Log::Error("Board: no cell " + CellText(pos.x, pos.y) + " for a new gem; none is made");
        return nullptr;
    }
    // Removes the old gem before the new copy is made, so a template that makes no Gem leaves the
    // cell empty.
    if (grid_.Get(pos)) {
        engine::Log::Error("Board: a new gem for " + CellText(pos.x, pos.y) +
                           " found the cell taken; the old gem goes");
        RemoveGem(pos);
    }
    // `start` is where the object appears, while `pos` is the cell it occupies from the outset;
    // the two usually differ for a falling gem.
    engine::SceneObject* o = scene().Instantiate(tmpl->tmpl, object().TransformPoint(start), &object());
    o->SetName("Gem - " + CellText(pos.x, pos.y));
    Gem* g = o->GetComponent<Gem>();
    if (!g) {
        engine::Log::Error("Board: the template \"" + tmpl->tmpl.name + "\" makes no Gem; it is dropped");
        scene().Destroy(o);
        return nullptr;
    }
    // Written before SetupGem, so the grid already lists the gem while it is being set up.
    grid_.Set(pos, g);
    g->SetupGem(pos, this);
    return g;
}

void Board::MoveGem(Gem* gem, Cell to) {
    // The target must be empty, which also rules out a move onto the gem's own cell, and the grid
    // must agree that the gem stands where its posIndex says.
    if (!gem || !grid_.InBounds(to) || grid_.Get(to) || grid_.Get(gem->posIndex) != gem) {
        engine::Log::Error("Board: a gem cannot move to " + CellText(to.x, to.y) + "; it stays");
        return;
    }
    // The old cell is cleared while posIndex still names it; after the update this would empty the
    // wrong cell.
    grid_.Set(gem->posIndex, nullptr);
    gem->posIndex = to;
    grid_.Set(to, gem);
}

// The return value alone does not tell whether a swap took place: a fixed gem is returned too,
// with nothing moved. Callers have to compare the dragged gem's posIndex with `with`.
Gem* Board::SwapGems(Gem* gem, Cell with) {
    if (!gem || grid_.Get(gem->posIndex) != gem || !grid_.InBounds(with)) return nullptr;
    if (lockTiles.Get(gem->posIndex) || lockTiles.Get(with)) return nullptr;
    Gem* other = grid_.Get(with);
    if (!other || !other->Swappable()) return other;
    const Cell from = gem->posIndex;
    gem->posIndex = with;
    other->posIndex = from;
    grid_.Set(with, gem);
    grid_.Set(from, other);
    return other;
}

void Board::UndoSwap(Gem* gem, Gem* other) {
    // Looks both pointers up in the grid before reading through them, as either gem may have been
    // destroyed since the swap.
    if (!HoldsGem(gem) || !HoldsGem(other)) {
        engine::Log::Warning("Board: a swap to undo has lost a gem; the board keeps it as it stands");
        return;
    }
    const Cell back = gem->previousPos;
    // If `gem` went from (2, 3) to (3, 3), `other` must still stand in (2, 3). Should something
    // else be there by now, going back would overwrite it.
    if (grid_.Get(back) != other) {
        engine::Log::Warning("Board: a swap to undo finds its cells changed; the board keeps it as it stands");
        return;
    }
    // `other` takes over the cell before `gem` gives it up, so no temporary is needed.
    other->posIndex = gem->posIndex;
    gem->posIndex = back;
    grid_.Set(other->posIndex, other);
    grid_.Set(back, gem);
}

// The one place a gem leaves the grid; whoever calls it has done what the leaving means.
void Board::TakeOff(Cell pos) {
    Gem* g = grid_.Get(pos);
    if (!g) return;
    // The cell is emptied before the object is destroyed, so the grid never points at a gem on its
    // way out.
    grid_.Set(pos, nullptr);
    scene().Destroy(&g->object());
}

void Board::RemoveGem(Cell pos) { TakeOff(pos); }

void Board::ClearGems() {
    // Walks the grid's own size rather than width and height, which may have changed since it was
    // last sized; the resize below brings them together.
    for (int x = 0; x < grid_.width(); ++x)
        for (int y = 0; y < grid_.height(); ++y) TakeOff({x, y});
    grid_.Resize(width, height, nullptr);
}

bool Board::HoldsGem(const Gem* gem) const {
    if (!gem) return false;
    // Compares addresses only and never reads through `gem`, which is why a pointer to a destroyed
    // gem may be passed. The cost is a scan of the whole grid.
    for (int x = 0; x < grid_.width(); ++x)
        for (int y = 0; y < grid_.height(); ++y)
            if (grid_.Get(x, y) == gem) return true;
    return false;
}

// Looks only two cells left and two down, so it finds runs that end at this cell, not ones that
// pass through it or start from it. For (2, 0) it compares (1, 0) and (0, 0); a cell with x = 1
// has too few neighbours on the left. An empty cell breaks a run.
bool Board::MatchesAt(Cell postToCheck, GemType kind) const {
    const int x = postToCheck.x, y = postToCheck.y;
    auto same = [&](int cx, int cy) {
        const Gem* g = allGems.Get(cx, cy);
        return g && g->type == kind;
    };
    if (x > 1 && same(x - 1, y) && same(x - 2, y)) return true;
    return y > 1 && same(x, y - 1) && same(x, y - 2);
}
