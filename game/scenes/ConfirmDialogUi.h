#pragma once

namespace engine {
class Scene;
}
class ArtSet;
class ConfirmDialog;

// The scene's yes-or-no dialog `confirmDialog` on a canvas of its own (sorting order 850: over
// the panels and the privacy dialogs, under the ad card), in the menus' card looks: a ribbon
// title, the question, `confirmNoButton` (green, the safe answer, on the left) and
// `confirmYesButton` (red). Hidden until asked.
ConfirmDialog* BuildConfirmDialog(engine::Scene& scene, const ArtSet& art);
