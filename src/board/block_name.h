#pragma once
// Block names carry a block's cell, tile and number: "y_" layer "_z_" row "_x_" column "_" tile
// "_" block number, so that later steps read everything back from the scene object's name alone.
#include <optional>
#include <string>
#include <string_view>

namespace board {

struct BlockName {
    int x = 0;       // column
    int y = 0;       // layer
    int z = 0;       // row
    int tile = 0;    // dealt tile number
    int number = 0;  // index in blocksOnLevel
};

// The name of a block.
std::string blockName(const BlockName& block);
// The fields of a block name; nothing when the name is not one.
std::optional<BlockName> parseBlockName(std::string_view name);

}  // namespace board
