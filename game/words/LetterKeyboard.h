#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/words/TextRules.h"

namespace engine {
class InputField;
}
class Words;

// The keys of the on-screen keyboard for a word list: its language's alphabet in that
// alphabet's order (Turkish: A B C Ç D E F G Ğ H I İ J K L M N O Ö P R S Ş T U Ü V Y Z), then any
// other letter the list's words use (capitals by the language's rules, in code point order,
// at most one row's worth), so that every word of the list can be typed.
std::vector<std::string> KeyboardLetters(WordLanguage language, const std::vector<std::string>& words);

// The game's own letter keyboard for the answer field, for phones that have no keys: shown while
// the field has the focus that a press on it gave it (not when a script or the game focused it,
// nor while a panel covers it), hidden otherwise. Its keys type into
// the field as typed text would, delete the last letter, and submit as Enter does; a hardware
// keyboard keeps working beside it. A press anywhere but on the keyboard, the field and the
// `keepFocus` controls (the answer's submit button) takes the focus from the field, which puts
// the keyboard away. The keys are made once the level's word list is loaded, by `layOutKeys`
// (scenes/LetterKeyboardUi), which only lays them out.
class LetterKeyboard : public engine::Component {
public:
    engine::InputField* field = nullptr;
    Words* words = nullptr;               // whose list's alphabet the keys hold; none: English
    engine::SceneObject* keys = nullptr;  // the panel with every key; shown and hidden here
    std::vector<engine::SceneObject*> keepFocus;
    std::function<void(LetterKeyboard&)> layOutKeys;

    // What the letter keys type, in key order; known from Awake on.
    const std::vector<std::string>& letters() const { return letters_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void DumpState(nlohmann::json& dump) const override;

    // What the keys do; each does nothing while the field has not the focus.
    void Type(const std::string& letter);
    void DeleteLetter();
    void Submit();

    bool shown() const;

private:
    bool WantShown() const;
    bool Covered() const;
    bool KeepsFocus(engine::SceneObject* hit) const;

    std::vector<std::string> letters_;
    bool asked_ = false;  // the player pressed the field since it last had the focus
    bool focusedBefore_ = false;
};
