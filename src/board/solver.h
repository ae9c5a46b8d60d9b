#pragma once
// A full-information solver: given a dealt pile, it decides whether every block can be removed
// without a shuffle, and how.
//
// The pile's geometry is turned once into a table per block (its tile, its neighbours left and
// right, the blocks that cover it from the front and from the back), so a position is just the
// set of blocks left. The search is depth-first over pairs of free blocks of one tile, with a memo
// of lost positions (by a hash of the blocks left) and two safe reductions: when every block left
// of a tile is free they all go at once (removing blocks only frees others, and nothing else needs
// them), and the last two of a tile where one must be gone before the other can be free make the
// position lost. "Must be gone" is worked out once per deal and reaches through the pile: a block
// waits for a block that covers what covers it, on every side it could be freed from. A search
// that visits more positions than its attempt's bound starts again with twice the bound and the
// near-equal moves shuffled (the lost positions stay known), so one unlucky first choice does not
// spend the whole bound; past the caller's bound it gives up and answers "unknown", never "won"
// or "lost".
#include <cstdint>
#include <utility>
#include <vector>

#include "board/pile.h"

namespace board {

enum class Outcome { Won, Lost, Unknown };

struct Solution {
    Outcome outcome = Outcome::Unknown;
    std::vector<std::pair<int, int>> pairs;  // the block numbers of each removal, in order (won only)
    long positions = 0;                      // positions visited
    // When lost: the blocks left in the emptiest position the search reached, the place a
    // player who saw everything would shuffle from.
    std::vector<int> furthest;
};

class Solver {
public:
    // Blocks are free from either side in a double-sided game, from the front in a single one.
    Solver(const Pile& pile, Mode mode);

    // Searches from the deal as it stands, visiting at most `maxPositions` positions.
    Solution solve(long maxPositions) const;

private:
    struct Neighbour {
        int block = -1;      // the block in that cell, or -1
        bool open = false;   // an empty cell or the edge of the layer: the side is open for good
    };
    struct Cover {
        std::vector<int> blocks;  // the blocks that cover it
        bool always = false;      // covered for good (layers that never line up)
    };
    struct Block {
        int tile = 0;
        Neighbour left, right;
        Cover front, back;
        int holdsBack = 0;  // how many blocks wait for this one (beside or over them): tried first
    };
    class Search;

    // Fills waits_: what every way of freeing a block needs gone, with what those blocks wait for.
    void findWaits();
    // True when block n can be free only after block m is gone, whatever the order of play.
    bool waitsFor(int n, int m) const {
        const std::size_t bit = static_cast<std::size_t>(m);
        return (waits_[static_cast<std::size_t>(n) * words_ + bit / 64] >> (bit % 64)) & 1u;
    }

    Mode mode_;
    std::vector<Block> blocks_;
    std::size_t words_ = 0;              // 64-bit words per block in waits_
    std::vector<std::uint64_t> waits_;  // per block, one bit for every block it waits for
    std::vector<std::uint64_t> keys_;  // a random key per block: a position's hash is their xor
    int highestTile_ = 0;
};

}  // namespace board
