#pragma once
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"

// Pieces shared by the UI's layout, drawing, pointer and dump code; not for game code.
namespace engine::uiwalk {

// The object's UI components: its RectTransform's kept list, else `scratch` filled afresh.
const UiParts& PartsOf(const SceneObject& object, UiParts& scratch);

// Canvases with no canvas above them, by sortingOrder, ties in scene order.
std::vector<Canvas*> RootCanvases(const Scene& scene, bool includeHidden);

// The rect and frame that an object's children are laid out in: its RectTransform's, else its
// parent's, up to the canvas. False when the object is not under a canvas.
bool ContextOf(const SceneObject& object, Rect& rect, UiFrame& frame);

// The object that handles a click for a hit (a button or an input field), and the scroll
// view that handles a drag; each the nearest at or above the hit, or null.
SceneObject* ClickHandlerOf(SceneObject* hit);
SceneObject* ScrollHandlerOf(SceneObject* hit);

}  // namespace engine::uiwalk
