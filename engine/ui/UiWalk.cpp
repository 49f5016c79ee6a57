/*
 * Answers questions about the object tree by climbing parent links. RootCanvases gives layout its
 * starting points, ContextOf lets one branch be laid out again alone, and the two handler lookups
 * turn a hit-test result into the control that takes the click or scroll.
 */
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
    // Clearing also resets the count, or Refresh would keep another object's parts when both have
    // equally many components.
    scratch = {};
    scratch.Refresh(object);
    return scratch;
}

std::vector<Canvas*> RootCanvases(const Scene& scene, bool includeHidden) {
    // The same canvases, in the same order, as a walk of every object from the roots would
    // find (depth first, stopping at the first canvas on each path), from the few canvases
    // there are.
    struct Found {
        Canvas* canvas;
        // The root's serial (roots come in the order they were made, like their serials),
        // then child places.
        std::vector<uint64_t> path;
    };
    std::vector<Found> found;
    for (Canvas* canvas : Canvas::All()) {
        if (!canvas->hasObject()) continue;
        const SceneObject& o = canvas->object();
        // A nested canvas is left to its outer one, even when that one is disabled; a second
        // canvas on the same object is skipped too.
        if (&o.scene() != &scene || o.IsDestroyed() || o.GetComponent<Canvas>() != canvas || HasCanvasAbove(o))
            continue;
        if (!includeHidden && (!o.activeInHierarchy() || !canvas->enabled())) continue;
        Found f{canvas, {}};
        const SceneObject* top = &o;
        for (; top->parent(); top = top->parent()) {
            const auto& kids = top->parent()->children();
            f.path.push_back(uint64_t(std::find(kids.begin(), kids.end(), top) - kids.begin()));
        }
        // Places were pushed from the canvas upward, so the root goes last and the reverse puts it
        // first. Child 2 of child 0 of the root with serial 7 gives {7, 0, 2}, and comparing such
        // paths yields depth-first order.
        f.path.push_back(top->serial());
        std::reverse(f.path.begin(), f.path.end());
        found.push_back(std::move(f));
    }
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder < b.canvas->sortingOrder;
        return a.path < b.path;
    });
    std::vector<Canvas*> out;
    out.reserve(found.size());
    for (const Found& f : found) out.push_back(f.canvas);
    return out;
}

bool ContextOf(const SceneObject& object, Rect& rect, UiFrame& frame) {
    for (const SceneObject* o = &object; o; o = o->parent()) {
        auto* canvas = o->GetComponent<Canvas>();
        // Tested before the RectTransform, so an outermost canvas answers with its own root rect.
        // A nested canvas falls through to its RectTransform like any other object.
        if (canvas && !HasCanvasAbove(*o)) {
            rect = canvas->rootRect();
            frame = canvas->rootFrame();
            return true;
        }
        // An object not laid out yet has no usable rect, so the climb goes on to its parent.
        if (auto* rt = o->GetComponent<RectTransform>(); rt && rt->laidOut()) {
            rect = rt->rect();
            frame = rt->frame();
            return true;
        }
    }
    return false;
}

SceneObject* ClickHandlerOf(SceneObject* hit) {
    // A disabled control does not stop the climb, so an enabled one further up can take the click.
    // A null hit gives null.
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
