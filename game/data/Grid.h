#pragma once
#include <vector>

// A board cell: x the column from 0 at the left, y the row from 0 at the bottom.
struct Cell {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const Cell&) const = default;
};

// A two-dimensional array sized [width, height] and indexed [x, y]. Reads outside the
// grid give a default value and writes outside it are dropped, so a bad coordinate from a
// level file or a neighbour test can never touch memory that isn't the grid's.
template <class T>
class Grid {
public:
    Grid() = default;
    Grid(int width, int height, T fill = T{}) { Resize(width, height, fill); }

    void Resize(int width, int height, T fill = T{}) {
        width_ = width > 0 ? width : 0;
        height_ = height > 0 ? height : 0;
        cells_.assign(size_t(width_) * size_t(height_), fill);
    }
    int width() const { return width_; }
    int height() const { return height_; }
    bool InBounds(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    bool InBounds(Cell c) const { return InBounds(c.x, c.y); }

    T Get(int x, int y) const { return InBounds(x, y) ? cells_[Index(x, y)] : T{}; }
    T Get(Cell c) const { return Get(c.x, c.y); }
    void Set(int x, int y, T v) {
        if (InBounds(x, y)) cells_[Index(x, y)] = v;
    }
    void Set(Cell c, T v) { Set(c.x, c.y, v); }
    void Fill(T v) { cells_.assign(cells_.size(), v); }

private:
    size_t Index(int x, int y) const { return size_t(x) * size_t(height_) + size_t(y); }
    int width_ = 0;
    int height_ = 0;
    std::vector<T> cells_;
};
