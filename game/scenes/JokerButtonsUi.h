#pragma once
#include "engine/ui/UiBuilder.h"

class ArtSet;
class JokerManager;

// The HUD's four joker buttons, each with its count label. The buttons are the design's
// `objDinamit`, `objLollipop`, `objFirework` and `objHand`; the labels are the HUD's
// `dinamitText`, `lollipopText`, `fireworkText` and `handText`.
struct JokerButtonWidgets {
    engine::SceneObject* row = nullptr;  // "jokerButtons", the container
    engine::UIButton* objDinamit = nullptr;
    engine::UIButton* objLollipop = nullptr;
    engine::UIButton* objFirework = nullptr;
    engine::UIButton* objHand = nullptr;
    engine::UIText* dinamitText = nullptr;
    engine::UIText* lollipopText = nullptr;
    engine::UIText* fireworkText = nullptr;
    engine::UIText* handText = nullptr;
};

// The row of buttons under `parent`, placed by `place` (by default a strip along the bottom).
JokerButtonWidgets BuildJokerButtons(engine::SceneObject* parent, const ArtSet& art,
                                     const engine::Place& place = engine::Place::Bottom(230.f, 30.f));

// Hands the buttons to the joker manager and binds each to its selecting operation.
void WireJokerButtons(const JokerButtonWidgets& widgets, JokerManager& jokers);
