// [Board][Reading] the level file read into the pile, and the sizes that place its blocks.
#include <fstream>

#include "board_fixture.h"

namespace {

using board_testing::BoardTest;
using board_testing::pileOf;

TEST(PileReading, TheExampleGivesItsShapeCellsAndBlockCount) {
    const board::Pile pile = pileOf(board_testing::twoLayers);
    EXPECT_EQ(pile.name(), "Example");
    EXPECT_EQ(pile.layerCount(), 2);
    EXPECT_EQ(pile.blockCount(), 10);
    EXPECT_EQ(pile.maxRows(), 2);
    EXPECT_EQ(pile.maxColumns(), 4);
    EXPECT_EQ(pile.shift(0), 4);
    EXPECT_EQ(pile.shift(1), 1);
    EXPECT_EQ(pile.cell(1, 1, 0), 0);
    EXPECT_EQ(pile.cell(2, 1, 0), 1);
    // Blocks are numbered in scan order: layer, row, column.
    ASSERT_EQ(pile.dealtCount(), 10);
    EXPECT_EQ(pile.cellOf(4).z, 1);
    EXPECT_EQ(pile.cellOf(9).x, 2);
    EXPECT_EQ(pile.cellOf(9).y, 1);
}

TEST(PileReading, CarriageReturnsLongRowsAndOtherDigitsAreHarmless) {
    // CRLF line ends, a row longer than its layer, a cell digit 2; three layers of different
    // sizes (the widest and the deepest are not the last).
    const board::Pile pile =
        pileOf("Name\r\n3\r\n8\r\n4\r\n4\r\n1111\r\n1111\r\n1111\r\n1111\r\n1111\r\n1111\r\n1111\r\n1112\r\n"
               "1\r\n12\r\n4\r\n111000000000xx\r\n2\r\n2\r\n4\r\n11\r\n11\r\n");
    EXPECT_EQ(pile.name(), "Name\r");
    EXPECT_EQ(pile.blockCount(), 31 + 3 + 4);  // the 2 is no block
    EXPECT_EQ(pile.maxRows(), 8);
    EXPECT_EQ(pile.maxColumns(), 12);
    EXPECT_EQ(pile.cell(3, 0, 7), 2);
    EXPECT_FALSE(pile.holdsBlock(3, 0, 7));
}

TEST_F(BoardTest, TheSizesFollowTheLargestLayersAndTheLayerCount) {
    read(board_testing::twoLayers);
    EXPECT_FLOAT_EQ(level.LevelSizeY, 0.3065f);
    EXPECT_FLOAT_EQ(level.LevelSizeZ, 0.9375f);
    EXPECT_FLOAT_EQ(level.LevelSizeX, 1.3395f);
    ASSERT_TRUE(level.readLevel("Levels/test", "Name\n3\n8\n4\n4\n1111\n1111\n1111\n1111\n1111\n1111\n1111\n1111\n1\n12\n4\n110000000000\n2\n2\n4\n11\n11\n"));
    EXPECT_FLOAT_EQ(level.LevelSizeY, 0.46f);
    EXPECT_FLOAT_EQ(level.LevelSizeZ, 3.7515f);
    EXPECT_FLOAT_EQ(level.LevelSizeX, 4.0195f);
    read("One\n1\n1\n2\n4\n11\n");
    EXPECT_FLOAT_EQ(level.LevelSizeY, 0.153f);  // one layer: half a block thick
}

TEST_F(BoardTest, FaultsAreLoggedWithFileAndLineAndLeaveTheBoardEmpty) {
    struct Case {
        const char* text;
        const char* fault;
    };
    const Case cases[] = {
        {"Short", "line 2: the file ends where the layer count should be"},
        {"Short\n", "line 2: the layer count is not a number"},
        {"Name\ntwo\n", "line 2: the layer count is not a number"},
        // The file's own text is quoted, so a control character or CR cannot break the log line.
        {"Name\n\x1b[2Jtwo\r\n", "line 2: the layer count is not a number: \"\\x1b[2Jtwo\\x0d\""},
        {"Name\n1\n2\n4", "line 5: the file ends where the shift type should be"},
        {"Name\n1\n2\n4\n4\n1111", "line 6: the file ends before the 2 rows"},
        {"Name\n1\n1\n4\nx\n1111\n", "line 5: the shift type is not a number"},
        {"Name\n1\n2\n4\n4\n1111\n111\n", "line 7: the row has 3 cells, the layer 4 columns"},
        {"Name\n1\n1\n4\n4\n11a1\n", "line 6: cell 3 is not a digit"},
        {"Name\n1\n1\n3\n4\n111\n", "the level has an odd number of blocks (3)"},
        {"Name\n-1\n", "line 2: the layer count is negative"},
        {"Name\n1\n1\n-4\n4\n\n", "line 4: the column count is negative"},
    };
    for (const Case& c : cases) {
        board::currentLevel fresh(scene, board::Mode::DoubleSided);
        t.app.log().clear();
        EXPECT_FALSE(fresh.readLevel("Levels/bad", c.text));
        ASSERT_EQ(t.app.log().lines().size(), 1u) << c.text;
        EXPECT_NE(t.app.log().lines()[0].find(std::string("Levels/bad: ") + c.fault), std::string::npos)
            << t.app.log().lines()[0];
        EXPECT_EQ(fresh.pile.layerCount(), 0);
        EXPECT_EQ(fresh.blocksCount(), 0);
        // The empty board answers every rule without reading out of range.
        EXPECT_FALSE(fresh.checkRemoveFromFront(0, 0, 0));
        EXPECT_TRUE(fresh.blockExist(0, 0, 0));
        EXPECT_EQ(fresh.countFreePair(), 0);
    }
}

TEST_F(BoardTest, AMissingOrOversizedLevelIsRefusedWithOneLine) {
    EXPECT_FALSE(level.readLevelFromAssets("d999"));
    EXPECT_EQ(t.app.log().count("Levels/d999: level file missing; the board stays empty"), 1);
    const std::string big = testing_support::makeTempDirectory("levels") + "/big";
    std::ofstream(big) << std::string(300 << 10, '1');
    t.app.resources().mount("Levels/big", big);
    t.app.log().clear();
    EXPECT_FALSE(level.readLevelFromAssets("big"));
    ASSERT_EQ(t.app.log().lines().size(), 1u);
    EXPECT_EQ(t.app.log().count("Levels/big: is larger than"), 1) << t.app.log().lines()[0];
    EXPECT_TRUE(level.readLevelFromAssets("d1"));
    EXPECT_GT(level.blocksCount(), 0);
}

}  // namespace
