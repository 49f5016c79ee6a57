#include "game/scenes/WordUi.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/KeyValueStore.h"
#include "game/art/ArtSet.h"
#include "game/data/UiText.h"
#include "game/words/WordListFile.h"
#include "game/words/WordMove.h"
#include "game/words/WordSlot.h"

using namespace engine;

namespace {

// Flat colours for a screen without the art set; with it, pictures carry their own.
constexpr Color kClosedTile{96, 64, 170, 255};
constexpr Color kOpenTile{255, 246, 220, 255};
constexpr Color kLetterInk{78, 36, 112, 255};
constexpr Color kWrongRed{232, 64, 80, 235};
constexpr Color kFillGold{255, 214, 90, 150};
constexpr float kTau = 6.2831853f;

// The flip runs in the tenth of a second before the letter shows, so the letter lands on
// the open face; the settle after it is the pop the player sees.
constexpr float kFlipTime = WordSlot::kLetterAfterAnim;
constexpr float kPopTime = 0.4f;

SpritePtr Pic(const ArtSet* art, const char* name) { return art && art->Has(name) ? art->Picture(name) : nullptr; }

void SliceIfBordered(UIImage* img) {
    if (img && img->sprite && img->sprite->IsSliced()) img->type = UIImage::Type::Sliced;
}

// A widget hanging from the top edge of its parent, its top `fromTop` below that edge.
Place FromTop(Vec2 size, float fromTop, float x = 0.f) {
    return {{0.5f, 1.f}, {0.5f, 1.f}, {0.5f, 1.f}, {x, -fromTop}, size};
}

// A widget standing on the bottom edge of its parent, its bottom `fromBottom` above it.
Place FromBottom(Vec2 size, float fromBottom, float x = 0.f) {
    return {{0.5f, 0.f}, {0.5f, 0.f}, {0.5f, 0.f}, {x, fromBottom}, size};
}

// After the flip the open slot swells past full size and settles back.
float PopScale(float t) {
    if (t < kFlipTime) return 1.f;
    const float u = (t - kFlipTime) / (kPopTime - kFlipTime);
    if (u < 0.35f) return Lerp(1.f, 1.2f, std::sin(u / 0.35f * kTau * 0.25f));
    if (u < 0.75f) return Lerp(1.2f, 0.96f, (u - 0.35f) / 0.4f);
    return Lerp(0.96f, 1.f, Clamp01((u - 0.75f) / 0.25f));
}

AnimationState SlotOpenState(std::vector<SpritePtr> flip, SpritePtr open) {
    return {kPopTime, false, [flip = std::move(flip), open](SceneObject& s, float t) {
                if (auto* img = s.GetComponent<UIImage>()) {
                    if (t < kFlipTime && !flip.empty()) {
                        img->sprite = flip[std::min(flip.size() - 1, size_t(t / kFlipTime * float(flip.size())))];
                    } else {
                        img->sprite = open;
                    }
                    if (!open) img->color = kOpenTile;
                }
                if (SceneObject* mark = s.FindChild("closedMark"); mark && mark->activeSelf()) mark->SetActive(false);
                const float k = PopScale(t);
                s.localScale = {k, k};
            }};
}

// Back to the closed face at once: a letter the round's end showed, hidden again by extra time.
AnimationState SlotCloseState(SpritePtr closed) {
    return {0.f, false, [closed](SceneObject& s, float) {
                if (auto* img = s.GetComponent<UIImage>()) {
                    img->sprite = closed;
                    if (!closed) img->color = kClosedTile;
                }
                if (SceneObject* mark = s.FindChild("closedMark"); mark && !mark->activeSelf()) mark->SetActive(true);
                s.localScale = {1.f, 1.f};
            }};
}

Template SlotTemplate(const ArtSet* art, Vec2 size) {
    SpritePtr closed = Pic(art, wordart::kSlotClosed);
    SpritePtr open = Pic(art, wordart::kSlotOpen);
    std::vector<SpritePtr> flip;
    if (art && art->Has(std::string(wordart::kSlotFlip) + "_0")) flip = art->Frames(wordart::kSlotFlip);
    return {"slot", [closed, open, flip, size](SceneObject& o) {
                MakeRect(o, Place::Center(size));
                auto* tile = o.AddComponent<UIImage>(closed, closed ? Color::White() : kClosedTile);
                tile->raycastTarget = false;
                if (!closed) {
                    // The closed picture has its own mark; a flat tile says "?".
                    TextStyle mark;
                    mark.fontSize = size.y * 0.5f;
                    mark.bold = true;
                    mark.color = Color::White().WithAlpha(150);
                    AddText(&o, "closedMark", Place::Fill(), "?", mark);
                }
                TextStyle letter;
                letter.fontSize = size.y * 0.55f;
                letter.bold = true;
                letter.color = kLetterInk;
                letter.shadow = true;
                AddText(&o, "TextWord", Place::Fill(Padding{8.f, 8.f, 10.f, 14.f}), "", letter);
                auto* anim = o.AddComponent<Animator>();
                anim->AddState(WordSlot::kSlotOpenState, SlotOpenState(flip, open));
                anim->AddState(WordSlot::kSlotCloseState, SlotCloseState(closed));
            }};
}

// The row shakes its head at a wrong answer, fading out within the marker's half second.
AnimationState ShakeState(float baseX) {
    return {0.45f, false, [baseX](SceneObject& s, float t) {
                if (auto* rt = s.GetComponent<RectTransform>())
                    rt->anchoredPosition.x = baseX + 22.f * std::sin(t * kTau * 7.f) * (1.f - t / 0.45f);
            }};
}

// The marker pops in and wags sideways (a turn would open seams in its sliced picture).
AnimationState WrongPopState() {
    return {WordSlot::kWrongShowTime, false, [](SceneObject& s, float t) {
                const float k = t < 0.1f ? Lerp(0.6f, 1.06f, t / 0.1f) : Lerp(1.06f, 1.f, Clamp01((t - 0.1f) / 0.15f));
                s.localScale = {k, k};
                if (auto* rt = s.GetComponent<RectTransform>())
                    rt->anchoredPosition.x = 12.f * std::sin(t * kTau * 6.f) * (1.f - t / WordSlot::kWrongShowTime);
            }};
}

// The glow behind the slots breathes while the word fills itself in.
AnimationState GlowState() {
    return {1.f, true, [](SceneObject& s, float t) {
                const float wave = 0.5f + 0.5f * std::sin(t * kTau);
                s.localScale = {1.f + 0.04f * wave, 1.f + 0.15f * wave};
                if (auto* img = s.GetComponent<UIImage>()) img->color.a = uint8_t(110 + 110 * wave);
            }};
}

std::string Placeholder() { return uitext::Get("hud.typeWord"); }

WordSlot* SceneWordSlot(ScenarioRunner& runner) {
    Scene* scene = runner.engine().scene();
    return scene ? scene->FindObjectOfType<WordSlot>(true) : nullptr;
}

}  // namespace

WordWidgets BuildWordUi(Scene& scene, SceneObject* canvas, const ArtSet* art, const WordUiLayout& layout) {
    (void)scene;  // everything hangs from the canvas, which knows its scene
    WordWidgets w;
    if (!canvas) {
        Log::Error("WordUi: no canvas to build the hidden word on");
        return w;
    }
    const Vec2 slot = layout.slotSize;

    // Made before the row so that it draws beneath the slots.
    SpritePtr glow = Pic(art, wordart::kFillGlow);
    w.altWordEffect =
        AddPanel(canvas, "altWordEffect", FromTop({layout.rowWidth * 0.7f, slot.y + 70.f}, layout.slotsFromTop - 35.f),
                 glow, kFillGold);
    if (auto* img = w.altWordEffect->GetComponent<UIImage>()) img->raycastTarget = false;
    auto* glowAnim = w.altWordEffect->AddComponent<Animator>();
    glowAnim->AddState("glow", GlowState());
    glowAnim->defaultState = "glow";
    w.altWordEffect->SetActive(false);

    w.slotsRow = AddNode(canvas, "wordSlots", FromTop({layout.rowWidth, slot.y}, layout.slotsFromTop));
    auto* row = w.slotsRow->AddComponent<LayoutGroup>(LayoutGroup::Kind::Row);
    row->spacing = {layout.slotSpacing, 0.f};
    row->childAlignment = Alignment::MiddleCenter;
    w.slotsRow->AddComponent<Animator>()->AddState(WordSlot::kWrongShakeState, ShakeState(0.f));
    w.slotTemplate = SlotTemplate(art, slot);

    const float gap = 20.f;
    const float total = layout.fieldWidth + gap + layout.buttonWidth;
    TextStyle typed;
    typed.fontSize = 54.f;
    typed.bold = true;
    typed.color = kLetterInk;
    w.answerField = AddInputField(canvas, "answerField",
                                  FromBottom({layout.fieldWidth, layout.fieldHeight}, layout.answerFromBottom,
                                             -total * 0.5f + layout.fieldWidth * 0.5f),
                                  Placeholder(), typed, Pic(art, wordart::kAnswerField), Color::White());
    if (w.answerField) SliceIfBordered(w.answerField->object().GetComponent<UIImage>());

    SpritePtr buttonPic = Pic(art, wordart::kAnswerButton);
    TextStyle tick;
    tick.fontSize = 72.f;
    tick.bold = true;
    tick.outlineWidth = 4.f;
    w.answerButton = AddButton(canvas, "answerButton",
                               FromBottom({layout.buttonWidth, layout.fieldHeight}, layout.answerFromBottom,
                                          total * 0.5f - layout.buttonWidth * 0.5f),
                               "\u2713", buttonPic ? ButtonColor::Plain : ButtonColor::Green, buttonPic, tick);
    if (w.answerButton) SliceIfBordered(w.answerButton->object().GetComponent<UIImage>());

    // Over the field the player just typed into, so the "no" lands where the eyes are.
    SceneObject* fieldObj = w.answerField ? &w.answerField->object() : canvas;
    SpritePtr badge = Pic(art, wordart::kWrongBadge);
    w.imageWrongObj = AddPanel(fieldObj, "imageWrongObj", Place::Fill(-6.f), badge, badge ? Color::White() : kWrongRed);
    if (auto* img = w.imageWrongObj->GetComponent<UIImage>()) {
        img->raycastTarget = false;
        SliceIfBordered(img);
    }
    if (SpritePtr cross = Pic(art, wordart::kWrongIcon)) {
        AddImage(w.imageWrongObj, "wrongMarkIcon", Place::Center({96.f, 96.f}), cross)->raycastTarget = false;
    } else {
        TextStyle mark;
        mark.fontSize = 84.f;
        mark.bold = true;
        AddText(w.imageWrongObj, "wrongMarkText", Place::Fill(), "\u2717", mark);
    }
    auto* pop = w.imageWrongObj->AddComponent<Animator>();
    pop->AddState("wrongAnim", WrongPopState());
    pop->defaultState = "wrongAnim";
    w.imageWrongObj->SetActive(false);
    return w;
}

WordSlot* AddWordSlot(const WordWidgets& widgets, Board* board, Words* words, WordRound& round) {
    if (!widgets.slotsRow) {
        Log::Error("WordUi: no slots row to put the hidden word on");
        return nullptr;
    }
    auto* slot = widgets.slotsRow->AddComponent<WordSlot>();
    slot->slotTemplate = widgets.slotTemplate;
    slot->imageWrongObj = widgets.imageWrongObj;
    slot->inputFieldAnswer = widgets.answerField;
    slot->altWordEffect = widgets.altWordEffect;
    if (board) slot->board = board;
    if (words) slot->words = words;
    slot->round = &round;
    if (widgets.answerButton) widgets.answerButton->onClick.AddListener([slot] { slot->SubmitAnswer(); });
    if (widgets.answerField) {
        widgets.answerField->onSubmit.AddListener([slot](const std::string&) { slot->SubmitAnswer(); });
        widgets.answerField->onValueChanged.AddListener(
            [slot](const std::string& typed) { slot->ShowAnswerInCapitals(typed); });
    }
    return slot;
}

Template MakeWordMoveTemplate(const ArtSet* art) {
    SpritePtr tile = Pic(art, wordart::kFlyingLetter);
    return {"wordMove", [tile](SceneObject& o) {
                auto* body = o.AddComponent<SpriteRenderer>(tile, Vec2{0.75f, 0.75f}, 40);
                if (!tile) body->color = kOpenTile;
                SceneObject* letter = o.scene().Create("letter", &o);
                auto* ink = letter->AddComponent<SpriteRenderer>(nullptr, Vec2{0.f, 0.f}, 41);
                ink->color = kLetterInk;
                o.AddComponent<WordMove>()->letterRenderer = ink;
            }};
}

void RunAnswerCommand(ScenarioRunner& runner, const ScenarioRunner::Line& line) {
    WordSlot* slot = SceneWordSlot(runner);
    if (!slot) {
        runner.BadLine(line, "answer: this scene has no hidden word");
        return;
    }
    // The player's own accepted answer stays in the field, as it would under a player's thumbs.
    if (slot->wordAccepted()) return;
    InputField* field = slot->inputFieldAnswer;
    if (field && field->IsActiveAndEnabled() && field->interactable) {
        slot->SetAnswerText("");
        field->Focus();
        // Typing runs a frame a letter, and a scene change that was on its way (the pause
        // panel's home button) may take the slot with it: type a copy, and look again after.
        const std::string word = slot->question;
        const uint64_t switches = runner.engine().sceneSwitches();
        runner.TypeText(word);
        if (runner.engine().sceneSwitches() != switches) {
            std::cerr << "note: line " << line.number
                      << ": the scene changed while the answer was typed; nothing submitted" << std::endl;
            return;
        }
    } else {
        slot->SetAnswerText(slot->question);
    }
    slot->SubmitAnswer();
}

void RunSubmitCommand(ScenarioRunner& runner, const ScenarioRunner::Line& line) {
    WordSlot* slot = SceneWordSlot(runner);
    if (!slot) {
        runner.BadLine(line, "submit: this scene has no hidden word");
        return;
    }
    slot->SubmitAnswer();
}

void RegisterWordCommands(ScenarioRunner& runner) {
    runner.AddCommand("answer", {RunAnswerCommand, 0, 0});
    runner.AddCommand("submit", {RunSubmitCommand, 0, 0});
}
