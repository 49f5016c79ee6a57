#pragma once
#include "engine/core/Object.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiTint.h"

namespace engine {

using ClickEvent = UiEvent<>;

// A control that clicks when the pointer is released over it after a press on it. While held
// it shrinks a little and darkens; when not interactable it looks greyed and faded and ignores
// clicks, but it still catches the pointer so that nothing beneath it is pressed either.
// The looks apply to everything the button holds (its image and its label).
class UIButton : public Component {
public:
    ClickEvent onClick;
    bool interactable = true;
    float pressedScale = 0.94f;
    UiTint pressedTint{0.8f, 0.8f, 0.8f, 1.f, 0.f};
    UiTint disabledTint{0.9f, 0.9f, 0.9f, 0.5f, 0.8f};

    bool held() const { return pressed_ && pointerOver_; }
    UiTint StateTint() const;
    float VisualScale() const { return held() && interactable ? pressedScale : 1.f; }

    // Pointer side, driven by HandleUiPointer.
    void BeginPress();
    void SetPointerOver(bool over) { pointerOver_ = over; }
    void CancelPress();
    bool pressed() const { return pressed_; }
    // Ends the press; true when it makes a click.
    bool EndPress(bool releasedOver);

    void OnDisable() override { CancelPress(); }

private:
    bool pressed_ = false;
    bool pointerOver_ = false;
};

}  // namespace engine
