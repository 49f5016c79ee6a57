/*
 * Holds a field's text, its keyboard focus and its press state. Changes from code and from keys
 * both go through Assign, which validates, cuts to the limit, refreshes the display and then
 * notifies. One static pointer names the focused field, so focusing one field takes the keyboard
 * from another, and hiding or destroying a field has to release it.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UIText.h"
#include "engine/ui/Utf8.h"

namespace engine {

void InputField::SetText(const std::string& value) { Assign(value, true); }
void InputField::SetTextWithoutNotify(const std::string& value) { Assign(value, false); }

bool InputField::Assign(const std::string& value, bool notify) {
    if (!utf8::IsValid(value)) {
        Log::Warning("InputField '" + object().name() + "': text is not valid UTF-8; kept the old text");
        return false;
    }
    std::string next = characterLimit > 0 ? utf8::Truncate(value, size_t(characterLimit)) : value;
    // Unchanged text stops here, so a listener that sets the same value again does not loop.
    if (next == text_) return false;
    text_ = std::move(next);
    SyncDisplay();
    if (notify) onValueChanged.Invoke(text_);
    return true;
}

void InputField::SyncDisplay() {
    if (textComponent) textComponent->text = text_;
    if (placeholder) {
        SceneObject& p = placeholder->object();
        // The placeholder may sit on the field's own object; then only its drawing switches.
        if (&p != &object())
            p.SetActive(text_.empty());
        else
            placeholder->SetEnabled(text_.empty());
    }
}

void InputField::Focus() {
    if (!IsActiveAndEnabled() || !interactable) return;
    if (focused_ == this) return;
    // When focus passes straight from one field to another, text input is already on and the hook
    // is not called again.
    bool wasOff = focused_ == nullptr;
    focused_ = this;
    focusTime_ = Time::unscaledTime;
    if (wasOff && textInputHook) textInputHook(true);
}

void InputField::Unfocus() {
    if (focused_ != this) return;
    focused_ = nullptr;
    if (textInputHook) textInputHook(false);
}

bool InputField::CaretVisible() const {
    if (!focused() || caretBlinkPeriod <= 0.f) return focused();
    // With a period of 1 second the caret is lit at 0.3 s after focusTime_ and dark at 0.7 s. A
    // period of 0 or less keeps it lit.
    double phase = std::fmod(Time::unscaledTime - focusTime_, double(caretBlinkPeriod));
    return phase < double(caretBlinkPeriod) * 0.5;
}

void InputField::HandleKeys() {
    if (!focused() || !interactable) return;
    std::string next = text_;
    const std::string& typed = Input::TypedText();
    if (!typed.empty()) {
        size_t rejected = 0;
        std::string clean = utf8::SanitizeTyped(typed, rejected);
        if (rejected)
            Log::Warning("InputField '" + object().name() + "': dropped " + std::to_string(rejected) +
                         " invalid or control character(s) from typed text");
        if (characterLimit > 0) {
            size_t have = utf8::CodePointCount(next);
            // With a limit of 5 and 4 letters present, typing "abc" adds only "a"; text already at
            // or over the limit leaves no room.
            size_t room = have < size_t(characterLimit) ? size_t(characterLimit) - have : 0;
            clean = utf8::Truncate(clean, room);
        }
        next += clean;
    }
    // Runs after the typed text is added, so with both in one frame it removes the last letter
    // just typed.
    if (Input::GetKeyDown(Key::Backspace)) utf8::PopBack(next);
    if (next != text_) {
        focusTime_ = Time::unscaledTime;  // the caret stays lit while typing
        Assign(next, true);
    }
    // Comes after Assign so that the submitted text includes this frame's typing.
    if (Input::GetKeyDown(Key::Enter)) onSubmit.Invoke(text_);
}

bool InputField::EndPress(bool releasedOver) {
    bool click = pressed_ && releasedOver && interactable && IsActiveAndEnabled();
    // Cleared whether or not it was a click, so one press cannot count twice.
    pressed_ = false;
    return click;
}

void InputField::OnDisable() {
    pressed_ = false;
    Unfocus();
}

void InputField::OnDestroy() { Unfocus(); }

}  // namespace engine
