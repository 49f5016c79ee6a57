#pragma once

#include "engine/core/Object.h"

namespace engine {
class UIText;
}
class JokerManager;

// Says what a joker does while it is picked ("Dynamite: tap a gem to make it dynamite"), and
// what the shuffle did for a moment after it is pressed: the buttons are pictures only, and a
// new player should not have to guess. The tip takes no presses.
class JokerTips : public engine::Component {
public:
    engine::SceneObject* jokerTip = nullptr;  // the pill, hidden while there is nothing to say
    engine::UIText* jokerTipText = nullptr;
    JokerManager* jokers = nullptr;  // the scene's joker manager when not wired
    static constexpr float kShuffleTipSeconds = 2.5f;

    void Start() override;
    void Update() override;
    // The shuffle button was pressed.
    void ShuffleUsed();

private:
    double shuffleTipUntil_ = -1.0;
};
