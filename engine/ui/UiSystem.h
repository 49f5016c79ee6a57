#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UiNode.h"

namespace engine {

// What the frame loop calls. UI lives under root objects carrying a Canvas; hidden (inactive)
// objects never draw, never catch the pointer and never click.

// Lays out every canvas for this window size: anchors, layout groups, scroll positions.
void LayoutUi(Scene& scene, Vec2 screenSizePx);

// Appends the UI's drawing after the world's: canvases by sortingOrder, and within one
// children over their parent and later siblings over earlier ones; scroll viewports clip.
void CollectUiDraws(const Scene& scene, DrawList& out);

// The topmost shown raycast target (a graphic with raycastTarget, or a button, input field or
// scroll view) under the point, or null. The UI is above the world: the world only gets a
// press when this is null.
SceneObject* HitTestUi(const Scene& scene, Vec2 screenPx);

// Pointer press, move and release. True when the UI takes the event (for a press: something
// of the UI was under it).
bool HandleUiPointer(Scene& scene, const PlatformEvent& event);

// Once a frame: typed text and keys for the focused input field.
void HandleUiKeys(Scene& scene);

// Fills dump["ui"] = {"shown": [...], "texts": {KEY: text}, "buttons": {KEY: {"interactable",
// "shown"}}}. KEY is the object's name, or for a name that several objects of the scene
// share, the name of its nearest named Panel ancestor, "/" and its name ("storePanel/diamondText";
// with no Panel above, its root object's name stands in).
void DumpUi(const Scene& scene, nlohmann::json& dump);
std::string UiKey(const Scene& scene, const SceneObject& object);

// Screen-pixel centre of the shown control with this name or key; nullopt when it is absent,
// hidden, not laid out yet (made after the last LayoutUi), or scrolled out of its viewport.
// Of several shown objects with the name, the first made.
std::optional<Vec2> ControlCentre(const Scene& scene, const std::string& nameOrKey);

// The shown UI objects in drawing order, with their rects, clips and tints.
std::vector<UiNode> CollectUiNodes(const Scene& scene);

}  // namespace engine
