/*
 * Writes a block's fields into a name with '_' between them and reads them back by splitting at
 * the same character. Layer 0, row 3, column 2, tile 7, number 5 gives "y_0_z_3_x_2_7_5", which
 * splits into eight parts.
 */
#include "board/block_name.h"

#include "platform/text_format.h"

namespace board {

std::string blockName(const BlockName& b) {
    return "y_" + std::to_string(b.y) + "_z_" + std::to_string(b.z) + "_x_" + std::to_string(b.x) + "_" +
           std::to_string(b.tile) + "_" + std::to_string(b.number);
}

std::optional<BlockName> parseBlockName(std::string_view name) {
    std::string_view parts[8];
    std::size_t count = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = name.find('_', start);
        // Tested before storing, so a ninth part is refused instead of written past the array.
        if (count == 8) return std::nullopt;
        parts[count++] = name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    if (count != 8 || parts[0] != "y" || parts[2] != "z" || parts[4] != "x") return std::nullopt;
    const auto y = platform::parseInt(parts[1]);
    const auto z = platform::parseInt(parts[3]);
    const auto x = platform::parseInt(parts[5]);
    const auto tile = platform::parseInt(parts[6]);
    const auto number = platform::parseInt(parts[7]);
    if (!y || !z || !x || !tile || !number) return std::nullopt;
    // The struct's order is x, y, z, not the name's y, z, x.
    return BlockName{*x, *y, *z, *tile, *number};
}

}  // namespace board
