#pragma once
// A solver's line played through the game's removal rules.
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "board/pile.h"

namespace board_testing {

// Each pair must be two blocks left, free, of one tile; the pile must end empty.
inline void expectLineClears(board::Pile pile, board::Mode mode, const std::vector<std::pair<int, int>>& line) {
    for (const auto& [a, b] : line) {
        ASSERT_NE(a, b);
        ASSERT_TRUE(pile.present(a) && pile.present(b));
        ASSERT_EQ(pile.tile(a), pile.tile(b));
        for (int n : {a, b}) {
            const board::Cell c = pile.cellOf(n);
            ASSERT_TRUE(pile.freeIn(mode, c.x, c.y, c.z)) << "block " << n;
        }
        for (int n : {a, b}) {
            const board::Cell c = pile.cellOf(n);
            pile.removeBlock(c.x, c.y, c.z);
        }
    }
    EXPECT_EQ(pile.blockCount(), 0);
}

}  // namespace board_testing
