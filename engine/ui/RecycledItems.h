#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class ScrollView;

// A long list inside a scroll view that holds objects only for the items in sight. Every item
// keeps a fixed place in the content, so the content's size and the scroll positions are what
// they would be with every item made; as the view scrolls, an item that leaves the view is
// hidden and reused for one that comes in. Layout and drawing then cost what the screen shows,
// not what the list holds (a level map of hundreds of levels).
class RecycledItems : public Component {
public:
    ScrollView* scroll = nullptr;  // the items go under its content
    int count = 0;
    Vec2 itemSize{100.f, 100.f};  // canvas units
    // Centre of item i in the content: x from the content's horizontal middle, y down from its top.
    std::function<Vec2(int index)> placeOf;
    // A new item under `content`; it is placed and bound before it is first shown.
    std::function<SceneObject*(SceneObject& content)> make;
    // Lays out the parts of an item that depend on its place (a path leading on to the next
    // item, say); the scene's side, run before bind.
    std::function<void(SceneObject& item, int index)> arrange;
    // Fills an item for an index (names, texts, pictures); the game's side.
    std::function<void(SceneObject& item, int index)> bind;
    // Canvas units beyond each edge of the view that still count as in sight, so that a fast
    // scroll never shows a gap for a frame.
    float margin = 400.f;

    // The item showing this index, or null when it is out of sight.
    SceneObject* ItemFor(int index) const;
    // Indexes in sight, in order. A spare item has no name, so lookups by name find only items
    // in sight.
    std::vector<int> Shown() const;
    // How many objects the list holds (shown and spare).
    size_t pooled() const { return items_.size(); }

    // Brings the items in step with the view (once it has been laid out). Runs every frame; call
    // it after changing `count` or the data behind `bind` (every shown item is bound again).
    void Refresh(bool rebindAll = false);
    // Scrolls so that item `index` sits in the middle of the view, as far as the ends allow.
    // Waits for the first layout when the view has none yet.
    void ScrollTo(int index);

    void Start() override { Refresh(); }
    void Update() override;

private:
    struct Item {
        SceneObject* object = nullptr;
        int index = -1;  // -1: a spare
    };
    // The visible band in content units down from the content's top; false before any layout.
    bool VisibleBand(float& top, float& bottom) const;
    void Place(Item& item, int index);

    std::vector<Item> items_;
    std::optional<int> scrollTarget_;
};

}  // namespace engine
