#pragma once
#include "engine/ui/UiBuilder.h"
#include "game/hud/HudWidgets.h"

class ArtSet;
class JokerManager;

// The row of buttons under `parent`, placed by `place` (by default a strip along the bottom).
JokerButtonWidgets BuildJokerButtons(engine::SceneObject* parent, const ArtSet& art,
                                     const engine::Place& place = engine::Place::Bottom(230.f, 30.f));

// Hands the buttons to the joker manager and binds each to its selecting operation.
void WireJokerButtons(const JokerButtonWidgets& widgets, JokerManager& jokers);
