#pragma once
// A game-scene board built the way the scene builds it, with the real templates, plus a way
// to lay out exactly the gems a test needs.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SoundLog.h"
#include "engine/render/Camera.h"
#include "engine/store/KeyValueStore.h"
#include "game/board/BackgroundTile.h"
#include "game/board/Board.h"
#include "game/board/GemTemplates.h"
#include "game/pieces/Gem.h"
#include "game/pieces/MatchFinder.h"
#include "tests/support/SceneDriver.h"

namespace boardtest {

// Layout legend, rows written top row first as on screen:
//   a..h  ordinary kinds 0..7    D dynamite  L lollipop  F firework  S stone  X fixed stone
//   W word gem   . empty cell (part of the board)   # blank cell (not part of the board)
//   ' '   filler: an ordinary kind of its own (10 to 69) that lines up with nothing nearby
inline GemType KindOf(char c, int& filler) {
    switch (c) {
        case ' ': return static_cast<GemType>(10 + (filler++ % 60));
        case 'D': return GemType::bomb;
        case 'L': return GemType::bombArt;
        case 'F': return GemType::bombFirework;
        case 'S': return GemType::stone;
        case 'X': return GemType::stoneSabit;
        case 'W': return GemType::word;
        default: return static_cast<GemType>(c - 'a');
    }
}

inline bool Has(const std::vector<engine::LogLine>& lines, const std::string& part) {
    for (const auto& l : lines)
        if (l.text.find(part) != std::string::npos) return true;
    return false;
}

inline int Count(const std::vector<engine::LogLine>& lines, const std::string& exact) {
    int n = 0;
    for (const auto& l : lines) n += l.text == exact;
    return n;
}

class BoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetClock();
        engine::Random::Seed(1);
        engine::Prefs::Use(engine::CreateMemoryStore());
        engine::Log::SetEcho(false);
        engine::Log::TakeRecent();
        engine::SoundLog::Take();
    }
    void TearDown() override {
        engine::Log::SetEcho(true);
        engine::Log::TakeRecent();
    }

    // A level with nothing by chance: no special gems, no word gems.
    static Level Plain(int w, int h, int kinds = 3) {
        Level l;
        l.width = w;
        l.height = h;
        l.isAutoGem = false;
        l.gemCesit = kinds;
        l.bombChance = 0.f;
        l.wordChance = 0.f;
        return l;
    }

    // The scene's creation steps for every controller, then the first frame (the board's start).
    Board* Build(const Level& level, const std::function<void(Board&)>& wire = {}) {
        World w;
        w.levels.push_back(level);
        return BuildWorld(w, 0, wire);
    }

    Board* BuildWorld(const World& world, int savedLevel, const std::function<void(Board&)>& wire = {}) {
        engine::Prefs::SetInt("currentLevel", savedLevel);
        scene->BeginCreationBatch();
        engine::SceneObject* camObj = scene->Create("Main Camera");
        camera = camObj->AddComponent<engine::Camera>();
        board = scene->Create("Board")->AddComponent<Board>();
        board->world = world;
        templates.WireInto(*board);
        if (wire) wire(*board);
        finder = scene->Create("MatchFinder")->AddComponent<MatchFinder>();
        scene->EndCreationBatch();
        Frame();
        return board;
    }

    // A board of exactly these gems, at rest in their cells. Blank cells ('#') and `tiles` go
    // into the level, so the board lays them itself.
    Board* BuildLaid(const std::vector<std::string>& rows, std::vector<TileType> tiles = {}) {
        const int h = int(rows.size());
        const int w = h ? int(rows[0].size()) : 0;
        Level l = Plain(w, h);
        for (int row = 0; row < h; ++row)
            for (int x = 0; x < w; ++x)
                if (rows[size_t(row)][size_t(x)] == '#') l.tileLayout.push_back({x, h - 1 - row, TileKind::Blank});
        for (const TileType& t : tiles) l.tileLayout.push_back(t);
        Build(l);
        Lay(rows);
        board->RemoveHold(InputHold::NotStarted);
        return board;
    }

    void Lay(const std::vector<std::string>& rows) {
        for (int x = 0; x < board->width; ++x)
            for (int y = 0; y < board->height; ++y) board->RemoveGem({x, y});
        scene->FlushDestroys();
        const int h = int(rows.size());
        int filler = 0;
        for (int row = 0; row < h; ++row)
            for (int x = 0; x < int(rows[size_t(row)].size()); ++x) {
                const char c = rows[size_t(row)][size_t(x)];
                if (c == '.' || c == '#') continue;
                Put(KindOf(c, filler), {x, h - 1 - row});
            }
    }

    Gem* Put(GemType kind, Cell cell) {
        return board->CreateGem(cell, &templates.Of(kind), {float(cell.x), float(cell.y)});
    }

    // New gems from now on come only from these kinds.
    void RefillWith(std::vector<GemType> kinds) {
        board->gems.clear();
        for (GemType k : kinds) board->gems.push_back(&templates.Of(k));
        board->gemCesit = int(kinds.size());
    }

    // Lists exactly these cells' gems for destruction, in this order, as match finding would.
    void List(const std::vector<Cell>& cells) {
        finder->currentMatches.clear();
        for (Cell c : cells) {
            Gem* g = board->allGems.Get(c);
            ASSERT_NE(g, nullptr) << "no gem at " << c.x << ", " << c.y;
            g->isMatched = true;
            finder->currentMatches.push_back(g);
        }
    }

    Gem* At(int x, int y) const { return board->allGems.Get(x, y); }

    int CountNamed(const std::string& name) const {
        int n = 0;
        for (auto& o : scene->objects())
            if (!o->IsDestroyed() && o->name() == name) ++n;
        return n;
    }

    int LiveGems() const { return int(scene->FindObjectsOfType<Gem>(true).size()); }

    int BoardCells() const {
        int n = 0;
        for (int x = 0; x < board->width; ++x)
            for (int y = 0; y < board->height; ++y) n += !board->blankSpaces.Get(x, y);
        return n;
    }

    // The grid and the gem objects agree: every cell names a live gem that belongs there, no
    // gem is named twice, and every live gem of the board is named by a cell.
    ::testing::AssertionResult OneToOne() const {
        const std::vector<Gem*> live = scene->FindObjectsOfType<Gem>(true);
        const std::unordered_set<const Gem*> liveSet(live.begin(), live.end());
        std::unordered_set<const Gem*> named;
        for (int x = 0; x < board->width; ++x)
            for (int y = 0; y < board->height; ++y) {
                const Gem* g = board->allGems.Get(x, y);
                if (!g) continue;
                const std::string at = std::to_string(x) + ", " + std::to_string(y);
                if (!liveSet.count(g))
                    return ::testing::AssertionFailure() << "cell " << at << " names a gem that is gone";
                if (!named.insert(g).second)
                    return ::testing::AssertionFailure() << "a gem is named twice, again at " << at;
                if (g->posIndex != Cell{x, y})
                    return ::testing::AssertionFailure() << "cell " << at << " holds a gem that belongs to "
                                                         << g->posIndex.x << ", " << g->posIndex.y;
            }
        for (const Gem* g : live)
            if (g->board == board && !named.count(g))
                return ::testing::AssertionFailure()
                       << "a live gem for " << g->posIndex.x << ", " << g->posIndex.y << " is named by no cell";
        return ::testing::AssertionSuccess();
    }

    void Frame() { testsupport::Frame(*scene); }
    void RunFor(float seconds) { testsupport::RunFor(*scene, seconds); }

    // Frames run until the condition holds (at most `limit`); the count is what the test reads.
    int FramesUntil(const std::function<bool()>& done, int limit = 2000) {
        int n = 0;
        while (!done() && n < limit) {
            Frame();
            ++n;
        }
        return n;
    }

    // A fresh game scene, for tests that build many boards in a loop.
    void NewScene() { scene = std::make_unique<engine::Scene>("Game"); }

    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>("Game");
    GemTemplates templates;
    engine::Camera* camera = nullptr;
    Board* board = nullptr;
    MatchFinder* finder = nullptr;
};

}  // namespace boardtest
