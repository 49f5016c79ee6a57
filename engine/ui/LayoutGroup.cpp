/*
 * Measures and places a group's active children as a row, column or grid. PreferredSize adds up
 * the content and padding, and Arrange uses that total to align the whole block before placing
 * each child. Both take their children from Arranged and their sizes from ChildSize or cellSize,
 * so measuring and placing agree. ChildSize calls PreferredSize again for nested groups, but
 * Arrange places direct children only.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

std::vector<RectTransform*> Arranged(const SceneObject& o) {
    std::vector<RectTransform*> out;
    for (SceneObject* ch : o.children()) {
        if (ch->IsDestroyed() || !ch->activeSelf()) continue;
        if (auto* rt = ch->GetComponent<RectTransform>()) out.push_back(rt);
    }
    return out;
}

// Relies on Alignment's order, three per row from the top: MiddleRight is 5, giving x = 2 * 0.5 =
// 1 and y = 1 * 0.5 = 0.5.
Vec2 AlignFractions(Alignment a) {
    int i = int(a);
    return {float(i % 3) * 0.5f, float(i / 3) * 0.5f};  // x: 0 left .. 1 right; y: 0 top .. 1 bottom
}

// A child's size as the group sees it: a fitting group's own preferred size, else its sizeDelta.
Vec2 ChildSize(const RectTransform& rt) {
    Vec2 size = rt.sizeDelta;
    if (auto* g = rt.object().GetComponent<LayoutGroup>(); g && g->enabled()) {
        // The width before fitting is passed in, as it decides how many columns a nested grid with
        // automatic columns gets.
        Vec2 pref = g->PreferredSize(size.x);
        if (g->fitWidth) size.x = pref.x;
        if (g->fitHeight) size.y = pref.y;
    }
    return {std::max(0.f, size.x), std::max(0.f, size.y)};
}

// Pins a child to the group's top-left corner with its rect's top-left at (x, y) below it.
void Place(RectTransform& rt, float x, float y, Vec2 size) {
    rt.anchorMin = rt.anchorMax = {0.f, 1.f};
    rt.sizeDelta = size;
    // y counts down in the group but up in anchoredPosition, hence the minus signs. A 100x40 child
    // with a centred pivot placed at (10, 20) gets (60, -40).
    rt.anchoredPosition = {x + size.x * rt.pivot.x, -y - size.y * (1.f - rt.pivot.y)};
}

}  // namespace

int LayoutGroup::ColumnsFor(float width, int childCount) const {
    // Keeps the clamp's upper bound at 1 or more, and callers never divide by zero.
    if (childCount <= 0) return 1;
    int cols = columns;
    if (cols <= 0) {
        float inner = width - padding.left - padding.right;
        float step = cellSize.x + spacing.x;
        // The last column has no gap after it, so one spacing is added back: inner width 320 with
        // cells of 100 and spacing 10 gives 330 / 110 = 3 columns, not 2.
        cols = step > 0.f ? int(std::floor((inner + spacing.x) / step)) : childCount;
    }
    return std::clamp(cols, 1, childCount);
}

Vec2 LayoutGroup::PreferredSize(float width) const {
    auto kids = Arranged(object());
    int n = int(kids.size());
    Vec2 content{};
    if (kind == Kind::Grid) {
        if (n > 0) {
            int cols = ColumnsFor(width, n);
            // Rounds up, so 7 children in 3 columns take 3 rows.
            int rows = (n + cols - 1) / cols;
            content = {cols * cellSize.x + (cols - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
        }
    } else {
        bool row = kind == Kind::Row;
        for (int i = 0; i < n; ++i) {
            Vec2 s = ChildSize(*kids[size_t(i)]);
            if (row) {
                content.x += s.x + (i > 0 ? spacing.x : 0.f);
                content.y = std::max(content.y, s.y);
            } else {
                content.y += s.y + (i > 0 ? spacing.y : 0.f);
                content.x = std::max(content.x, s.x);
            }
        }
    }
    return {content.x + padding.left + padding.right, content.y + padding.top + padding.bottom};
}

void LayoutGroup::Arrange(const Rect& own) const {
    auto kids = Arranged(object());
    if (kids.empty()) return;
    Vec2 align = AlignFractions(childAlignment);
    float innerW = own.w - padding.left - padding.right;
    float innerH = own.h - padding.top - padding.bottom;
    Vec2 block = PreferredSize(own.w);
    // The padding comes off again to compare the bare content with the inner area. Content larger
    // than that area gives a negative offset unless aligned left or top: 260 wide in 200, centred,
    // starts 30 before the padding edge.
    block = {block.x - padding.left - padding.right, block.y - padding.top - padding.bottom};
    float startX = padding.left + (innerW - block.x) * align.x;
    float startY = padding.top + (innerH - block.y) * align.y;

    if (kind == Kind::Grid) {
        int cols = ColumnsFor(own.w, int(kids.size()));
        for (size_t i = 0; i < kids.size(); ++i) {
            int col = int(i) % cols, row = int(i) / cols;
            Place(*kids[i], startX + col * (cellSize.x + spacing.x), startY + row * (cellSize.y + spacing.y), cellSize);
        }
        return;
    }
    if (kind == Kind::Column) {
        float y = startY;
        for (RectTransform* rt : kids) {
            Vec2 s = ChildSize(*rt);
            if (controlChildWidth) s.x = std::max(0.f, innerW);
            // Each child is aligned across the column by its own width, not the block's; a child
            // spanning the inner width gets no offset.
            Place(*rt, padding.left + (innerW - s.x) * align.x, y, s);
            y += s.y + spacing.y;
        }
        return;
    }
    float x = startX;
    for (RectTransform* rt : kids) {
        Vec2 s = ChildSize(*rt);
        if (controlChildHeight) s.y = std::max(0.f, innerH);
        // The same for a row, with each child aligned by its own height.
        Place(*rt, x, padding.top + (innerH - s.y) * align.y, s);
        x += s.x + spacing.x;
    }
}

}  // namespace engine
