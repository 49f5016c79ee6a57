/*
 * Keeps a pool of scene objects in step with the part of a long list that the view shows. Refresh
 * asks VisibleBand for the strip in sight, turns items outside it into spares, then gives each
 * uncovered index a spare or a newly made object through Place. ScrollTo records a target; Update
 * hands it to the scroll view once there is a layout, then refreshes, so the work rests on rects
 * from the last layout.
 */
#include "engine/ui/RecycledItems.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

namespace engine {
bool RecycledItems::VisibleBand(float& top, float& bottom) const {
    const RectTransform* content = scroll ? scroll->content : nullptr;
    const RectTransform* view = scroll ? scroll->viewportRect() : nullptr;
    if (!content || !view || !content->laidOut() || !view->laidOut()) return false;
    const Rect vr = view->rect();
    const Rect cr = content->rect();
    const float contentTop = cr.y + cr.h;
    // Through the screen and back, so the band stays right when the view and the content differ in
    // scale.
    const float viewTop = content->frame().ToLocal(view->frame().ToScreen({vr.x, vr.y + vr.h})).y;
    const float viewBottom = content->frame().ToLocal(view->frame().ToScreen({vr.x, vr.y})).y;
    top = contentTop - std::max(viewTop, viewBottom);
    bottom = contentTop - std::min(viewTop, viewBottom);
    return true;
}

SceneObject* RecycledItems::ItemFor(int index) const {
    for (const Item& item : items_)
        if (item.index == index) return item.object;
    return nullptr;
}

std::vector<int> RecycledItems::Shown() const {
    std::vector<int> out;
    for (const Item& item : items_)
        if (item.index >= 0) out.push_back(item.index);
    std::sort(out.begin(), out.end());
    return out;
}

void RecycledItems::Place(Item& item, int index) {
    item.index = index;
    auto* rt = item.object->GetComponent<RectTransform>();
    if (!rt) rt = item.object->AddComponent<RectTransform>();
    const Vec2 centre = placeOf ? placeOf(index) : Vec2{};
    // Anchored to the content's top middle, where y grows upwards, so a centre 250 down becomes
    // -250.
    rt->anchorMin = rt->anchorMax = {0.5f, 1.f};
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = {centre.x, -centre.y};
    rt->sizeDelta = itemSize;
    // Both callbacks run before SetActive, so a new or reused item does not appear with its old
    // contents.
    if (arrange) arrange(*item.object, index);
    if (bind) bind(*item.object, index);
    item.object->SetActive(true);
}

void RecycledItems::Refresh(bool rebindAll) {
    if (!scroll || !scroll->content) return;
    // Before the first layout nothing says what is in sight; the next frame will.
    float top = 0.f, bottom = 0.f;
    if (!VisibleBand(top, bottom)) return;
    // Widened by half an item because inSight tests centres: with margin 400 and height 100, a
    // band of 0 to 600 becomes -450 to 1050.
    top -= margin + itemSize.y * 0.5f;
    bottom += margin + itemSize.y * 0.5f;
    auto inSight = [&](int i) {
        if (i < 0 || i >= count) return false;
        const float y = placeOf ? placeOf(i).y : 0.f;
        return y >= top && y <= bottom;
    };
    // Items that left the view (or the list) become spares first, so they can be reused at once.
    std::vector<bool> held(size_t(std::max(count, 0)), false);
    for (Item& item : items_) {
        if (item.index >= 0 && inSight(item.index)) {
            held[size_t(item.index)] = true;
            if (rebindAll) Place(item, item.index);
            continue;
        }
        if (item.index >= 0) {
            item.object->SetActive(false);
            item.object->SetName("");
        }
        item.index = -1;
    }
    // Only moves forward, since the slots behind it are all in use.
    size_t spare = 0;
    for (int i = 0; i < count; ++i) {
        if (held[size_t(i)] || !inSight(i)) continue;
        while (spare < items_.size() && items_[spare].index >= 0) ++spare;
        if (spare == items_.size()) {
            SceneObject* made = make ? make(scroll->content->object()) : nullptr;
            // Without an object the rest stays unfilled until a later Refresh tries again.
            if (!made) return;
            made->SetActive(false);
            items_.push_back({made, -1});
        }
        Place(items_[spare], i);
    }
}

void RecycledItems::ScrollTo(int index) {
    scrollTarget_ = index;
    Update();
}

void RecycledItems::Update() {
    if (scrollTarget_ && scroll && scroll->content) {
        float top = 0.f, bottom = 0.f;
        if (VisibleBand(top, bottom)) {
            // The inner max keeps the clamp's bounds in order when count is 0.
            const int index = std::clamp(*scrollTarget_, 0, std::max(count - 1, 0));
            scrollTarget_.reset();
            const float viewH = bottom - top;
            const float contentH = scroll->content->rect().h;
            const float centre = placeOf ? placeOf(index).y : 0.f;
            const float range = contentH - viewH;
            // Content 2000 high, view 600, centre 650: (650 - 300) / 1400 = 0.25 down, so the
            // position set is 0.75.
            const float down = range > 0.f ? std::clamp((centre - viewH * 0.5f) / range, 0.f, 1.f) : 0.f;
            scroll->SetVerticalNormalizedPosition(1.f - down);
        }
    }
    Refresh();
}

}  // namespace engine
