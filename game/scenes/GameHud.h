#pragma once
#include "game/hud/HudWidgets.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
class ArtSet;

// Builds the HUD, then the panels over it (store layer, start, completed, round-over, the
// diamond offer, pause: later ones draw over earlier ones), under `canvas`. Only the start
// panel is shown. The joker buttons and the store panel have builders of their own; their
// parts of the record are filled by the game scene's wiring.
HudWidgets BuildGameHud(engine::Scene& scene, engine::SceneObject* canvas, const ArtSet& art);
