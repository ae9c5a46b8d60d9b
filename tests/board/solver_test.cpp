// [Board][Solver] the solver's answers against an exhaustive search on small random piles, and
// every line it finds replayed through the removal rules.
#include <algorithm>

#include <gtest/gtest.h>

#include "board/deal_odds.h"
#include "board/dealing.h"
#include "board/solver.h"
#include "platform/random.h"
#include "solver_line.h"

namespace {

using board::Mode;
using board::Outcome;
using board::Pile;

// A pile of up to three small layers of random shifts, with an even number of blocks.
Pile randomPile(platform::Random& random) {
    board::LevelFile level;
    const int layers = random.range(2, 4);
    for (int y = 0; y < layers; ++y) {
        board::LevelLayer layer;
        layer.rows = random.range(1, 4);
        layer.columns = random.range(1, 5);
        layer.shift = random.range(1, 5);
        layer.cells = board::LayerGrid(layer.rows, layer.columns);
        for (int z = 0; z < layer.rows; ++z) {
            for (int x = 0; x < layer.columns; ++x) {
                const int cell = random.range(0, 10) < 8 ? 1 : 0;
                layer.cells(z, x) = cell;
                level.blockCount += cell;
            }
        }
        level.layers.push_back(std::move(layer));
    }
    if (level.blockCount % 2 != 0) {  // even it out by emptying the first block
        for (board::LevelLayer& layer : level.layers) {
            for (int z = 0; z < layer.rows && level.blockCount % 2; ++z) {
                for (int x = 0; x < layer.columns && level.blockCount % 2; ++x) {
                    if (layer.cells(z, x) == 1) {
                        layer.cells(z, x) = 0;
                        --level.blockCount;
                    }
                }
            }
        }
    }
    return Pile(level);
}

// Every order of every pair of free blocks of one tile: whether the pile can be emptied.
bool clearable(const Pile& pile, Mode mode) {
    if (pile.blockCount() == 0) return true;
    const std::vector<int> free = pile.freeBlocks(mode);
    for (std::size_t i = 0; i < free.size(); ++i) {
        for (std::size_t j = i + 1; j < free.size(); ++j) {
            if (pile.tile(free[i]) != pile.tile(free[j])) continue;
            Pile next = pile;
            for (int n : {free[i], free[j]}) {
                const board::Cell c = pile.cellOf(n);
                next.removeBlock(c.x, c.y, c.z);
            }
            if (clearable(next, mode)) return true;
        }
    }
    return false;
}

TEST(Solver, AgreesWithAnExhaustiveSearchAndItsLinesClearThePile) {
    platform::Random random;
    random.seed(2026);
    int won = 0, lost = 0;
    for (int round = 0; round < 400; ++round) {
        const Mode mode = round % 2 ? Mode::SingleSided : Mode::DoubleSided;
        Pile pile = randomPile(random);
        // From two tiles (several blocks of each: choices matter) to one pair per tile (few ways out).
        pile.deal(board::dealTiles(pile.blockCount(), random.range(2, std::max(3, pile.blockCount() / 2 + 1)), random));
        const board::Solution solution = board::Solver(pile, mode).solve(1'000'000);
        ASSERT_NE(solution.outcome, Outcome::Unknown) << "round " << round;
        EXPECT_EQ(solution.outcome == Outcome::Won, clearable(pile, mode)) << "round " << round;
        if (solution.outcome == Outcome::Won) {
            ++won;
            board_testing::expectLineClears(pile, mode, solution.pairs);
        } else {
            ++lost;
        }
    }
    // Both answers are well represented, or the comparison proves little.
    EXPECT_GT(won, 40);
    EXPECT_GT(lost, 40);
}

TEST(Solver, ASearchPastItsBoundIsUnknownNeverWonOrLost) {
    platform::Random random;
    random.seed(5);
    Pile pile = randomPile(random);
    while (pile.blockCount() < 12) pile = randomPile(random);
    pile.deal(board::dealTiles(pile.blockCount(), 2, random));
    EXPECT_EQ(board::Solver(pile, Mode::DoubleSided).solve(1).outcome, Outcome::Unknown);
}

TEST(Solver, TheLastTwoOfATileWithABlockBetweenThemAreLostBeforeAnyMove) {
    // Three whole-step layers of 4 x 4 blocks in two halves (runs of two: every block is free
    // sideways); tile 30 on a top block and on the bottom block two layers under it.
    board::LevelFile level;
    for (int y = 0; y < 3; ++y) {
        board::LevelLayer layer{4, 5, 4, board::LayerGrid(4, 5)};
        for (int z = 0; z < 4; ++z) {
            for (int x = 0; x < 5; ++x) {
                const bool block = x != 2 && (y < 2 || (z == 1 && (x == 1 || x == 3)));
                layer.cells(z, x) = block ? 1 : 0;
                level.blockCount += block ? 1 : 0;
            }
        }
        level.layers.push_back(std::move(layer));
    }
    platform::Random random;
    random.seed(4);
    for (int round = 0; round < 10; ++round) {
        Pile pile(level);
        pile.deal(board::dealTiles(pile.blockCount(), 19, random));
        const int top = pile.dealtCount() - 2;  // layer 2, row 1, column 1
        const int bottom = 5;                   // layer 0, row 1, column 1
        ASSERT_EQ(pile.cellOf(top).y, 2);
        ASSERT_EQ(pile.cellOf(bottom).x, pile.cellOf(top).x);
        ASSERT_EQ(pile.cellOf(bottom).z, pile.cellOf(top).z);
        pile.setTile(top, 30);
        pile.setTile(bottom, 30);
        // The rest of the deal would take thousands of positions to play out in vain.
        EXPECT_EQ(board::Solver(pile, Mode::SingleSided).solve(100).outcome, Outcome::Lost) << "round " << round;
    }
}

TEST(Solver, ARestartWinsADealWhoseFirstOrderOfSearchSinksItsBound) {
    // Three whole-step layers of 6 x 7 split down the middle, the upper two thinned at random:
    // with this seed the first depth-first order spends 20,000 positions in lost corners.
    platform::Random random;
    random.seed(130);
    board::LevelFile level;
    for (int y = 0; y < 3; ++y) {
        board::LevelLayer layer{6, 7, 4, board::LayerGrid(6, 7)};
        for (int z = 0; z < 6; ++z) {
            for (int x = 0; x < 7; ++x) {
                const bool block = x != 3 && (y == 0 || random.range(0, 10) < 8 - 3 * y);
                layer.cells(z, x) = block ? 1 : 0;
                level.blockCount += block ? 1 : 0;
            }
        }
        level.layers.push_back(std::move(layer));
    }
    Pile pile(level);
    ASSERT_EQ(pile.blockCount(), 66);
    pile.deal(board::dealTiles(pile.blockCount(), 19, random));
    const board::Solution solution = board::Solver(pile, Mode::SingleSided).solve(20'000);
    ASSERT_EQ(solution.outcome, Outcome::Won);
    board_testing::expectLineClears(pile, Mode::SingleSided, solution.pairs);
}

TEST(DealOdds, ShufflesNeverLoseADealAndTheCountsAddUp) {
    board::LevelFile level;
    board::LevelLayer layer;
    layer.rows = 2;
    layer.columns = 4;
    layer.shift = 4;
    layer.cells = board::LayerGrid(2, 4);
    for (int z = 0; z < 2; ++z) {
        for (int x = 0; x < 4; ++x) layer.cells(z, x) = 1;
    }
    level.layers = {layer, layer};
    level.blockCount = 16;
    const board::DealOdds odds = board::measureDeals(Pile(level), Mode::SingleSided, 60, 7, 100000);
    EXPECT_EQ(odds.deals, 60);
    EXPECT_EQ(odds.won + odds.lost + odds.unknown, 60);
    EXPECT_GE(odds.wonWithShuffles, odds.won);
    EXPECT_EQ(odds.milliseconds.size(), 60u);
}

}  // namespace
