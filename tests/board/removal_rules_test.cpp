// [Board][Rules] which blocks are free from the front, the back and the side.
#include "board_fixture.h"

namespace {

using board_testing::BoardTest;

std::string layerText(const std::vector<std::string>& rows, int shift) {
    std::string text = std::to_string(rows.size()) + "\n" + std::to_string(rows[0].size()) + "\n" + std::to_string(shift) + "\n";
    for (const std::string& row : rows) text += row + "\n";
    return text;
}

TEST_F(BoardTest, TheWorkedExampleFrontAndBack) {
    read(board_testing::twoLayers);
    struct Cell {
        int x, y, z;
        bool front, back;
    };
    const Cell cells[] = {
        {0, 0, 0, false, true}, {1, 0, 0, false, false}, {2, 0, 0, false, false}, {3, 0, 0, false, true},
        {0, 0, 1, false, true}, {1, 0, 1, false, false}, {2, 0, 1, false, false}, {3, 0, 1, false, true},
        {0, 1, 0, true, false}, {2, 1, 0, true, false},
    };
    for (const Cell& c : cells) {
        EXPECT_EQ(level.checkRemoveFromFront(c.x, c.y, c.z), c.front) << c.x << "," << c.y << "," << c.z;
        EXPECT_EQ(level.checkRemoveFromBack(c.x, c.y, c.z), c.back) << c.x << "," << c.y << "," << c.z;
        level.currentSide = "front";
        EXPECT_EQ(level.checkRemovePossibility(c.x, c.y, c.z), c.front);
        level.currentSide = "back";
        EXPECT_EQ(level.checkRemovePossibility(c.x, c.y, c.z), c.back);
        level.currentSide = "sideways";  // anything but "front" asks the back
        EXPECT_EQ(level.checkRemovePossibility(c.x, c.y, c.z), c.back);
    }
}

// For a block at column 1, row 1 of a layer of shift S under a layer of shift A, the cells of the
// upper layer that cover it, as (dx, dz) from the block.
TEST_F(BoardTest, TheOverlapTable) {
    using Cells = std::vector<std::pair<int, int>>;
    struct Case {
        int a, s;
        Cells covering;
    };
    const Case cases[] = {
        {1, 1, {{0, 0}}}, {2, 2, {{0, 0}}}, {3, 3, {{0, 0}}}, {4, 4, {{0, 0}}}, {0, 0, {{0, 0}}}, {7, 7, {{0, 0}}},
        {2, 1, {{0, 0}, {1, 0}}},
        {3, 1, {{0, 0}, {0, 1}}},
        {4, 1, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
        {1, 2, {{-1, 0}, {0, 0}}},
        {3, 2, {{0, 0}, {0, 1}, {-1, 0}, {-1, 1}}},
        {4, 2, {{0, 0}, {0, 1}}},
        {1, 3, {{0, 0}, {0, -1}}},
        {2, 3, {{0, 0}, {1, 0}, {0, -1}, {1, -1}}},
        {4, 3, {{0, 0}, {1, 0}}},
        {1, 4, {{0, 0}, {-1, 0}, {0, -1}, {-1, -1}}},
        {2, 4, {{0, 0}, {0, -1}}},
        {3, 4, {{0, 0}, {-1, 0}}},
    };
    for (const Case& c : cases) {
        for (int dz = -1; dz <= 1; ++dz) {
            for (int dx = -1; dx <= 1; ++dx) {
                // The block is side-free (empty on both sides); the upper layer holds one block.
                std::vector<std::string> upper(3, "000");
                upper[static_cast<std::size_t>(1 + dz)][static_cast<std::size_t>(1 + dx)] = '1';
                board::currentLevel l(scene);
                l.readLevel("Levels/overlap", "O\n2\n" + layerText({"000", "010", "000"}, c.s) + layerText(upper, c.a));
                const bool listed =
                    std::find(c.covering.begin(), c.covering.end(), std::make_pair(dx, dz)) != c.covering.end();
                EXPECT_EQ(l.checkRemoveFromFront(1, 0, 1), !listed)
                    << "A=" << c.a << " S=" << c.s << " cell " << dx << "," << dz;
            }
        }
    }
    // Pairs outside the table always cover, even over an empty layer.
    for (auto [a, s] : {std::pair{0, 4}, std::pair{4, 0}, std::pair{5, 1}}) {
        board::currentLevel l(scene);
        l.readLevel("Levels/overlap", "O\n2\n" + layerText({"11"}, s) + layerText({"00"}, a));
        EXPECT_FALSE(l.checkRemoveFromFront(0, 0, 0)) << a << "/" << s;
        EXPECT_FALSE(l.checkRemoveFromBack(0, 1, 0)) << a << "/" << s;
        EXPECT_TRUE(l.checkRemoveFromBack(0, 0, 0));
        EXPECT_TRUE(l.checkRemoveFromFront(0, 1, 0));
    }
}

TEST_F(BoardTest, SideFreedomLooksOnlyAtTheLeftAndRightNeighbours) {
    read("S\n1\n3\n5\n4\n11111\n21110\n11011\n");
    EXPECT_TRUE(level.checkSideRemovePossibility(0, 0, 0));   // first column
    EXPECT_TRUE(level.checkSideRemovePossibility(4, 0, 0));   // last column
    EXPECT_FALSE(level.checkSideRemovePossibility(2, 0, 0));
    EXPECT_FALSE(level.checkSideRemovePossibility(1, 0, 1));  // a 2 on the left closes that side
    EXPECT_TRUE(level.checkSideRemovePossibility(3, 0, 1));   // empty on the right
    EXPECT_TRUE(level.checkSideRemovePossibility(1, 0, 2));   // empty on the right
    // One layer: front and back both give the side test.
    for (int x = 0; x < 5; ++x) {
        EXPECT_EQ(level.checkRemoveFromFront(x, 0, 0), level.checkSideRemovePossibility(x, 0, 0));
        EXPECT_EQ(level.checkRemoveFromBack(x, 0, 0), level.checkSideRemovePossibility(x, 0, 0));
    }
}

TEST_F(BoardTest, AnotherDigitStraightAboveDoesNotCover) {
    read("D\n2\n1\n4\n4\n1111\n1\n4\n4\n2000\n");
    EXPECT_TRUE(level.checkRemoveFromFront(0, 0, 0));
    EXPECT_FALSE(level.checkRemoveFromFront(1, 0, 0));  // not side-free
}

TEST_F(BoardTest, RemovingABlockFreesItsNeighbours) {
    read(board_testing::twoLayers);
    EXPECT_FALSE(level.checkRemoveFromFront(0, 0, 0));
    EXPECT_FALSE(level.checkRemoveFromBack(0, 1, 0));
    level.removeBlock(0, 1, 0);
    EXPECT_EQ(level.LevelMatrix[1](0, 0), 0);
    EXPECT_EQ(level.blocksCount, 9);
    EXPECT_TRUE(level.checkRemoveFromFront(0, 0, 0));   // nothing above any more
    level.removeBlock(0, 0, 0);
    EXPECT_TRUE(level.checkSideRemovePossibility(1, 0, 0));  // its left neighbour went
    // The block above the right half is covered from the back by four cells until all are empty.
    level.removeBlock(2, 0, 0);
    level.removeBlock(3, 0, 0);
    level.removeBlock(2, 0, 1);
    EXPECT_FALSE(level.checkRemoveFromBack(2, 1, 0));
    level.removeBlock(3, 0, 1);
    EXPECT_TRUE(level.checkRemoveFromBack(2, 1, 0));
    EXPECT_EQ(level.blocksCount, 4);
}

TEST_F(BoardTest, CoordinatesOutsideTheBoardNeverCrash) {
    read(board_testing::twoLayers);
    for (int v : {-5, -1, 4, 100}) {
        EXPECT_TRUE(level.blockExist(v, 0, 0));
        EXPECT_TRUE(level.blockExist(0, v, 0));
        EXPECT_TRUE(level.blockExist(0, 0, v));
        level.checkRemoveFromFront(v, 0, 0);
        level.checkRemoveFromBack(0, v, 0);
        level.checkRemoveFromFront(0, 0, v);
        level.checkSideRemovePossibility(v, v, v);
        level.removeBlock(v, v, v);
    }
    EXPECT_EQ(level.blocksCount, 10);
}

}  // namespace
