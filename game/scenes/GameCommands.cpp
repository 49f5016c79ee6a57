// The scenario commands that need the game's rules: setting up boards, playing moves and
// answering the hidden word through the same paths a player's touches take.
#include <filesystem>
#include <map>
#include <sstream>

#include "engine/app/Engine.h"
#include "engine/core/Scene.h"
#include "engine/script/ScenarioRunner.h"
#include "game/board/BackgroundTile.h"
#include "game/board/Board.h"
#include "game/board/GemTemplates.h"
#include "game/pieces/Gem.h"
#include "game/scenes/AdAndPrivacyCommands.h"
#include "game/scenes/GameAssets.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/GameSession.h"
#include "game/scenes/WordUi.h"

using engine::ScenarioRunner;
using Line = ScenarioRunner::Line;

namespace {
// The round's end hides the board but keeps it: a move played on it then does what a
// player's touch would do, which is nothing, and a board can still be set up.
Board* FindBoard(ScenarioRunner& r, const Line& l) {
    engine::Scene* s = r.engine().scene();
    Board* b = s ? s->FindObjectOfType<Board>(true) : nullptr;
    if (!b) r.BadLine(l, "'" + l.command + "' needs the game scene's board");
    return b;
}

bool ParseWhole(const std::string& token, int& out) {
    try {
        size_t used = 0;
        out = std::stoi(token, &used);
        return used == token.size();
    } catch (...) {
        return false;
    }
}

bool ParseCell(const Line& l, size_t at, Cell& c) {
    try {
        size_t used = 0;
        c.x = std::stoi(l.args.at(at), &used);
        if (used != l.args[at].size()) return false;
        c.y = std::stoi(l.args.at(at + 1), &used);
        return used == l.args[at + 1].size();
    } catch (...) {
        return false;
    }
}

engine::Vec2 CellToScreen(ScenarioRunner& r, const Board& b, engine::Vec2 cell) {
    return r.WorldToScreen(b.object().TransformPoint(cell));
}

std::optional<GemType> ParseKind(const std::string& token) {
    if (auto byName = GemTypeFromName(token)) return byName;
    try {
        size_t used = 0;
        int n = std::stoi(token, &used);
        if (used == token.size()) return GemTypeFromNumber(n);
    } catch (...) {}
    return std::nullopt;
}

void SetBoard(ScenarioRunner& r, const Line& l) {
    Board* b = FindBoard(r, l);
    if (!b) return;
    const GemTemplates* templates = GameAssets::TemplatesOf(*b);
    if (!templates) return r.BadLine(l, "the board has no gem templates");
    if (int(l.block.size()) != b->height)
        return r.BadLine(l,
                         "board needs " + std::to_string(b->height) + " rows, got " + std::to_string(l.block.size()));
    // Parse everything before touching the board, so a bad token leaves it as it was.
    Grid<const GemTemplate*> wanted(b->width, b->height, nullptr);
    for (int row = 0; row < b->height; ++row) {
        std::istringstream in(l.block[size_t(row)]);
        std::vector<std::string> tokens;
        for (std::string t; in >> t;) tokens.push_back(t);
        if (int(tokens.size()) != b->width)
            return r.BadLine(l, "board row " + std::to_string(row + 1) + " needs " + std::to_string(b->width) +
                                    " cells, got " + std::to_string(tokens.size()));
        int y = b->height - 1 - row;  // top row first
        for (int x = 0; x < b->width; ++x) {
            if (tokens[size_t(x)] == "-") continue;
            auto kind = ParseKind(tokens[size_t(x)]);
            if (!kind) return r.BadLine(l, "unknown gem kind '" + tokens[size_t(x)] + "'");
            wanted.Set(x, y, &templates->Of(*kind));
        }
    }
    b->ClearGems();
    for (int x = 0; x < b->width; ++x) {
        for (int y = 0; y < b->height; ++y) {
            const GemTemplate* t = wanted.Get(x, y);
            if (!t || b->blankSpaces.Get(x, y)) continue;
            b->CreateGem({x, y}, t, {float(x), float(y)});  // already at rest in its cell
        }
    }
}

void LayTile(ScenarioRunner& r, const Line& l) {
    Board* b = FindBoard(r, l);
    if (!b) return;
    Cell c;
    int hp = 0;
    if (!ParseWhole(l.args[3], hp)) return r.BadLine(l, "tile KIND X Y HP");
    if (!ParseCell(l, 1, c) || !b->allGems.InBounds(c)) return r.BadLine(l, "tile cell outside the board");
    const std::string& kind = l.args[0];
    engine::Template* tmpl = nullptr;
    Grid<BackgroundTile*>* grid = nullptr;
    if (kind == "breakable")
        tmpl = &b->bgTileBreakableTemplate, grid = &b->breakableTiles;
    else if (kind == "lock")
        tmpl = &b->bgTileLockTemplate, grid = &b->lockTiles;
    else if (kind == "concrete")
        tmpl = &b->bgTileConcreteTemplate, grid = &b->concreteTiles;
    else
        return r.BadLine(l, "tile kind is breakable, lock or concrete");
    if (BackgroundTile* old = grid->Get(c)) b->scene().Destroy(&old->object());
    grid->Set(c, nullptr);
    // A tile with no hit points left is a broken one, and the board lets go of a broken tile
    // at once (it would destroy itself next frame under the board's reference): none stands.
    if (hp <= 0) return;
    engine::SceneObject* o =
        b->scene().Instantiate(*tmpl, b->object().TransformPoint({float(c.x), float(c.y)}), &b->object());
    auto* tile = o->GetComponent<BackgroundTile>();
    if (!tile) return r.BadLine(l, "the tile template has no BackgroundTile");
    tile->hitPoints = hp;
    grid->Set(c, tile);
}

void Drag(ScenarioRunner& r, const Line& l) {
    Board* b = FindBoard(r, l);
    if (!b) return;
    Cell c;
    if (!ParseCell(l, 0, c)) return r.BadLine(l, "drag X Y DIR");
    static const std::map<std::string, engine::Vec2> dirs{
        {"right", {1, 0}}, {"left", {-1, 0}}, {"up", {0, 1}}, {"down", {0, -1}}};
    auto it = dirs.find(l.args[2]);
    if (it == dirs.end()) return r.BadLine(l, "drag direction is right, left, up or down");
    engine::Vec2 from{float(c.x), float(c.y)};
    // Both ends before the press: its frame may switch scenes and take the board along.
    const engine::Vec2 down = CellToScreen(r, *b, from), up = CellToScreen(r, *b, from + it->second);
    r.PointerDown(down);
    r.PointerUp(up);
}

void Tap(ScenarioRunner& r, const Line& l) {
    Board* b = FindBoard(r, l);
    if (!b) return;
    Cell c;
    if (!ParseCell(l, 0, c)) return r.BadLine(l, "tap X Y");
    engine::Vec2 at = CellToScreen(r, *b, {float(c.x), float(c.y)});
    r.PointerDown(at);
    r.PointerUp(at);
}

}  // namespace

void RegisterGameCommands(ScenarioRunner& runner) {
    runner.AddCommand("world", {[](ScenarioRunner& r, const Line& l) {
                                    std::error_code ec;
                                    std::string path = r.ResolvePath(l.rest);
                                    if (!std::filesystem::is_regular_file(path, ec))
                                        return r.BadLine(l, "cannot read world file " + l.rest);
                                    GameSession::worldPath = std::filesystem::absolute(path, ec).string();
                                },
                                1, -1});
    runner.AddCommand("board", {SetBoard, 0, 0, true});
    runner.AddCommand("tile", {LayTile, 4, 4});
    runner.AddCommand("drag", {Drag, 3, 3});
    runner.AddCommand("tap", {Tap, 2, 2});
    RegisterWordCommands(runner);
    RegisterMenuCommands(runner);
    RegisterAdAndPrivacyCommands(runner);
}
