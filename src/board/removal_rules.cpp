#include "board/current_level.h"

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

bool currentLevel::checkSideRemovePossibility(int x, int y, int z) const {
    if (!isLayer(y)) return false;
    const LayerGrid& layer = LevelMatrix[static_cast<std::size_t>(y)];
    if (x == 0 || x >= LayerX[static_cast<std::size_t>(y)] - 1) return true;
    // Any value but 0 closes a side, digits that stand for no block included.
    const auto cell = [&](int column) { return layer.contains(z, column) ? layer(z, column) : 0; };
    if (cell(x - 1) == 0) return true;
    return cell(x + 1) == 0;
}

bool currentLevel::blockExist(int x, int y, int z) const {
    if (!isLayer(y)) return true;
    const LayerGrid& layer = LevelMatrix[static_cast<std::size_t>(y)];
    return !layer.contains(z, x) || layer(z, x) != 1;
}

bool currentLevel::uncoveredToward(int x, int y, int z, int adjacent) const {
    const int s = LayerShift[static_cast<std::size_t>(y)];
    const int a = LayerShift[static_cast<std::size_t>(adjacent)];
    int firstX = 0, lastX = 0, firstZ = 0, lastZ = 0;
    if (s != a) {
        const auto blockOffset = halfOffset(s);
        const auto adjacentOffset = halfOffset(a);
        if (!blockOffset || !adjacentOffset) return false;  // no known overlap: counts as covered
        overlapRange((*blockOffset)[0], (*adjacentOffset)[0], firstX, lastX);
        overlapRange((*blockOffset)[1], (*adjacentOffset)[1], firstZ, lastZ);
    }
    for (int dz = firstZ; dz <= lastZ; ++dz) {
        for (int dx = firstX; dx <= lastX; ++dx) {
            if (!blockExist(x + dx, adjacent, z + dz)) return false;
        }
    }
    return true;
}

bool currentLevel::checkRemoveFromFront(int x, int y, int z) const {
    const bool side = checkSideRemovePossibility(x, y, z);
    if (y >= LayerCount - 1) return side;
    if (!side) return false;
    return uncoveredToward(x, y, z, y + 1);
}

bool currentLevel::checkRemoveFromBack(int x, int y, int z) const {
    const bool side = checkSideRemovePossibility(x, y, z);
    if (y <= 0) return side;
    if (!side) return false;
    return uncoveredToward(x, y, z, y - 1);
}

bool currentLevel::checkRemovePossibility(int x, int y, int z) const {
    return currentSide == "front" ? checkRemoveFromFront(x, y, z) : checkRemoveFromBack(x, y, z);
}

void currentLevel::removeBlock(int x, int y, int z) {
    if (!isLayer(y) || !LevelMatrix[static_cast<std::size_t>(y)].contains(z, x)) return;
    LevelMatrix[static_cast<std::size_t>(y)](z, x) = 0;
    --blocksCount;
}

}  // namespace board
