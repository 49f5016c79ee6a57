#pragma once
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class UIText;

using TextEvent = UiEvent<const std::string&>;

// One line of typed text. A click on it (or Focus()) gives it the keyboard: while focused it
// takes the frame's typed text, Backspace removes the last letter (a whole code point, so
// "İ" or "ı" never leaves half a letter behind) and Enter submits. It keeps the focus until
// another field takes it, it is hidden, or Unfocus() is called, so that a tap on a button
// beside it does not drop the keyboard in the middle of an answer.
class InputField : public Component {
public:
    UIText* textComponent = nullptr;  // shows the text
    UIText* placeholder = nullptr;    // shown while the text is empty
    int characterLimit = 0;           // code points; 0 or less: no limit
    bool interactable = true;
    float caretBlinkPeriod = 1.f;  // seconds for one on-off cycle
    TextEvent onValueChanged;
    TextEvent onSubmit;

    // Turns the machine's text input (the on-screen keyboard on phones) on and off as a field
    // gains and loses the focus. The engine points it at its platform.
    static inline std::function<void(bool)> textInputHook;

    const std::string& text() const { return text_; }
    // Invalid UTF-8 is refused (logged, the text stays); over-long text is cut to the limit.
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);

    void Focus();
    void Unfocus();
    bool focused() const { return focused_ == this; }
    static InputField* Focused() { return focused_; }
    bool CaretVisible() const;

    // Applies this frame's typed text and keys (HandleUiKeys calls it for the focused field).
    void HandleKeys();

    void Start() override { SyncDisplay(); }
    void OnDisable() override;
    void OnDestroy() override;

    // Pointer side, driven by HandleUiPointer.
    void BeginPress() { pressed_ = interactable; }
    void CancelPress() { pressed_ = false; }
    bool pressed() const { return pressed_; }
    bool EndPress(bool releasedOver);

private:
    bool Assign(const std::string& value, bool notify);
    void SyncDisplay();

    std::string text_;
    bool pressed_ = false;
    double focusTime_ = 0.0;
    static inline InputField* focused_ = nullptr;
};

}  // namespace engine
