#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/script/ScenarioRunner.h"
#include "engine/ui/UiBuilder.h"

class ArtSet;
class Board;
class WordSlot;
class Words;

// The hidden word's part of the game screen: the row of letter slots above the board, the
// answer field with its submit button, the wrong-answer marker and the glow of the
// automatic fill. Pictures come from the art set by the names below; a missing one (or no
// art set at all) leaves flat colours, so the row still reads.
struct WordUiLayout {
    float slotsFromTop = 300.f;  // canvas units from the top edge to the top of the slots
    float slotSize = 132.f;
    float slotSpacing = 16.f;
    float rowWidth = 1000.f;     // a longer word shrinks its row to fit this width
    float answerGap = 28.f;      // between the slots and the answer field
    float fieldWidth = 700.f;
    float fieldHeight = 120.f;
    float buttonWidth = 180.f;
};

// Picture names looked up in the art set.
namespace wordart {
inline constexpr const char* kSlotClosed = "wordSlotClosed";
inline constexpr const char* kSlotOpen = "wordSlotOpen";
inline constexpr const char* kWrongMark = "wrongMark";
inline constexpr const char* kFillGlow = "wordFillGlow";
inline constexpr const char* kAnswerField = "answerFieldBg";
inline constexpr const char* kAnswerButton = "answerButton";
inline constexpr const char* kFlyingLetter = "wordFlyTile";
} // namespace wordart

// What the builder made, for the wiring.
struct WordWidgets {
    engine::SceneObject* slotsRow = nullptr;  // the WordSlot's own object: slots are laid out in it
    engine::InputField* answerField = nullptr;
    engine::UIButton* answerButton = nullptr;
    engine::SceneObject* imageWrongObj = nullptr;
    engine::SceneObject* altWordEffect = nullptr;
    engine::Template slotTemplate;
};

// Builds the widgets under `canvas` (names: "wordSlots", "answerField", "answerButton",
// "imageWrongObj", "altWordEffect"; each slot has its "TextWord"). `art` may be null.
WordWidgets BuildWordUi(engine::Scene& scene, engine::SceneObject* canvas, const ArtSet* art,
                        const WordUiLayout& layout = {});

// Puts the WordSlot on the slots row, wires its references and binds the submit button and
// the field's Enter to WordSlot::SubmitAnswer. Board and words may be null (then looked up).
WordSlot* AddWordSlot(const WordWidgets& widgets, Board* board, Words* words);

// The letter that flies from a word gem to its slot: the board's `wordMoveObject`.
engine::Template MakeWordMoveTemplate(const ArtSet* art);

// Scenario commands: `answer` types the hidden word into the field, key by key, and submits
// it; `submit` submits whatever the field holds.
void RunAnswerCommand(engine::ScenarioRunner& runner, const engine::ScenarioRunner::Line& line);
void RunSubmitCommand(engine::ScenarioRunner& runner, const engine::ScenarioRunner::Line& line);
void RegisterWordCommands(engine::ScenarioRunner& runner);
