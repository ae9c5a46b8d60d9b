#pragma once
// The record of one free block, and the order that sorts such records by tile number, largest
// first, so that equal tiles stand side by side for the pair scan.
#include <string>

#include "platform/scene/object_id.h"

namespace board {

struct FreePair {
    int x = 0;       // column
    int y = 0;       // layer
    int z = 0;       // row
    int id = 0;      // tile number
    int number = 0;  // block number
    platform::ObjectId block;
    bool free = false;     // paired with another free block of the same tile by the last count
    std::string position;  // "front" or "back" once the hint has looked at it; empty before
};

template <typename T>
struct CompFreePair {
    // 1 when x's tile is smaller than y's, -1 when larger, 0 when equal.
    int Compare(const T& x, const T& y) const { return x.id < y.id ? 1 : (x.id > y.id ? -1 : 0); }
    // The strict order for std::sort.
    bool operator()(const T& x, const T& y) const { return Compare(x, y) < 0; }
};

}  // namespace board
