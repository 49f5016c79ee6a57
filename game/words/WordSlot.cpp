#include "game/words/WordSlot.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenStack.h"
#include "engine/ui/UIText.h"
#include "game/board/Board.h"
#include "game/pieces/Gem.h"
#include "game/words/WordLetters.h"
#include "game/words/Words.h"

#include "game/sound/SfxManager.h"
#include "game/words/WordRound.h"

void WordSlot::Awake() {
    if (!words) words = scene().FindObjectOfType<Words>(true);
    if (!board) board = scene().FindObjectOfType<Board>(true);
    if (!round) engine::Log::Error("WordSlot: no round wired; an accepted word completes nothing");
}

void WordSlot::Start() {
    notOpen.clear();
    FindWord();
    OpenSlots();
    answerLength = int(Utf16Length(question));
    // Code points, as the field counts them: a list word spelt with combining marks has more
    // of them than it has slots, and the fill must still fit.
    if (inputFieldAnswer) inputFieldAnswer->characterLimit = int(CodePointLength(question)) + kAnswerSlack;
}

void WordSlot::FindWord() {
    // Only words a player can type are drawn: an entry that is not valid UTF-8 or still holds
    // a line break could never be answered, and the level would hang on its automatic fill.
    std::vector<const std::string*> playable;
    if (words) {
        for (const std::string& w : words->guessingWords)
            if (IsPlayableWord(w)) playable.push_back(&w);
        const size_t dropped = words->guessingWords.size() - playable.size();
        if (dropped > 0)
            engine::Log::Warning("WordSlot: skipped " + std::to_string(dropped) + " unusable word(s) of " +
                                 words->listSource);
        language_ = words->wordLanguage;
    } else {
        engine::Log::Warning("WordSlot: the scene has no word list");
    }
    if (playable.empty()) {
        engine::Log::Warning(std::string("WordSlot: no word to draw; the hidden word is ") + kFallbackWord);
        question = kFallbackWord;
        language_ = WordLanguage::English;
        return;
    }
    question = *playable[size_t(engine::Random::Range(0, int(playable.size())))];
}

void WordSlot::OpenSlots() {
    for (const std::string& letter : SplitLetters(question)) {
        engine::SceneObject* slot = MakeSlot(letter);
        notOpen.push_back(slot);
        slots_.push_back(slot);
    }
    FitSlotsToRow();
}

// The row is sized for the usual lengths; a longer word (a level designer's list, the fallback)
// shrinks the whole row instead of running off the screen.
void WordSlot::FitSlotsToRow() {
    const auto* row = object().GetComponent<engine::LayoutGroup>();
    const auto* rowRect = object().GetComponent<engine::RectTransform>();
    if (!row || !rowRect || slots_.empty() || rowRect->anchorMin.x != rowRect->anchorMax.x) return;
    float needed = row->padding.left + row->padding.right + row->spacing.x * float(slots_.size() - 1);
    for (const engine::SceneObject* slot : slots_)
        if (const auto* rt = slot->GetComponent<engine::RectTransform>()) needed += rt->sizeDelta.x;
    const float room = rowRect->sizeDelta.x;
    if (needed <= room || room <= 0.f) return;
    widthScale_ = room / needed;
    object().localScale = {widthScale_, widthScale_};
}

void WordSlot::Update() {
    KeepRowAboveBoard();
    FollowRoundEnd();
}

// The countdown running out shows the word; extra time hides again what that showed.
void WordSlot::FollowRoundEnd() {
    const bool over = RoundIsOver();
    if (over == sawTimeOut_) return;
    sawTimeOut_ = over;
    if (over) {
        RevealWord();
    } else if (!accepted_) {
        CloseRevealed();
    }
}

void WordSlot::RevealWord() {
    std::vector<engine::SceneObject*> closed;
    for (engine::SceneObject* s : notOpen)
        if (std::find(revealed_.begin(), revealed_.end(), s) == revealed_.end()) closed.push_back(s);
    if (closed.empty()) return;
    // In the word's own order, left to right, so it reads as it opens.
    std::sort(closed.begin(), closed.end(), [this](const engine::SceneObject* a, const engine::SceneObject* b) {
        return std::find(slots_.begin(), slots_.end(), a) < std::find(slots_.begin(), slots_.end(), b);
    });
    revealed_.insert(revealed_.end(), closed.begin(), closed.end());
    if (revealRoutine_ && IsRoutineRunning(revealRoutine_)) StopRoutine(revealRoutine_);
    // The routine gets the whole list again: a reveal asked for while one runs finishes both.
    revealRoutine_ = StartRoutine(RevealCo(revealed_));
}

engine::Routine WordSlot::RevealCo(std::vector<engine::SceneObject*> slots) {
    for (engine::SceneObject* s : slots) {
        if (std::find(revealed_.begin(), revealed_.end(), s) == revealed_.end()) continue;  // closed meanwhile
        const engine::SceneObject* letter = LetterOf(s);
        if (letter && letter->activeSelf()) continue;  // shown already
        if (auto* anim = s->GetComponent<engine::Animator>()) anim->Play(kSlotOpenState);
        co_await engine::WaitForSeconds{kLetterAfterAnim};
        ShowLetter(s, true);
        co_await engine::WaitForSeconds{kRevealStep};
    }
}

void WordSlot::CloseRevealed() {
    if (revealRoutine_ && IsRoutineRunning(revealRoutine_)) StopRoutine(revealRoutine_);
    revealRoutine_ = 0;
    for (engine::SceneObject* s : revealed_) {
        // A letter a word gem opened since the reveal is the gem's now.
        if (std::find(notOpen.begin(), notOpen.end(), s) == notOpen.end()) continue;
        ShowLetter(s, false);
        if (auto* anim = s->GetComponent<engine::Animator>(); anim && anim->states.count(kSlotCloseState))
            anim->Play(kSlotCloseState);
    }
    revealed_.clear();
}

// A tall board (7 by 9, 6 by 8) reaches higher up the screen than a square one, into the
// row's place: the row then shrinks towards its top edge, under the HUD, until it clears the
// board. Checked every frame, since the layout and the camera settle after the start.
void WordSlot::KeepRowAboveBoard() {
    const auto* rowRect = object().GetComponent<engine::RectTransform>();
    const engine::Camera* cam = engine::Camera::main();
    if (!rowRect || !rowRect->laidOut() || !cam || !board || board->height <= 0) return;
    const float current = object().localScale.y;
    const engine::Rect onScreen = rowRect->ScreenRect();
    if (current <= 0.f || onScreen.h <= 0.f) return;
    const float boardTopY = board->object().position().y + float(board->height) - 0.5f;
    const float boardTop = cam->WorldToScreen({0.f, boardTopY}).y - kRowGapAboveBoard * cam->PixelsPerUnit();
    const float fullHeight = onScreen.h / current;
    const float k = std::min(widthScale_, std::clamp((boardTop - onScreen.y) / fullHeight, kSmallestRow, 1.f));
    if (std::abs(k - current) > 0.001f) object().localScale = {k, k};
}

engine::SceneObject* WordSlot::MakeSlot(const std::string& letter) {
    engine::SceneObject* slot = nullptr;
    if (slotTemplate) {
        slot = scene().Instantiate(slotTemplate, &object());
    } else {
        engine::Log::Warning("WordSlot: no slot template wired; the letters get bare slots");
        slot = scene().Create("slot", &object());
    }
    engine::SceneObject* letterObj = LetterOf(slot);
    if (!letterObj) {
        engine::Log::Warning("WordSlot: the slot has no \"TextWord\" child; one is added");
        letterObj = scene().Create("TextWord", slot);
    }
    auto* label = letterObj->GetComponent<engine::UIText>();
    if (!label) label = letterObj->AddComponent<engine::UIText>();
    label->text = letter;
    letterObj->SetActive(false);
    return slot;
}

engine::SceneObject* WordSlot::LetterOf(const engine::SceneObject* slot) {
    return slot ? slot->FindChild("TextWord") : nullptr;
}

void WordSlot::ShowLetter(engine::SceneObject* slot, bool on) const {
    if (engine::SceneObject* letter = LetterOf(slot)) letter->SetActive(on);
}

void WordSlot::OpenALetter(Gem* currentGem, float timeTo) {
    if (notOpen.empty()) return;
    const size_t i = size_t(engine::Random::Range(0, int(notOpen.size())));
    engine::SceneObject* slot = notOpen[i];
    StartRoutine(LetsOpenLetter(slot, timeTo));
    if (currentGem) currentGem->openedSlot = slot;
    notOpen.erase(notOpen.begin() + std::ptrdiff_t(i));
    if (notOpen.empty()) StartRoutine(FillSlot());
}

engine::Routine WordSlot::LetsOpenLetter(engine::SceneObject* openedSlot, float timeT) {
    fillTime = timeT;
    co_await engine::WaitForSeconds{timeT};
    if (auto* anim = openedSlot->GetComponent<engine::Animator>()) anim->Play(kSlotOpenState);
    co_await engine::WaitForSeconds{kLetterAfterAnim};
    ShowLetter(openedSlot, true);
}

bool WordSlot::CheckAnswer() {
    // A second acceptance (the fill ending after the player typed the word) would ask the
    // round to bank its diamonds twice.
    if (accepted_) return true;
    if (AnswerMatches(AnswerText(), question, language_)) {
        Accept();
        return true;
    }
    SetAnswerText("");
    if (wrongRoutine_ && IsRoutineRunning(wrongRoutine_)) StopRoutine(wrongRoutine_);
    wrongRoutine_ = StartRoutine(WrongAnswer());
    return false;
}

void WordSlot::Accept() {
    accepted_ = true;
    if (round) round->WordAccepted();
    if (inputFieldAnswer) {
        inputFieldAnswer->Unfocus();
        inputFieldAnswer->interactable = false;
    }
    if (imageWrongObj) imageWrongObj->SetActive(false);
    engine::Log::Info("hidden word accepted: " + question);
    RevealWord();
}

engine::Routine WordSlot::WrongAnswer() {
    if (imageWrongObj) imageWrongObj->SetActive(true);
    PlayWrongAnswer();
    if (auto* shake = object().GetComponent<engine::Animator>(); shake && shake->states.count(kWrongShakeState))
        shake->Play(kWrongShakeState);
    co_await engine::WaitForSeconds{kWrongShowTime};
    if (imageWrongObj) imageWrongObj->SetActive(false);
}

engine::Routine WordSlot::FillSlot() {
    if (altWordEffect) altWordEffect->SetActive(true);
    co_await engine::WaitForSeconds{fillTime + kFillAfterLetter};
    // A fill that ends after the countdown ran out waits for the round to go on (the
    // extra-time offer); without that it never completes a lost level.
    if (RoundIsOver()) {
        auto roundGoesOn = [this] { return !RoundIsOver(); };
        co_await engine::WaitUntil(roundGoesOn);
    }
    SetAnswerText(question);
    if (altWordEffect) altWordEffect->SetActive(false);
    CheckAnswer();
}

bool WordSlot::SubmitAnswer() {
    if (accepted_) return true;
    if (RoundIsOver()) {
        engine::Log::Info("WordSlot: the round is over; the answer is not checked");
        return false;
    }
    // Under the pause, the store or an ad the player can neither reach the field nor its
    // button; an answer arriving anyway (a script) is not taken either.
    if (FieldCovered()) {
        engine::Log::Info("WordSlot: the answer field is covered; the answer is not checked");
        return false;
    }
    if (TrimSpaces(AnswerText()).empty()) {
        SetAnswerText("");
        engine::Log::Info("WordSlot: nothing typed; the answer is not checked");
        return false;
    }
    return CheckAnswer();
}

void WordSlot::ShowAnswerInCapitals(const std::string& typed) {
    if (!inputFieldAnswer) return;
    const std::string upper = ToUpper(typed, language_);
    // Without notifying: this runs inside the field's own change event.
    if (upper != typed) inputFieldAnswer->SetTextWithoutNotify(upper);
}

bool WordSlot::SubmitHiddenWord() {
    SetAnswerText(question);
    return SubmitAnswer();
}

std::string WordSlot::AnswerText() const { return inputFieldAnswer ? inputFieldAnswer->text() : typed_; }

void WordSlot::SetAnswerText(const std::string& text) {
    if (inputFieldAnswer) {
        inputFieldAnswer->SetText(text);
    } else {
        typed_ = text;
    }
}

int WordSlot::OpenLetterCount() const {
    int n = 0;
    for (const engine::SceneObject* slot : slots_)
        if (const engine::SceneObject* letter = LetterOf(slot); letter && letter->activeSelf()) ++n;
    return n;
}

void WordSlot::DumpState(nlohmann::json& dump) const {
    nlohmann::json& w = dump["word"];
    w["question"] = question;
    w["answerLength"] = answerLength;
    w["activeWordGemsCount"] = activeWordGemsCount;
    w["open"] = OpenLetterCount();
    w["input"] = AnswerText();
    w["revealed"] = revealed();
}

bool WordSlot::FieldCovered() const {
    const engine::ScreenStack* stack = engine::ScreenStack::Of(scene());
    return stack && inputFieldAnswer && !stack->Reaches(inputFieldAnswer->object());
}

bool WordSlot::RoundIsOver() const { return round && round->RoundIsOver(); }

void WordSlot::PlayWrongAnswer() {
    if (SfxManager::instance) SfxManager::instance->PlayWrongAnswer();
}
