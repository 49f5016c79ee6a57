/*
 * Chooses one tip on each update from the picked joker or, failing that, a recent shuffle, and
 * shows or hides the pill to match.
 */
#include "game/scenes/JokerTips.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/UIText.h"
#include "game/data/UiText.h"
#include "game/pieces/JokerManager.h"

void JokerTips::Start() {
    if (!jokers) jokers = scene().FindObjectOfType<JokerManager>();
    if (jokerTip) jokerTip->SetActive(false);
}

// Pressing again restarts the full 2.5 seconds.
void JokerTips::ShuffleUsed() { shuffleTipUntil_ = engine::Time::unscaledTime + kShuffleTipSeconds; }

void JokerTips::Update() {
    const char* key = nullptr;
    using J = JokerManager::JokerType;
    // Without a manager this counts as no joker picked, so the shuffle tip still works.
    switch (jokers ? jokers->currentJokerType : J::free) {
        case J::dinamit: key = "tip.bomb"; break;
        case J::firework: key = "tip.firework"; break;
        case J::hint: key = "tip.hint"; break;
        case J::lollipop: key = "tip.lollipop"; break;
        case J::free: break;
    }
    // A picked joker's tip wins over the shuffle's.
    if (!key && engine::Time::unscaledTime < shuffleTipUntil_) key = "tip.shuffle";
    if (jokerTip && jokerTip->activeSelf() != (key != nullptr)) jokerTip->SetActive(key != nullptr);
    if (key && jokerTipText) {
        const std::string text = uitext::Get(key);
        if (jokerTipText->text != text) jokerTipText->text = text;
    }
}
