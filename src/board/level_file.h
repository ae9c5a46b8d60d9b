#pragma once
// The level file: the level's name, then for each layer its rows, columns, shift type and row
// lines of one digit per cell. Lines are cut at line feeds only; a carriage return stays with its
// line and is ignored where numbers and cells are read. The board model, the preview and the
// level tool all read levels through this one parser.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/layer_grid.h"

namespace board {

struct LevelLayer {
    int rows = 0;
    int columns = 0;
    int shift = 0;
    LayerGrid cells;
};

struct LevelFile {
    std::string name;
    std::vector<LevelLayer> layers;
    int blockCount = 0;  // cells holding 1
};

// Splits text at every line feed; empty lines count.
std::vector<std::string_view> splitLines(std::string_view text);

// Reads a level file. On a fault (too few lines, a line that is not a number, a short row, a cell
// that is not a digit, an odd number of blocks) it returns nothing and `error` says which line
// holds what fault, counting lines from 1.
std::optional<LevelFile> parseLevelFile(std::string_view text, std::string& error);

}  // namespace board
