#include "game/scenes/WordUi.h"

#include <cmath>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/KeyValueStore.h"
#include "game/art/ArtSet.h"
#include "game/words/WordListFile.h"
#include "game/words/WordMove.h"
#include "game/words/WordSlot.h"

using namespace engine;

namespace {

constexpr Color kClosedTile{96, 64, 170, 255};
constexpr Color kOpenTile{255, 246, 220, 255};
constexpr Color kLetterInk{78, 36, 112, 255};
constexpr Color kWrongRed{232, 64, 80, 235};
constexpr Color kFillGold{255, 214, 90, 110};
constexpr float kTau = 6.2831853f;

SpritePtr Pic(const ArtSet* art, const char* name) { return art && art->Has(name) ? art->Picture(name) : nullptr; }

// A widget hanging from the top edge of its parent, its top `fromTop` below that edge.
Place FromTop(Vec2 size, float fromTop, float x = 0.f) {
    return {{0.5f, 1.f}, {0.5f, 1.f}, {0.5f, 1.f}, {x, -fromTop}, size};
}

// The slot's pop: a quick swell past full size, a small settle back, then rest.
float PopScale(float t) {
    if (t < 0.12f) return Lerp(0.82f, 1.22f, std::sin(t / 0.12f * kTau * 0.25f));
    if (t < 0.28f) return Lerp(1.22f, 0.95f, (t - 0.12f) / 0.16f);
    return Lerp(0.95f, 1.f, Clamp01((t - 0.28f) / 0.12f));
}

Template SlotTemplate(const ArtSet* art, float size) {
    SpritePtr closed = Pic(art, wordart::kSlotClosed);
    SpritePtr open = Pic(art, wordart::kSlotOpen);
    return {"slot", [closed, open, size](SceneObject& o) {
                MakeRect(o, Place::Center({size, size}));
                auto* tile = o.AddComponent<UIImage>(closed, closed ? Color::White() : kClosedTile);
                tile->raycastTarget = false;
                TextStyle mark;
                mark.fontSize = size * 0.55f;
                mark.bold = true;
                mark.color = Color::White().WithAlpha(150);
                AddText(&o, "closedMark", Place::Fill(), "?", mark);
                TextStyle letter;
                letter.fontSize = size * 0.66f;
                letter.bold = true;
                letter.color = kLetterInk;
                letter.shadow = true;
                AddText(&o, "TextWord", Place::Fill(6.f), "", letter);
                auto* anim = o.AddComponent<Animator>();
                anim->AddState(WordSlot::kSlotOpenState, {0.4f, false, [open](SceneObject& s, float t) {
                                   if (auto* img = s.GetComponent<UIImage>()) {
                                       img->sprite = open;
                                       img->color = open ? Color::White() : kOpenTile;
                                   }
                                   if (SceneObject* markObj = s.FindChild("closedMark"); markObj && markObj->activeSelf())
                                       markObj->SetActive(false);
                                   const float k = PopScale(t);
                                   s.localScale = {k, k};
                               }});
            }};
}

// The row shakes its head at a wrong answer, fading out over the marker's half second.
AnimationState ShakeState(float baseX) {
    return {0.45f, false, [baseX](SceneObject& s, float t) {
                if (auto* rt = s.GetComponent<RectTransform>())
                    rt->anchoredPosition.x = baseX + 22.f * std::sin(t * kTau * 7.f) * (1.f - t / 0.45f);
            }};
}

// The marker pops in with a wobble.
AnimationState WrongPopState() {
    return {WordSlot::kWrongShowTime, false, [](SceneObject& s, float t) {
                const float k = t < 0.1f ? Lerp(0.6f, 1.08f, t / 0.1f) : Lerp(1.08f, 1.f, Clamp01((t - 0.1f) / 0.15f));
                s.localScale = {k, k};
                s.rotation = 6.f * std::sin(t * kTau * 6.f) * (1.f - t / WordSlot::kWrongShowTime);
            }};
}

// The glow behind the slots breathes while the word fills itself in.
AnimationState GlowState() {
    return {1.f, true, [](SceneObject& s, float t) {
                const float wave = 0.5f + 0.5f * std::sin(t * kTau);
                s.localScale = {1.f + 0.05f * wave, 1.f + 0.12f * wave};
                if (auto* img = s.GetComponent<UIImage>()) img->color.a = uint8_t(80 + 90 * wave);
            }};
}

std::string Placeholder() {
    return WordLanguageFromSaved(Prefs::GetString("Language")) == WordLanguage::Turkish ? "Kelimeyi yaz"
                                                                                         : "Type the word";
}

WordSlot* SceneWordSlot(ScenarioRunner& runner) {
    Scene* scene = runner.engine().scene();
    return scene ? scene->FindObjectOfType<WordSlot>(true) : nullptr;
}

} // namespace

WordWidgets BuildWordUi(Scene& scene, SceneObject* canvas, const ArtSet* art, const WordUiLayout& layout) {
    WordWidgets w;
    if (!canvas) {
        Log::Error("WordUi: no canvas to build the hidden word on");
        return w;
    }
    (void)scene;
    const Vec2 rowSize{layout.rowWidth, layout.slotSize};

    // Made before the row so that it draws beneath the slots.
    SpritePtr glow = Pic(art, wordart::kFillGlow);
    w.altWordEffect = AddPanel(canvas, "altWordEffect",
                               FromTop({layout.rowWidth + 40.f, layout.slotSize + 40.f}, layout.slotsFromTop - 20.f),
                               glow, glow ? Color::White() : kFillGold);
    if (auto* img = w.altWordEffect->GetComponent<UIImage>()) img->raycastTarget = false;
    auto* glowAnim = w.altWordEffect->AddComponent<Animator>();
    glowAnim->AddState("glow", GlowState());
    glowAnim->defaultState = "glow";
    w.altWordEffect->SetActive(false);

    w.slotsRow = AddNode(canvas, "wordSlots", FromTop(rowSize, layout.slotsFromTop));
    auto* row = w.slotsRow->AddComponent<LayoutGroup>(LayoutGroup::Kind::Row);
    row->spacing = {layout.slotSpacing, 0.f};
    row->childAlignment = Alignment::MiddleCenter;
    w.slotsRow->AddComponent<Animator>()->AddState(WordSlot::kWrongShakeState, ShakeState(0.f));
    w.slotTemplate = SlotTemplate(art, layout.slotSize);

    const float fieldTop = layout.slotsFromTop + layout.slotSize + layout.answerGap;
    const float gap = 20.f;
    const float total = layout.fieldWidth + gap + layout.buttonWidth;
    TextStyle typed;
    typed.fontSize = 64.f;
    typed.bold = true;
    typed.color = kLetterInk;
    typed.align = HorizontalAlign::Center;
    SpritePtr fieldPic = Pic(art, wordart::kAnswerField);
    w.answerField = AddInputField(canvas, "answerField",
                                  FromTop({layout.fieldWidth, layout.fieldHeight}, fieldTop,
                                          -total * 0.5f + layout.fieldWidth * 0.5f),
                                  Placeholder(), typed, fieldPic, Color::White());

    TextStyle tick;
    tick.fontSize = 72.f;
    tick.bold = true;
    tick.outlineWidth = 4.f;
    w.answerButton = AddButton(canvas, "answerButton",
                               FromTop({layout.buttonWidth, layout.fieldHeight}, fieldTop,
                                       total * 0.5f - layout.buttonWidth * 0.5f),
                               "\u2713", ButtonColor::Green, Pic(art, wordart::kAnswerButton), tick);

    // Over the field the player just typed into, so the "no" lands where the eyes are.
    SpritePtr cross = Pic(art, wordart::kWrongMark);
    SceneObject* fieldObj = w.answerField ? &w.answerField->object() : canvas;
    w.imageWrongObj = AddPanel(fieldObj, "imageWrongObj", Place::Fill(-6.f), cross, cross ? Color::White() : kWrongRed);
    if (auto* img = w.imageWrongObj->GetComponent<UIImage>()) img->raycastTarget = false;
    if (!cross) {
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

WordSlot* AddWordSlot(const WordWidgets& widgets, Board* board, Words* words) {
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
    if (widgets.answerButton) widgets.answerButton->onClick.AddListener([slot] { slot->SubmitAnswer(); });
    if (widgets.answerField) widgets.answerField->onSubmit.AddListener([slot](const std::string&) { slot->SubmitAnswer(); });
    return slot;
}

Template MakeWordMoveTemplate(const ArtSet* art) {
    SpritePtr tile = Pic(art, wordart::kFlyingLetter);
    return {"wordMove", [tile](SceneObject& o) {
                auto* body = o.AddComponent<SpriteRenderer>(tile, Vec2{0.8f, 0.8f}, 40);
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
    InputField* field = slot->inputFieldAnswer;
    if (field && field->IsActiveAndEnabled() && field->interactable) {
        slot->SetAnswerText("");
        field->Focus();
        runner.TypeText(slot->question);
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
