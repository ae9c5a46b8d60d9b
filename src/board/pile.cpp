/*
 * Keeps the board as one flat run of cell digits plus a list of blocks numbered by the last deal,
 * over a shape that copies share. Taking a block out clears its digit and lowers the count but
 * leaves its list entry, so numbers and tiles stay valid and restorePair can bring it back. A new
 * deal rebuilds the list from the cells still holding 1, after which older block numbers mean
 * nothing.
 */
#include "board/pile.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace board {

// Delegating gives even an empty pile a shape, so the getters need no null check.
Pile::Pile() : Pile(LevelFile{}) {}

Pile::Pile(const LevelFile& level) {
    auto shape = std::make_shared<Shape>();
    shape->name = level.name;
    std::size_t size = 0;
    for (const LevelLayer& layer : level.layers) {
        // `size` is still the sum of the layers before this one: a 2 by 3 layer followed by a 4 by
        // 5 one start at 0 and 6, and the total is 26.
        shape->layers.push_back({layer.rows, layer.columns, layer.shift, size});
        shape->maxRows = std::max(shape->maxRows, layer.rows);
        shape->maxColumns = std::max(shape->maxColumns, layer.columns);
        size += static_cast<std::size_t>(layer.rows) * static_cast<std::size_t>(layer.columns);
    }
    cells_.reserve(size);
    for (const LevelLayer& layer : level.layers) {
        for (int z = 0; z < layer.rows; ++z) {
            for (int x = 0; x < layer.columns; ++x) cells_.push_back(static_cast<signed char>(layer.cells(z, x)));
        }
    }
    shape_ = std::move(shape);
    blocksLeft_ = static_cast<int>(std::count(cells_.begin(), cells_.end(), 1));
    // Must come last: deal() reads the shape, the cells and blocksLeft_. Tile 0 for every block
    // gives them numbers before the first real deal.
    deal(std::vector<int>(static_cast<std::size_t>(blocksLeft_), 0));
}

const std::string& Pile::name() const { return shape_->name; }
int Pile::layerCount() const { return static_cast<int>(shape_->layers.size()); }
int Pile::rows(int y) const { return shape_->layers[static_cast<std::size_t>(y)].rows; }
int Pile::columns(int y) const { return shape_->layers[static_cast<std::size_t>(y)].columns; }
int Pile::shift(int y) const { return shape_->layers[static_cast<std::size_t>(y)].shift; }
int Pile::maxRows() const { return shape_->maxRows; }
int Pile::maxColumns() const { return shape_->maxColumns; }

bool Pile::inGrid(int x, int y, int z) const {
    if (!isLayer(y)) return false;
    const Layer& layer = shape_->layers[static_cast<std::size_t>(y)];
    return x >= 0 && x < layer.columns && z >= 0 && z < layer.rows;
}

// Checks no bounds, so callers need a position inside the grid. With first 6 and 5 columns, x 2 in
// row 1 is at 6 + 5 + 2 = 13.
std::size_t Pile::index(int x, int y, int z) const {
    const Layer& layer = shape_->layers[static_cast<std::size_t>(y)];
    return layer.first + static_cast<std::size_t>(z) * static_cast<std::size_t>(layer.columns) + static_cast<std::size_t>(x);
}

// Answering 0 outside the grid lets the removal rules probe cells beyond a layer's edge, such as
// column -1, without checks of their own.
int Pile::cell(int x, int y, int z) const { return inGrid(x, y, z) ? cells_[index(x, y, z)] : 0; }

Cell Pile::cellOf(int number) const { return blocks_[static_cast<std::size_t>(number)].cell; }

// Looks at the cell instead of a flag in the block, so a removal made by position shows here too.
bool Pile::present(int number) const {
    const Cell c = cellOf(number);
    return holdsBlock(c.x, c.y, c.z);
}

void Pile::deal(const std::vector<int>& tiles) {
    assert(static_cast<int>(tiles.size()) == blocksLeft_ && "deal() takes one tile for every block left");
    assert(std::all_of(tiles.begin(), tiles.end(), [](int t) { return t >= 0 && t <= maxTile; }) &&
           "tile numbers run from 0 to Pile::maxTile");
    blocks_.clear();
    blocks_.reserve(tiles.size());
    for (int y = 0; y < layerCount(); ++y) {
        for (int z = 0; z < rows(y); ++z) {
            for (int x = 0; x < columns(y); ++x) {
                if (!holdsBlock(x, y, z)) continue;
                const std::size_t n = blocks_.size();
                // Where asserts are compiled out, a block beyond the end of `tiles` gets tile 0.
                blocks_.push_back({{x, y, z}, n < tiles.size() ? tiles[n] : 0});
            }
        }
    }
}

void Pile::setTile(int number, int tile) {
    assert(tile >= 0 && tile <= maxTile && "tile numbers run from 0 to Pile::maxTile");
    blocks_[static_cast<std::size_t>(number)].tile = tile;
}

void Pile::removeBlock(int x, int y, int z) {
    if (!inGrid(x, y, z)) return;
    cells_[index(x, y, z)] = 0;
    --blocksLeft_;
}

// The two must differ: one number given twice would refill one cell but raise blocksLeft_ by two.
void Pile::restorePair(int first, int second) {
    assert(first != second && "a pair is two blocks");
    restoreBlock(first);
    restoreBlock(second);
}

void Pile::restoreBlock(int number) {
    assert(number >= 0 && number < dealtCount() && !present(number) && "only a removed block of this deal comes back");
    const Cell c = cellOf(number);
    cells_[index(c.x, c.y, c.z)] = 1;
    ++blocksLeft_;
}

std::string Pile::cellDigits() const {
    std::string digits(cells_.size(), '0');
    for (std::size_t i = 0; i < cells_.size(); ++i) digits[i] = static_cast<char>('0' + cells_[i]);
    return digits;
}

// Digits are checked into a copy first, so a refusal halfway leaves the pile as it was. For a
// level reading 1102, 0102 is accepted and leaves one block, while 1112 is refused because it puts
// a block where the level has none.
bool Pile::setCellDigits(const std::string& digits) {
    if (digits.size() != cells_.size()) return false;
    std::vector<signed char> read(cells_.size());
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const int digit = digits[i] - '0';
        if (digit < 0 || digit > 9) return false;
        if (digit != cells_[i] && !(cells_[i] == 1 && digit == 0)) return false;
        read[i] = static_cast<signed char>(digit);
    }
    cells_ = std::move(read);
    blocksLeft_ = static_cast<int>(std::count(cells_.begin(), cells_.end(), 1));
    return true;
}

// The mode alone decides here; `facing` plays no part.
bool Pile::freeIn(Mode mode, int x, int y, int z) const {
    if (mode == Mode::SingleSided) return freeFromFront(x, y, z);
    return freeFromBack(x, y, z) || freeFromFront(x, y, z);
}

std::vector<int> Pile::freeBlocks(Mode mode) const {
    std::vector<int> free;
    for (int n = 0; n < dealtCount(); ++n) {
        const Cell c = cellOf(n);
        if (holdsBlock(c.x, c.y, c.z) && freeIn(mode, c.x, c.y, c.z)) free.push_back(n);
    }
    return free;
}

int Pile::freePairCount(Mode mode) const {
    // Tiles are small numbers, so a count per tile needs no sorting.
    std::array<int, maxTile + 1> freeOfTile{};
    int pairs = 0;
    for (int n = 0; n < dealtCount(); ++n) {
        const Block& b = blocks_[static_cast<std::size_t>(n)];
        if (!holdsBlock(b.cell.x, b.cell.y, b.cell.z) || !freeIn(mode, b.cell.x, b.cell.y, b.cell.z)) continue;
        int& count = freeOfTile[static_cast<std::size_t>(b.tile)];
        // A pair is counted at each second free block of a tile, so five free blocks of one tile
        // add two pairs. Tile 0 counts like the others, so blocks not yet given real tiles pair
        // with each other.
        if (++count % 2 == 0) ++pairs;
    }
    return pairs;
}

}  // namespace board
