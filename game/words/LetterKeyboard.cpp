#include "game/words/LetterKeyboard.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/words/WordLetters.h"
#include "game/words/Words.h"

namespace {

constexpr std::string_view kEnglishAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kTurkishAlphabet = "ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ";
// One row of keys: a list that needs more is broken, and the rest of its words stay typeable
// on a hardware keyboard.
constexpr size_t kMaxExtraLetters = 11;

}  // namespace

std::vector<std::string> KeyboardLetters(WordLanguage language, const std::vector<std::string>& words) {
    std::vector<std::string> keys =
        SplitLetters(language == WordLanguage::Turkish ? kTurkishAlphabet : kEnglishAlphabet);
    const std::set<std::string> alphabet(keys.begin(), keys.end());
    // Byte order of valid UTF-8 is code point order.
    std::set<std::string> extra;
    for (const std::string& word : words) {
        if (!IsPlayableWord(word)) continue;
        for (std::string& letter : SplitLetters(ToUpper(word, language)))
            if (!alphabet.count(letter)) extra.insert(std::move(letter));
    }
    size_t kept = 0;
    for (const std::string& letter : extra) {
        if (kept == kMaxExtraLetters) {
            engine::Log::Warning("Keyboard: the word list uses " + std::to_string(extra.size()) +
                                 " letters beyond its alphabet; only the first " + std::to_string(kMaxExtraLetters) +
                                 " get keys");
            break;
        }
        keys.push_back(letter);
        ++kept;
    }
    return keys;
}

// Words loads its list in its own creation step, which runs first: the scene makes it earlier.
void LetterKeyboard::Awake() {
    letters_ =
        words ? KeyboardLetters(words->wordLanguage, words->guessingWords) : KeyboardLetters(WordLanguage::English, {});
    if (layOutKeys) layOutKeys(*this);
}

void LetterKeyboard::Start() {
    if (keys) keys->SetActive(WantShown());
}

void LetterKeyboard::Update() {
    if (!field || !keys) return;
    engine::SceneObject* fieldObject = &field->object();
    if (engine::Input::GetPointerDown()) {
        engine::SceneObject* hit = engine::HitTestUi(scene(), engine::Input::PointerPosition());
        if (hit && (hit == fieldObject || hit->IsDescendantOf(fieldObject))) {
            asked_ = true;  // the tap that gives the field its focus brings the keyboard
        } else if (!KeepsFocus(hit) && (shown() || !field->focused())) {
            // A press anywhere else puts the keyboard away, as a phone's does; one on a panel
            // that covers the field (the pause menu) leaves it to come back with the field.
            if (shown()) field->Unfocus();
            asked_ = false;
        }
    }
    if (focusedBefore_ && !field->focused()) asked_ = false;
    focusedBefore_ = field->focused();
    const bool want = WantShown();
    if (keys->activeSelf() != want) keys->SetActive(want);
}

bool LetterKeyboard::shown() const { return keys && keys->activeInHierarchy(); }

bool LetterKeyboard::WantShown() const {
    return asked_ && field && field->focused() && field->IsActiveAndEnabled() && field->interactable && !Covered();
}

// A panel over the field (the pause menu, the round's result) hides the keyboard with it.
bool LetterKeyboard::Covered() const {
    auto* rect = field->object().GetComponent<engine::RectTransform>();
    if (!rect || !rect->laidOut()) return false;
    engine::SceneObject* top = engine::HitTestUi(scene(), rect->frame().ToScreen(rect->rect().Center()));
    return top && top != &field->object() && !top->IsDescendantOf(&field->object());
}

bool LetterKeyboard::KeepsFocus(engine::SceneObject* hit) const {
    if (!hit) return false;  // the board
    auto within = [hit](const engine::SceneObject* o) { return o && (hit == o || hit->IsDescendantOf(o)); };
    if (within(keys) || within(&field->object())) return true;
    return std::any_of(keepFocus.begin(), keepFocus.end(), within);
}

void LetterKeyboard::Type(const std::string& letter) {
    if (!field || !field->focused() || !field->interactable) return;
    field->SetText(field->text() + letter);  // the field keeps to its own length limit
}

void LetterKeyboard::DeleteLetter() {
    if (!field || !field->focused() || !field->interactable) return;
    std::vector<std::string> typed = SplitLetters(field->text());
    if (typed.empty()) return;
    typed.pop_back();
    std::string rest;
    for (const std::string& letter : typed) rest += letter;
    field->SetText(rest);
}

void LetterKeyboard::Submit() {
    if (!field || !field->focused() || !field->interactable) return;
    field->onSubmit.Invoke(field->text());
}

void LetterKeyboard::DumpState(nlohmann::json& dump) const {
    dump["keyboard"] = {{"shown", shown()}, {"letters", letters_}};
}
