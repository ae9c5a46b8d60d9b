#pragma once
// One layer of a board: a grid of cell values indexed [row, column].
#include <vector>

namespace board {

class LayerGrid {
public:
    LayerGrid() = default;
    LayerGrid(int rows, int columns) : rows_(rows), columns_(columns), cells_(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), 0) {}

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    bool contains(int row, int column) const { return row >= 0 && row < rows_ && column >= 0 && column < columns_; }
    // The cell at [row, column]; the position must lie inside the grid.
    int& operator()(int row, int column) { return cells_[index(row, column)]; }
    int operator()(int row, int column) const { return cells_[index(row, column)]; }

private:
    std::size_t index(int row, int column) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column);
    }

    int rows_ = 0;
    int columns_ = 0;
    std::vector<int> cells_;
};

}  // namespace board
