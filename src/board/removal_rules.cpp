// Which blocks may be removed. A block is free from a side when it is free sideways and no block
// of the next layer toward that side covers it. Whole layers may be offset by half a column or
// half a row, so up to four cells of the next layer can cover a block; which ones follows from
// the shift types of the two layers.
#include <array>
#include <optional>

#include "board/pile.h"

namespace board {

namespace {

// A layer's offset in half cells [column, row] by its shift type; nothing for types outside 1-4,
// which only ever line up with a layer of the very same type.
std::optional<std::array<int, 2>> halfOffset(int shiftType) {
    switch (shiftType) {
        case 1: return std::array<int, 2>{1, 1};
        case 2: return std::array<int, 2>{0, 1};
        case 3: return std::array<int, 2>{1, 0};
        case 4: return std::array<int, 2>{0, 0};
        default: return std::nullopt;
    }
}

// The cells of the adjacent layer (offsets from x or z) whose area meets a block's: one cell when
// both layers line up on that axis, two when they are half a cell apart.
void overlapRange(int blockHalf, int adjacentHalf, int& first, int& last) {
    const int d = blockHalf - adjacentHalf;
    first = d < 0 ? -1 : 0;
    last = d > 0 ? 1 : 0;
}

}  // namespace

bool Pile::freeSideways(int x, int y, int z) const {
    if (!isLayer(y)) return false;
    if (x == 0 || x >= columns(y) - 1) return true;
    // Any value but 0 closes a side, digits that stand for no block included.
    return cell(x - 1, y, z) == 0 || cell(x + 1, y, z) == 0;
}

Pile::Cover Pile::coverOf(Side side, int x, int y, int z) const {
    Cover cover;
    const int adjacent = side == Side::Front ? y + 1 : y - 1;
    // The outer layer of a side is never covered from it.
    if (!isLayer(y) || !isLayer(adjacent)) return cover;
    const int s = shift(y);
    const int a = shift(adjacent);
    int firstX = 0, lastX = 0, firstZ = 0, lastZ = 0;
    if (s != a) {
        const auto blockOffset = halfOffset(s);
        const auto adjacentOffset = halfOffset(a);
        if (!blockOffset || !adjacentOffset) {  // no known overlap: counts as covered
            cover.always = true;
            return cover;
        }
        overlapRange((*blockOffset)[0], (*adjacentOffset)[0], firstX, lastX);
        overlapRange((*blockOffset)[1], (*adjacentOffset)[1], firstZ, lastZ);
    }
    for (int dz = firstZ; dz <= lastZ; ++dz) {
        for (int dx = firstX; dx <= lastX; ++dx) cover.cells[cover.count++] = {x + dx, adjacent, z + dz};
    }
    return cover;
}

bool Pile::coveredFrom(Side side, int x, int y, int z) const {
    const Cover cover = coverOf(side, x, y, z);
    if (cover.always) return true;
    for (int i = 0; i < cover.count; ++i) {
        const Cell& c = cover.cells[static_cast<std::size_t>(i)];
        if (holdsBlock(c.x, c.y, c.z)) return true;
    }
    return false;
}

bool Pile::freeFrom(Side side, int x, int y, int z) const { return freeSideways(x, y, z) && !coveredFrom(side, x, y, z); }

}  // namespace board
