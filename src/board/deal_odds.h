#pragma once
// How often a level can be won: random deals made as the game makes them, each decided by the
// solver, once without shuffles and once with the game's three shuffles played by a player who
// sees everything (who plays as far as the deal allows, then shuffles the blocks left).
#include <cstdint>
#include <vector>

#include "board/pile.h"
#include "board/winnable_dealer.h"

namespace board {

struct DealOdds {
    int deals = 0;
    int won = 0;      // cleared without a shuffle
    int lost = 0;     // no way to clear it without one
    int unknown = 0;  // the search gave up
    int wonWithShuffles = 0;
    std::vector<double> milliseconds;  // the search of each deal without shuffles

    double winnable() const { return deals ? static_cast<double>(won) / deals : 0.0; }
    double winnableWithShuffles() const { return deals ? static_cast<double>(wonWithShuffles) / deals : 0.0; }
    double medianMilliseconds() const;
    double slowestMilliseconds() const;
};

// The game's number of shuffles.
inline constexpr int shufflesPerGame = 3;

// Deals `level` (as read, no tile yet) `deals` times from `seed`, and solves each deal with at
// most `maxPositions` positions per search.
DealOdds measureDeals(const Pile& level, Mode mode, int deals, std::uint32_t seed, long maxPositions);

// The game's winnable dealing, made `dealings` times from `seed`: how many deals it made, how
// many of its dealings ended on a deal the solver proved, and how long each took.
struct WinnableDealing {
    int dealings = 0;
    int deals = 0;
    int proved = 0;
    std::vector<double> milliseconds;

    // The share of the deals made that were kept: a proved deal is kept, the others dealt again.
    double keptShare() const { return deals ? static_cast<double>(proved) / deals : 0.0; }
    double medianMilliseconds() const;
    double slowestMilliseconds() const;
};

WinnableDealing measureWinnableDealing(const Pile& level, Mode mode, int dealings, std::uint32_t seed,
                                       DealBounds bounds = {});

}  // namespace board
