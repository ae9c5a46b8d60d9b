#pragma once
// Dealing tiles: pairs of equal tiles, then shuffled. The game, its previews and the tools deal
// alike, so a seed gives the same board everywhere.
#include <vector>

#include "board/pile.h"

namespace platform {
class Random;
}

namespace board {

// `count` tiles dealt in pairs, each pair's tile drawn from 1 to `highestTile`, then shuffled
// with RandomizeArray. An odd count leaves its last tile 0 before the shuffle.
std::vector<int> dealTiles(int count, int highestTile, platform::Random& random);

// Shuffles in place; j is drawn from 0 to n - 1, so no entry ever stays where it was.
void RandomizeArray(std::vector<int>& arr, platform::Random& random);

// How many deals the game tries before it gives up looking for one with a free pair.
inline constexpr int maxDealsWithoutPair = 1000;

// Deals the blocks left as the game does: tiles in pairs, shuffled, and dealt again while no
// pair is free, at most maxDealsWithoutPair times. The number of deals made.
int dealWithAFreePair(Pile& pile, Mode mode, platform::Random& random);

// The highest tile the game deals in a mode; previews always show the full set of 38.
inline int highestTile(Mode mode) { return mode == Mode::SingleSided ? 19 : 38; }

}  // namespace board
