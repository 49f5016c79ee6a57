#pragma once
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct Padding {
    float left = 0.f, right = 0.f, top = 0.f, bottom = 0.f;
};

// Arranges the object's active children that have a RectTransform: in a row (left to right),
// a column (top to bottom) or a grid (row by row, `columns` to a row, each child `cellSize`).
// Arranged children are pinned to the group's top-left corner and keep their sizeDelta as
// their size (a grid sets it to the cell size). With fitWidth / fitHeight the group's own
// size follows its children, so a scroll view's content grows with its rows.
class LayoutGroup : public Component {
public:
    enum class Kind { Row, Column, Grid };

    Kind kind = Kind::Column;
    Padding padding;
    Vec2 spacing{0.f, 0.f};       // x between columns, y between rows
    Vec2 cellSize{100.f, 100.f};  // grid
    int columns = 3;              // grid; 0 or less: as many as the width holds
    Alignment childAlignment = Alignment::UpperLeft;
    bool controlChildWidth = false;   // column: children span the inner width
    bool controlChildHeight = false;  // row: children span the inner height
    bool fitWidth = false;
    bool fitHeight = false;

    LayoutGroup() = default;
    explicit LayoutGroup(Kind k) : kind(k) {}

    // Size that holds every arranged child with the padding, for a group `width` wide.
    Vec2 PreferredSize(float width) const;
    // Places the children inside the group's rect.
    void Arrange(const Rect& ownRect) const;

    int ColumnsFor(float width, int childCount) const;
};

}  // namespace engine
