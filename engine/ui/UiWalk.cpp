#include "engine/ui/UiWalk.h"

#include <algorithm>

#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIButton.h"

namespace engine::uiwalk {
namespace {
bool HasCanvasAbove(const SceneObject& o) {
    for (const SceneObject* p = o.parent(); p; p = p->parent())
        if (p->GetComponent<Canvas>()) return true;
    return false;
}

template <class T>
bool HasEnabled(const SceneObject& o) {
    auto* c = o.GetComponent<T>();
    return c && c->enabled();
}
}  // namespace

const UiParts& PartsOf(const SceneObject& object, UiParts& scratch) {
    if (auto* rt = object.GetComponent<RectTransform>()) return rt->parts();
    scratch = {};
    scratch.Refresh(object);
    return scratch;
}

namespace {
// Depth first from the roots; below a canvas there are no more root canvases to find.
void FindCanvases(const SceneObject& o, bool includeHidden, std::vector<Canvas*>& out) {
    if (o.IsDestroyed() || (!includeHidden && !o.activeSelf())) return;
    UiParts scratch;
    if (Canvas* canvas = PartsOf(o, scratch).canvas) {
        if (includeHidden || canvas->enabled()) out.push_back(canvas);
        return;
    }
    for (const SceneObject* ch : o.children()) FindCanvases(*ch, includeHidden, out);
}
}  // namespace

std::vector<Canvas*> RootCanvases(const Scene& scene, bool includeHidden) {
    std::vector<Canvas*> out;
    for (const SceneObject* root : scene.Roots()) FindCanvases(*root, includeHidden, out);
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

bool ContextOf(const SceneObject& object, Rect& rect, UiFrame& frame) {
    for (const SceneObject* o = &object; o; o = o->parent()) {
        auto* canvas = o->GetComponent<Canvas>();
        if (canvas && !HasCanvasAbove(*o)) {
            rect = canvas->rootRect();
            frame = canvas->rootFrame();
            return true;
        }
        if (auto* rt = o->GetComponent<RectTransform>(); rt && rt->laidOut()) {
            rect = rt->rect();
            frame = rt->frame();
            return true;
        }
    }
    return false;
}

SceneObject* ClickHandlerOf(SceneObject* hit) {
    for (SceneObject* o = hit; o; o = o->parent())
        if (HasEnabled<UIButton>(*o) || HasEnabled<InputField>(*o)) return o;
    return nullptr;
}

SceneObject* ScrollHandlerOf(SceneObject* hit) {
    for (SceneObject* o = hit; o; o = o->parent())
        if (HasEnabled<ScrollView>(*o)) return o;
    return nullptr;
}

}  // namespace engine::uiwalk
