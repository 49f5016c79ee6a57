#pragma once
// A game scene cut down to what the hidden word touches: a board that never builds a level
// (its component stays disabled), the match finder, the word list, the word's UI from its
// builder and the WordSlot wired by it. Frames run the engine's phases in the engine's
// order, with the UI's pointer and key handling, so a click reaches a button as a player's does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UiSystem.h"
#include "game/board/Board.h"
#include "game/pieces/Gem.h"
#include "game/pieces/MatchFinder.h"
#include "game/scenes/WordUi.h"
#include "game/words/WordRound.h"
#include "game/words/WordSlot.h"
#include "game/words/Words.h"
#include "tests/support/SceneDriver.h"

// Stands in for the round the word is played in: counts acceptances, and can be timed out.
struct RoundStandIn : WordRound {
    int accepted = 0;
    bool over = false;
    void WordAccepted() override { ++accepted; }
    bool RoundIsOver() const override { return over; }
};

class WordSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetClock();
        engine::Random::Seed(2024);
        engine::Log::SetEcho(false);
        engine::Log::TakeRecent();
        engine::Prefs::Use(engine::CreateMemoryStore());
    }
    void TearDown() override {
        engine::Log::SetEcho(true);
        engine::Prefs::Use(nullptr);
    }

    // The scene with `list` as the level's words, in that language. The word is drawn and
    // the slots laid out by the first frame, as at the start of a level.
    void Build(std::vector<std::string> list, WordLanguage language = WordLanguage::English, int width = 4,
               int height = 4) {
        scene->BeginCreationBatch();
        board = scene->Create("Board")->AddComponent<Board>();
        board->SetEnabled(false);
        board->width = width;
        board->height = height;
        finder = scene->Create("MatchFinder")->AddComponent<MatchFinder>();
        words = scene->Create("Words")->AddComponent<Words>();
        engine::SceneObject* canvas = engine::AddCanvas(*scene, "Canvas");
        widgets = BuildWordUi(*scene, canvas, nullptr);
        slot = AddWordSlot(widgets, board, words, round);
        scene->EndCreationBatch();
        words->guessingWords = std::move(list);
        words->wordLanguage = language;
        board->ClearGems();  // the grid sized to the board
        board->blankSpaces.Resize(width, height);
        board->lockTiles.Resize(width, height);
        board->concreteTiles.Resize(width, height);
        board->breakableTiles.Resize(width, height);
        board->matchFind = finder;
        board->AddHold(InputHold::NotStarted);
        Frame();
        engine::Log::TakeRecent();
    }

    // One frame: input (UI first, as the engine dispatches it), clock, phases, then layout.
    void Frame(const std::vector<engine::PlatformEvent>& input = {}) {
        engine::StepFrame(*scene, testsupport::kFrame, input);
        // The size the camera sees, so that UI and world agree on where things are.
        engine::LayoutUi(*scene, engine::Camera::ScreenSize());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void RunFor(float seconds) { Frames(testsupport::FramesIn(seconds)); }

    // A press and release on the centre of a shown control, one frame each.
    void Click(const std::string& name) {
        const auto at = engine::ControlCentre(*scene, name);
        ASSERT_TRUE(at.has_value()) << name << " is not shown";
        Frame({testsupport::PointerDownAt(*at)});
        Frame({testsupport::PointerUpAt(*at)});
    }
    // Typed text arrives as the keyboard sends it: one letter a frame.
    void Type(const std::string& text) {
        for (const std::string& letter : KeyPresses(text)) {
            engine::PlatformEvent e{engine::PlatformEvent::Type::Text};
            e.text = letter;
            Frame({e});
        }
    }
    void PressKey(engine::Key key) {
        engine::PlatformEvent e{engine::PlatformEvent::Type::Key};
        e.key = key;
        Frame({e});
    }
    void PressEnter() { PressKey(engine::Key::Enter); }

    // A gem of `kind` standing in `cell`, set up as the board sets up a new gem. A word gem
    // gets its looks as the template has them: [1] closed, [2] opened.
    Gem* Put(GemType kind, Cell cell) {
        const GemTemplate tmpl{kind, {"gem", [kind](engine::SceneObject& o) {
                                          o.AddComponent<Gem>()->type = kind;
                                          if (kind == GemType::word) {
                                              o.scene().Create("frame", &o);
                                              o.scene().Create("closed", &o);
                                              o.scene().Create("opened", &o)->SetActive(false);
                                          }
                                      }}};
        return board->CreateGem(cell, &tmpl, {float(cell.x), float(cell.y)});
    }

    static std::vector<std::string> KeyPresses(const std::string& text);
    std::vector<std::string> ShownLetters() const;
    bool Shown(const engine::SceneObject* o) const { return o && o->activeInHierarchy(); }
    int Warnings() const;

    // A fresh scene for the next case of a table; the old one is torn down as at a scene change.
    void NewScene() {
        owned_.reset();
        owned_ = std::make_unique<engine::Scene>("Game");
        scene = owned_.get();
    }

    std::unique_ptr<engine::Scene> owned_ = std::make_unique<engine::Scene>("Game");
    engine::Scene* scene = owned_.get();
    Board* board = nullptr;
    MatchFinder* finder = nullptr;
    Words* words = nullptr;
    WordSlot* slot = nullptr;
    WordWidgets widgets;
    RoundStandIn round;
};

inline std::vector<std::string> WordSceneTest::KeyPresses(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
        out.push_back(text.substr(i, len));
        i += len;
    }
    return out;
}

// The letters a player sees, slot by slot; "_" for a closed slot.
inline std::vector<std::string> WordSceneTest::ShownLetters() const {
    std::vector<std::string> out;
    for (const engine::SceneObject* s : slot->slots()) {
        const engine::SceneObject* letter = s->FindChild("TextWord");
        const auto* label = letter ? letter->GetComponent<engine::UIText>() : nullptr;
        out.push_back(letter && label && letter->activeInHierarchy() ? label->text : "_");
    }
    return out;
}

inline int WordSceneTest::Warnings() const {
    int n = 0;
    for (const auto& line : engine::Log::TakeRecent()) n += line.level != engine::LogLevel::Info;
    return n;
}
