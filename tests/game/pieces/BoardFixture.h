#pragma once
// A small board laid out from text, with real Gem components on it, for the piece tests.
#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Collider.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "game/board/BackgroundTile.h"
#include "game/board/Board.h"
#include "game/pieces/Gem.h"
#include "game/pieces/MatchFinder.h"
#include "tests/support/SceneDriver.h"

inline std::ostream& operator<<(std::ostream& os, Cell c) { return os << "(" << c.x << ", " << c.y << ")"; }

// Counts destroyed gem objects without keeping pointers to them.
struct DestroyProbe : engine::Component {
    int* destroyed = nullptr;
    void OnDestroy() override {
        if (destroyed) ++*destroyed;
    }
};

// Layout legend, rows written top row first as on screen:
//   a..h  ordinary kinds 0..7     D dynamite (bomb)   L lollipop (bombArt)   F firework
//   S stone   X fixed stone   W word gem   . empty cell   # blank cell (not part of the board)
//   ' ' (space) an ordinary kind of its own (10 and up): filler that never matches or moves
inline GemType KindOf(char c, int& fillerIndex) {
    switch (c) {
        case ' ': return static_cast<GemType>(10 + (fillerIndex++ % 71));
        case 'D': return GemType::bomb;
        case 'L': return GemType::bombArt;
        case 'F': return GemType::bombFirework;
        case 'S': return GemType::stone;
        case 'X': return GemType::stoneSabit;
        case 'W': return GemType::word;
        default: return static_cast<GemType>(c - 'a');
    }
}

class BoardFixture : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetClock();
        engine::Random::Seed(1234);
        auto* camObj = scene.Create("Main Camera");
        camObj->localPosition = {2.f, 2.f};
        cam = camObj->AddComponent<engine::Camera>();
    }

    // Builds the board (its creation step runs once every controller exists) and its gems.
    // The board component stays disabled so that its own first activation never builds a level.
    void Lay(const std::vector<std::string>& rows) {
        const int h = int(rows.size());
        const int w = h ? int(rows[0].size()) : 0;
        scene.BeginCreationBatch();
        auto* boardObj = scene.Create("Board");
        board = boardObj->AddComponent<Board>();
        board->SetEnabled(false);
        board->width = w;
        board->height = h;
        board->lolSpriteTemplate = {"lolBurst", [](engine::SceneObject&) {}};
        board->fireworkSpriteTemplate = {"fireworkBurst", [](engine::SceneObject&) {}};
        board->trailTemplate = {"trail", [](engine::SceneObject&) {}};
        finder = scene.Create("MatchFinder")->AddComponent<MatchFinder>();
        scene.EndCreationBatch();
        board->ClearGems();  // the grid sized to the board
        board->blankSpaces.Resize(w, h);
        board->lockTiles.Resize(w, h);
        board->concreteTiles.Resize(w, h);
        board->breakableTiles.Resize(w, h);
        board->matchFind = finder;
        board->RemoveHold(InputHold::NotStarted);
        board->gemCesit = 3;
        board->bombChance = 0.f;
        board->wordChance = 0.f;
        board->gems = {&Template(GemType::donutTwo), &Template(GemType::donutThree), &Template(GemType::donutFour)};
        board->bomb[0] = &Template(GemType::bomb);
        board->bomb[1] = &Template(GemType::bombArt);
        board->bomb[2] = &Template(GemType::bombFirework);
        board->wordGem = &Template(GemType::word);
        int filler = 0;
        for (int row = 0; row < h; ++row) {
            const int y = h - 1 - row;
            for (int x = 0; x < w; ++x) {
                const char c = rows[size_t(row)][size_t(x)];
                if (c == '#') board->blankSpaces.Set(x, y, true);
                if (c == '.' || c == '#') continue;
                Put(KindOf(c, filler), {x, y});
            }
        }
    }

    // The recipe of a gem of one kind, kept alive for the board's pools.
    const GemTemplate& Template(GemType kind) {
        templates.push_back({kind, {"gem", [kind, this](engine::SceneObject& o) {
                                        o.AddComponent<Gem>()->type = kind;
                                        o.AddComponent<engine::BoxCollider>();
                                        o.AddComponent<DestroyProbe>()->destroyed = &destroyedGems;
                                        if (kind == GemType::word) {
                                            // The word gem's looks: [1] closed, [2] opened.
                                            o.scene().Create("frame", &o);
                                            o.scene().Create("closed", &o);
                                            o.scene().Create("opened", &o)->SetActive(false);
                                        }
                                    }}});
        return templates.back();
    }

    Gem* Put(GemType kind, Cell cell) {
        return board->CreateGem(cell, &Template(kind), {float(cell.x), float(cell.y)});
    }

    Gem* At(int x, int y) const { return board->allGems.Get(x, y); }

    // An obstacle tile standing on the cell, with hit points to spare.
    BackgroundTile* StandingTile() {
        auto* tile = scene.Create("tile", &board->object())->AddComponent<BackgroundTile>();
        tile->hitPoints = 5;
        return tile;
    }

    // Screen pixels of a world point, for releases that go through the camera.
    engine::Vec2 Screen(engine::Vec2 world) const { return cam->WorldToScreen(world); }

    // The engine hands a press to the collider under the pointer; the release is polled by
    // the gem in the next frame through the camera.
    void Press(Gem* g, engine::Vec2 world) { g->OnPointerDown({Screen(world), world}); }
    void ReleaseAt(engine::Vec2 world) {
        testsupport::Frame(scene, testsupport::kFrame, {testsupport::PointerUpAt(Screen(world))});
    }
    // Press on the gem's cell centre and release `by` world units away.
    void Drag(Gem* g, engine::Vec2 by) {
        const engine::Vec2 from{float(g->posIndex.x), float(g->posIndex.y)};
        Press(g, from);
        ReleaseAt(from + by);
    }

    void Frame() { testsupport::Frame(scene); }
    void RunFor(float seconds) { testsupport::RunFor(scene, seconds); }

    int CountNamed(const std::string& name) const {
        int n = 0;
        for (auto& o : scene.objects())
            if (!o->IsDestroyed() && o->name() == name) ++n;
        return n;
    }

    engine::Scene scene{"Game"};
    engine::Camera* cam = nullptr;
    Board* board = nullptr;
    MatchFinder* finder = nullptr;
    int destroyedGems = 0;
    std::deque<GemTemplate> templates;
};
