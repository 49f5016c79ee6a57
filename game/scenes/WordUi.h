#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/script/ScenarioRunner.h"
#include "engine/ui/UiBuilder.h"

class ArtSet;
class Board;
class WordRound;
class WordSlot;
class Words;

// The hidden word's part of the game screen: the row of letter slots above the board, the
// answer field with its submit button, the wrong-answer marker and the glow of the
// automatic fill. Pictures come from the art set by the names below; a missing one (or no
// art set at all) leaves flat colours, so the row still reads.
//
// The defaults fit the game screen: the HUD's strip at the top, the board below it (the
// camera leaves about a fifth of the screen above the board for the slots), the answer
// field in the gap between the board and the joker buttons at the bottom.
struct WordUiLayout {
    float slotsFromTop = 274.f;          // canvas units from the top edge to the top of the slots
    engine::Vec2 slotSize{96.f, 112.f};  // the slot pictures' own shape
    float slotSpacing = 12.f;
    float rowWidth = 1000.f;         // a longer word shrinks its row to fit this width
    float answerFromBottom = 380.f;  // canvas units from the bottom edge to the field's bottom
    float fieldWidth = 660.f;
    float fieldHeight = 110.f;
    float buttonWidth = 170.f;
};

// Picture names looked up in the art set (game/art/README.md).
namespace wordart {
inline constexpr const char* kSlotClosed = "slot_closed";
inline constexpr const char* kSlotOpen = "slot_open";
inline constexpr const char* kSlotFlip = "slot_anim";  // slot_anim_0 ... slot_anim_5
inline constexpr const char* kFillGlow = "fx_particle";
inline constexpr const char* kAnswerField = "panel";
inline constexpr const char* kAnswerButton = "button_green";
inline constexpr const char* kWrongBadge = "button_red";
inline constexpr const char* kWrongIcon = "icon_close";
inline constexpr const char* kFlyingLetter = "word_letter";
}  // namespace wordart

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

// Puts the WordSlot on the slots row, wires its references, binds the submit button and
// the field's Enter to WordSlot::SubmitAnswer and the field's edits to its capitals. Board
// and words may be null (then looked up); the round is required.
WordSlot* AddWordSlot(const WordWidgets& widgets, Board* board, Words* words, WordRound& round);

// The letter that flies from a word gem to its slot: the board's `wordMoveObject`.
engine::Template MakeWordMoveTemplate(const ArtSet* art);

// Scenario commands: `answer` types the hidden word into the field, key by key, and submits
// it (once the word is accepted it leaves the field alone); `submit` submits whatever the
// field holds.
void RunAnswerCommand(engine::ScenarioRunner& runner, const engine::ScenarioRunner::Line& line);
void RunSubmitCommand(engine::ScenarioRunner& runner, const engine::ScenarioRunner::Line& line);
void RegisterWordCommands(engine::ScenarioRunner& runner);
