#pragma once
// The board as a value: the layers of a level, what is left in their cells, the tile of every
// block and the side turned toward the player, with the rules that say which blocks are free and
// how many pairs they make. No scene, no process-wide state and no log: the game shows a Pile,
// the tools and the tests ask it directly, and a solver may copy it millions of times (the
// level's shape is shared between copies; a copy owns only its cells and its blocks).
//
// Cells are addressed x (column), y (layer), z (row), counted from 0. Layer 0 is the bottom of
// the pile and the outer layer of the back; the last layer is the top and the outer layer of the
// front. A cell holds a digit: 0 empty, 1 a block, any other digit no block (it closes the side
// of its neighbours but covers nothing). Blocks are numbered in scan order (layer, row, column)
// and numbered anew by every deal.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "board/level_file.h"

namespace board {

enum class Side { Front, Back };

// Double-sided boards are free from either side, single-sided ones from the front only.
enum class Mode { DoubleSided, SingleSided };

// The place of a block.
struct Cell {
    int x = 0;  // column
    int y = 0;  // layer
    int z = 0;  // row

    friend bool operator==(const Cell&, const Cell&) = default;
};

class Pile {
public:
    // The largest tile number a block may bear (the game deals 1 to 38, 39 is the spare face).
    static constexpr int maxTile = 255;

    // An empty pile: no layer, no block.
    Pile();
    // The pile of a level file as it stands, every block still without a tile.
    explicit Pile(const LevelFile& level);

    // --- the shape, fixed by the level file ---
    const std::string& name() const;
    int layerCount() const;
    int rows(int y) const;
    int columns(int y) const;
    int shift(int y) const;  // the layer's shift type
    int maxRows() const;
    int maxColumns() const;

    // --- what is left ---
    // The digit in a cell; 0 for a position outside its layer's grid (or outside the pile).
    int cell(int x, int y, int z) const;
    // True when a block stands in the cell.
    bool holdsBlock(int x, int y, int z) const { return cell(x, y, z) == 1; }
    // The blocks left.
    int blockCount() const { return blocksLeft_; }
    // The blocks of the last deal, removed ones included: block numbers run from 0 to this - 1.
    int dealtCount() const { return static_cast<int>(blocks_.size()); }
    Cell cellOf(int number) const;
    int tile(int number) const { return blocks_[static_cast<std::size_t>(number)].tile; }
    // True while block `number` of the last deal stands on the board.
    bool present(int number) const;

    // Numbers the blocks left anew in scan order and gives block n the tile tiles[n]; there must
    // be one tile per block left.
    void deal(const std::vector<int>& tiles);
    // Gives one block another tile (tests and tools).
    void setTile(int number, int tile);
    // Empties a cell of the grid and counts one block fewer; a position outside the grid is left.
    void removeBlock(int x, int y, int z);
    // The inverse of removing a pair: blocks `first` and `second` of the last deal, both taken
    // out, stand in their cells again with the tiles they had.
    void restorePair(int first, int second);

    // Every cell's digit, layer after layer, row by row: what a kept game stores of the pile.
    std::string cellDigits() const;
    // On a pile as read from its level file, takes back digits that cellDigits() gave for a pile
    // of the same level: the same length, and in each cell the level's own digit or, where the
    // level has a block, 0. False, changing nothing, when they do not fit. The blocks left are
    // numbered by the next deal().
    bool setCellDigits(const std::string& digits);

    // Equal when both are copies of one level's pile (they share its shape) holding the same
    // cells, blocks, tiles and facing side.
    friend bool operator==(const Pile&, const Pile&) = default;

    // The side turned toward the player.
    Side facing = Side::Front;

    // --- the removal rules ---
    // Free within its own layer: at an edge of the layer, or with an empty cell left or right.
    bool freeSideways(int x, int y, int z) const;
    // Some block of the next layer toward `side` covers it (or the layers never line up): seen
    // from that side it lies behind the pile.
    bool coveredFrom(Side side, int x, int y, int z) const;
    // Free from a side: free sideways, and not covered from that side.
    bool freeFrom(Side side, int x, int y, int z) const;
    bool freeFromFront(int x, int y, int z) const { return freeFrom(Side::Front, x, y, z); }
    bool freeFromBack(int x, int y, int z) const { return freeFrom(Side::Back, x, y, z); }
    // Free on the side turned toward the player.
    bool freeFacing(int x, int y, int z) const { return freeFrom(facing, x, y, z); }
    // Free in a mode: from either side on a double-sided board, from the front on a single one.
    bool freeIn(Mode mode, int x, int y, int z) const;

    // The cells of the next layer toward `side` whose blocks would cover the block at (x, y, z):
    // none for the outer layer of that side; `always` when the two layers' shift types never line
    // up, so the block counts as covered from that side whatever the cells hold.
    struct Cover {
        std::array<Cell, 4> cells{};
        int count = 0;
        bool always = false;
    };
    Cover coverOf(Side side, int x, int y, int z) const;

    // --- free blocks ---
    // The numbers of the blocks left that are free in `mode`, in block-number order.
    std::vector<int> freeBlocks(Mode mode) const;
    // The pairs of equal tiles the free blocks make: for every tile, its free blocks div 2.
    int freePairCount(Mode mode) const;

private:
    struct Layer {
        int rows = 0;
        int columns = 0;
        int shift = 0;
        std::size_t first = 0;  // index of its row 0, column 0 in cells_
    };
    struct Shape {
        std::string name;
        std::vector<Layer> layers;
        int maxRows = 0;
        int maxColumns = 0;
    };
    struct Block {
        Cell cell;
        int tile = 0;

        friend bool operator==(const Block&, const Block&) = default;
    };

    bool isLayer(int y) const { return y >= 0 && y < layerCount(); }
    bool inGrid(int x, int y, int z) const;
    std::size_t index(int x, int y, int z) const;
    void restoreBlock(int number);

    std::shared_ptr<const Shape> shape_;
    std::vector<signed char> cells_;  // every layer's grid, row by row, one after the other
    std::vector<Block> blocks_;       // by block number
    int blocksLeft_ = 0;
};

}  // namespace board
