// [Board][Rules] which blocks of a pile are free from the front, the back and the side.
#include "board_fixture.h"

namespace {

using board_testing::BoardTest;
using board_testing::pileOf;
using board::Side;

std::string layerText(const std::vector<std::string>& rows, int shift) {
    std::string text = std::to_string(rows.size()) + "\n" + std::to_string(rows[0].size()) + "\n" + std::to_string(shift) + "\n";
    for (const std::string& row : rows) text += row + "\n";
    return text;
}

TEST(PileRules, TheWorkedExampleFrontAndBack) {
    board::Pile pile = pileOf(board_testing::twoLayers);
    struct Case {
        int x, y, z;
        bool front, back;
    };
    const Case cases[] = {
        {0, 0, 0, false, true}, {1, 0, 0, false, false}, {2, 0, 0, false, false}, {3, 0, 0, false, true},
        {0, 0, 1, false, true}, {1, 0, 1, false, false}, {2, 0, 1, false, false}, {3, 0, 1, false, true},
        {0, 1, 0, true, false}, {2, 1, 0, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pile.freeFromFront(c.x, c.y, c.z), c.front) << c.x << "," << c.y << "," << c.z;
        EXPECT_EQ(pile.freeFromBack(c.x, c.y, c.z), c.back) << c.x << "," << c.y << "," << c.z;
        pile.facing = Side::Front;
        EXPECT_EQ(pile.freeFacing(c.x, c.y, c.z), c.front);
        pile.facing = Side::Back;
        EXPECT_EQ(pile.freeFacing(c.x, c.y, c.z), c.back);
        EXPECT_EQ(pile.freeIn(board::Mode::SingleSided, c.x, c.y, c.z), c.front);
        EXPECT_EQ(pile.freeIn(board::Mode::DoubleSided, c.x, c.y, c.z), c.front || c.back);
    }
}

TEST_F(BoardTest, TheBoardAsksItsPileOnTheSideFacingThePlayer) {
    read(board_testing::twoLayers);
    EXPECT_EQ(level.currentSide(), "front");
    EXPECT_TRUE(level.checkRemovePossibility(0, 1, 0));
    EXPECT_FALSE(level.checkRemovePossibility(0, 0, 0));
    level.pile.facing = Side::Back;
    EXPECT_EQ(level.currentSide(), "back");
    EXPECT_FALSE(level.checkRemovePossibility(0, 1, 0));
    EXPECT_TRUE(level.checkRemovePossibility(0, 0, 0));
    EXPECT_TRUE(level.checkSideRemovePossibility(0, 0, 0));
    level.removeBlock(0, 0, 0);
    EXPECT_TRUE(level.blockExist(0, 0, 0));
    EXPECT_EQ(level.blocksCount(), 9);
}

// For a block at column 1, row 1 of a layer of shift S under a layer of shift A, the cells of the
// upper layer that cover it, as (dx, dz) from the block.
TEST(PileRules, TheOverlapTable) {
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
                const board::Pile l = pileOf("O\n2\n" + layerText({"000", "010", "000"}, c.s) + layerText(upper, c.a));
                const bool listed =
                    std::find(c.covering.begin(), c.covering.end(), std::make_pair(dx, dz)) != c.covering.end();
                EXPECT_EQ(l.freeFromFront(1, 0, 1), !listed)
                    << "A=" << c.a << " S=" << c.s << " cell " << dx << "," << dz;
            }
        }
    }
    // Pairs outside the table always cover, even over an empty layer.
    for (auto [a, s] : {std::pair{0, 4}, std::pair{4, 0}, std::pair{5, 1}}) {
        const board::Pile l = pileOf("O\n2\n" + layerText({"11"}, s) + layerText({"00"}, a));
        EXPECT_FALSE(l.freeFromFront(0, 0, 0)) << a << "/" << s;
        EXPECT_FALSE(l.freeFromBack(0, 1, 0)) << a << "/" << s;
        EXPECT_TRUE(l.freeFromBack(0, 0, 0));
        EXPECT_TRUE(l.freeFromFront(0, 1, 0));
    }
}

TEST(PileRules, SideFreedomLooksOnlyAtTheLeftAndRightNeighbours) {
    const board::Pile level = pileOf("S\n1\n3\n5\n4\n11111\n21110\n11011\n");
    EXPECT_TRUE(level.freeSideways(0, 0, 0));   // first column
    EXPECT_TRUE(level.freeSideways(4, 0, 0));   // last column
    EXPECT_FALSE(level.freeSideways(2, 0, 0));
    EXPECT_FALSE(level.freeSideways(1, 0, 1));  // a 2 on the left closes that side
    EXPECT_TRUE(level.freeSideways(3, 0, 1));   // empty on the right
    EXPECT_TRUE(level.freeSideways(1, 0, 2));   // empty on the right
    // One layer: front and back both give the side test.
    for (int x = 0; x < 5; ++x) {
        EXPECT_EQ(level.freeFromFront(x, 0, 0), level.freeSideways(x, 0, 0));
        EXPECT_EQ(level.freeFromBack(x, 0, 0), level.freeSideways(x, 0, 0));
    }
}

TEST(PileRules, AnotherDigitStraightAboveDoesNotCover) {
    const board::Pile level = pileOf("D\n2\n1\n4\n4\n1111\n1\n4\n4\n2000\n");
    EXPECT_TRUE(level.freeFromFront(0, 0, 0));
    EXPECT_FALSE(level.freeFromFront(1, 0, 0));  // not side-free
}

TEST(PileRules, RemovingABlockFreesItsNeighbours) {
    board::Pile level = pileOf(board_testing::twoLayers);
    EXPECT_FALSE(level.freeFromFront(0, 0, 0));
    EXPECT_FALSE(level.freeFromBack(0, 1, 0));
    level.removeBlock(0, 1, 0);
    EXPECT_EQ(level.cell(0, 1, 0), 0);
    EXPECT_EQ(level.blockCount(), 9);
    EXPECT_TRUE(level.freeFromFront(0, 0, 0));  // nothing above any more
    level.removeBlock(0, 0, 0);
    EXPECT_TRUE(level.freeSideways(1, 0, 0));  // its left neighbour went
    // The block above the right half is covered from the back by four cells until all are empty.
    level.removeBlock(2, 0, 0);
    level.removeBlock(3, 0, 0);
    level.removeBlock(2, 0, 1);
    EXPECT_FALSE(level.freeFromBack(2, 1, 0));
    level.removeBlock(3, 0, 1);
    EXPECT_TRUE(level.freeFromBack(2, 1, 0));
    EXPECT_EQ(level.blockCount(), 4);
}

TEST(PileRules, ACopyRemovesItsOwnBlocks) {
    const board::Pile original = pileOf(board_testing::twoLayers);
    board::Pile copy = original;
    copy.removeBlock(0, 1, 0);
    copy.facing = Side::Back;
    EXPECT_TRUE(copy.freeFromFront(0, 0, 0));
    EXPECT_FALSE(original.freeFromFront(0, 0, 0));
    EXPECT_EQ(original.blockCount(), 10);
    EXPECT_EQ(original.facing, Side::Front);
    EXPECT_EQ(copy.name(), original.name());
}

TEST(PileRules, CoordinatesOutsideTheBoardNeverCrash) {
    board::Pile level = pileOf(board_testing::twoLayers);
    for (int v : {-5, -1, 4, 100}) {
        EXPECT_FALSE(level.holdsBlock(v, 0, 0));
        EXPECT_FALSE(level.holdsBlock(0, v, 0));
        EXPECT_FALSE(level.holdsBlock(0, 0, v));
        level.freeFromFront(v, 0, 0);
        level.freeFromBack(0, v, 0);
        level.freeFromFront(0, 0, v);
        level.freeSideways(v, v, v);
        level.removeBlock(v, v, v);
    }
    EXPECT_EQ(level.blockCount(), 10);
}

}  // namespace
