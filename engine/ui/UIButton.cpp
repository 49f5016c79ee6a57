/*
 * Turns a press, the pointer's position and the release into at most one click, and picks the tint
 * for the current state.
 */
#include "engine/ui/UIButton.h"

namespace engine {

UiTint UIButton::StateTint() const {
    if (!interactable) return disabledTint;
    if (held()) return pressedTint;
    return {};
}

void UIButton::BeginPress() {
    if (!interactable) return;
    pressed_ = true;
    pointerOver_ = true;
}

void UIButton::CancelPress() {
    pressed_ = false;
    pointerOver_ = false;
}

bool UIButton::EndPress(bool releasedOver) {
    bool click = pressed_ && releasedOver && interactable && IsActiveAndEnabled();
    // Must follow the click test, since it clears pressed_.
    CancelPress();
    return click;
}

}  // namespace engine
