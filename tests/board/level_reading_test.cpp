// [Board][Reading] the level file read into the grid.
#include "board_fixture.h"

namespace {

using board_testing::BoardTest;

TEST_F(BoardTest, TheExampleGivesItsSizesCellsAndBlockCount) {
    read(board_testing::twoLayers);
    EXPECT_EQ(level.LevelName, "Example");
    EXPECT_EQ(level.LayerCount, 2);
    EXPECT_EQ(level.blocksCount, 10);
    EXPECT_EQ(level.MaxLayerZ, 2);
    EXPECT_EQ(level.MaxLayerX, 4);
    EXPECT_EQ(level.LayerShift, (std::vector<int>{4, 1}));
    EXPECT_FLOAT_EQ(level.LevelSizeY, 0.3065f);
    EXPECT_FLOAT_EQ(level.LevelSizeZ, 0.9375f);
    EXPECT_FLOAT_EQ(level.LevelSizeX, 1.3395f);
    EXPECT_EQ(level.LevelMatrix[1](0, 1), 0);
    EXPECT_EQ(level.LevelMatrix[1](0, 2), 1);
}

TEST_F(BoardTest, CarriageReturnsLongRowsAndOtherDigitsAreHarmless) {
    // CRLF line ends, a row longer than its layer, a cell digit 2; three layers of different
    // sizes (the widest and the deepest are not the last).
    read("Name\r\n3\r\n8\r\n4\r\n4\r\n1111\r\n1111\r\n1111\r\n1111\r\n1111\r\n1111\r\n1111\r\n1112\r\n"
         "1\r\n12\r\n4\r\n111000000000xx\r\n2\r\n2\r\n4\r\n11\r\n11\r\n");
    EXPECT_EQ(level.LevelName, "Name\r");
    EXPECT_EQ(level.blocksCount, 31 + 3 + 4);  // the 2 is no block
    EXPECT_EQ(level.MaxLayerZ, 8);
    EXPECT_EQ(level.MaxLayerX, 12);
    EXPECT_FLOAT_EQ(level.LevelSizeY, 0.46f);
    EXPECT_FLOAT_EQ(level.LevelSizeZ, 3.7515f);
    EXPECT_FLOAT_EQ(level.LevelSizeX, 4.0195f);
    EXPECT_EQ(level.LevelMatrix[0](7, 3), 2);
}

TEST_F(BoardTest, AOneLayerPileIsHalfABlockThick) {
    read("One\n1\n1\n2\n4\n11\n");
    EXPECT_FLOAT_EQ(level.LevelSizeY, 0.153f);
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
        board::currentLevel fresh(scene);
        t.app.log().clear();
        fresh.readLevel("Levels/bad", c.text);
        ASSERT_EQ(t.app.log().lines().size(), 1u) << c.text;
        EXPECT_NE(t.app.log().lines()[0].find(std::string("Levels/bad: ") + c.fault), std::string::npos)
            << t.app.log().lines()[0];
        EXPECT_EQ(fresh.LayerCount, 0);
        EXPECT_EQ(fresh.blocksCount, 0);
        // The empty board answers every rule without reading out of range.
        EXPECT_FALSE(fresh.checkRemoveFromFront(0, 0, 0));
        EXPECT_TRUE(fresh.blockExist(0, 0, 0));
        EXPECT_EQ(fresh.countFreePair(), 0);
    }
}

TEST_F(BoardTest, TheFileFollowsTheModeAndTheCampaignFlag) {
    using campaign::StaticSettingsForMap;
    using GameSettings::CurrentState;
    CurrentState::SelectedDualLevelFile = "free-d";
    CurrentState::SelectedSingleLevelFile = "free-s";
    StaticSettingsForMap::SelectedDualLevelFile = "map-d";
    StaticSettingsForMap::SelectedSingleLevelFile = "map-s";
    struct Case {
        bool single, map;
        const char* file;
    };
    const Case cases[] = {{false, false, "Levels/free-d"}, {true, false, "Levels/free-s"},
                          {false, true, "Levels/map-d"}, {true, true, "Levels/map-s"}};
    for (const Case& c : cases) {
        CurrentState::gui_switcher2 = c.single;
        StaticSettingsForMap::MapGame = c.map;
        t.app.log().clear();
        board::currentLevel(scene).readLevelFromAssets();
        EXPECT_EQ(t.app.log().count(std::string(c.file) + ": level file missing"), 1) << c.file;
    }
}

TEST_F(BoardTest, LevelPositionDebugWritesElevenLabelledLines) {
    // Float values in their shortest exact form: 32-bit arithmetic leaves 0.9375 one step short.
    read(board_testing::twoLayers);
    t.app.log().clear();
    level.levelPositionDebug();
    const std::vector<std::string> expected = {
        "Level Size Y: 0.3065", "Level Size Z: 0.93749994", "Level Size X: 1.3395001", "Block Y Size: 0.306",
        "Block Z Size: 0.937",  "Block X Size: 0.669",  "Block Y Space: 0.001", "Block Z Space: 0.001",
        "Block X Space: 0.001", "Max Layer Z: 2",       "Max Layer X: 4"};
    EXPECT_EQ(t.app.log().lines(), expected);
}

}  // namespace
