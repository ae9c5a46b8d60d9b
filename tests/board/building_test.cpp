// [Board][Building] dealing, shuffling, placing and naming blocks.
#include <map>
#include <set>

#include "board/dealing.h"
#include "board_fixture.h"

namespace {

using board_testing::BoardTest;

// Compares within a tolerance, since positions come from float sums. The checks are EXPECTs, so
// one run reports every axis that is off.
void expectAt(platform::GameObject& o, glm::vec3 at) {
    const glm::vec3 p = o.position();
    EXPECT_NEAR(p.x, at.x, 1e-5f) << o.name;
    EXPECT_NEAR(p.y, at.y, 1e-5f) << o.name;
    EXPECT_NEAR(p.z, at.z, 1e-5f) << o.name;
}

TEST_F(BoardTest, BlocksStandWhereTheirCellsSayAndAreNamedByCellTileAndNumber) {
    read(board_testing::twoLayers);
    level.buildLevel();
    // Stops the test here on a wrong count, because block(n) looks numbers up with at(), which
    // throws past the end.
    ASSERT_EQ(level.blocksOnLevel.size(), 10u);
    // Numbers run through columns, then rows, then layers. Columns are 0.67 apart, so four of them
    // start at -1.5 * 0.67 = -1.005; rows are 0.938 apart and layers 0.307.
    expectAt(block(0), {-1.005f, -0.1535f, 0.469f});
    expectAt(block(7), {1.005f, -0.1535f, -0.469f});
    // The upper layer's first block is block 0 moved by half a cell: -1.005 + 0.335 = -0.67 and
    // 0.469 - 0.469 = 0.
    expectAt(block(8), {-0.67f, 0.1535f, 0.0f});
    expectAt(block(9), {0.67f, 0.1535f, 0.0f});
    for (int n = 0; n < 10; ++n) {
        const board::BlockName name = *board::parseBlockName(block(n).name);
        EXPECT_EQ(name.number, n);
        EXPECT_EQ(block(n).tag, "block");
        EXPECT_EQ(block(n).parent()->name, "pyramid");
    }
    // rfind with position 0 can match at the start alone, so this is a prefix test. The tile that
    // follows is random and is left unchecked.
    EXPECT_EQ(block(9).name.rfind("y_1_z_0_x_2_", 0), 0u);
    EXPECT_EQ(block(9).name.substr(block(9).name.size() - 2), "_9");
}

TEST_F(BoardTest, EveryTileIsDealtAnEvenNumberOfTimesWithinItsModesRange) {
    const std::string grid = "Big\n1\n8\n8\n4\n" + std::string(8 * 9, '1');
    std::string text = "Big\n1\n8\n8\n4\n";
    for (int z = 0; z < 8; ++z) text += "11111111\n";
    for (bool single : {false, true}) {
        for (std::uint32_t seed = 1; seed <= 20; ++seed) {
            t.app.random().seed(seed);
            // The variable shares its name with the namespace. A name before :: is looked up among
            // namespaces and types, so board::parseBlockName below still finds the namespace.
            board::currentLevel board(scene, single ? board::Mode::SingleSided : board::Mode::DoubleSided);
            board.readLevel("Levels/big", text);
            board.buildLevel();
            std::map<int, int> counts;
            for (platform::ObjectId id : board.blocksOnLevel) counts[board::parseBlockName(scene.get(id)->name)->tile]++;
            for (const auto& [tile, count] : counts) {
                // Blocks leave two by two, so an odd count would strand one of its tile.
                EXPECT_EQ(count % 2, 0) << "tile " << tile;
                EXPECT_GE(tile, 1);
                EXPECT_LE(tile, single ? 19 : 38);
            }
            // All forty boards share one scene and container, so each clears its blocks and ticks
            // before the next is built.
            board.clearBlocksOnScene();
            scene.tick(0.016f);
        }
    }
}

TEST(RandomizeArray, MakesOneCycleSoNoEntryStaysInPlace) {
    // Drawing j from 0 to n - 1 turns every shuffle into a single cycle through all entries.
    platform::Random random;
    random.seed(7);
    for (int length : {2, 3, 10, 144}) {
        std::vector<int> arr(static_cast<std::size_t>(length));
        for (int i = 0; i < length; ++i) arr[static_cast<std::size_t>(i)] = i;
        board::RandomizeArray(arr, random);
        int steps = 0;
        int at = 0;
        // Follows the entries as links from 0 back to 0 and counts the steps. {1, 2, 0} takes 3
        // steps and passes; {1, 0, 2} is back after 2, because 2 stayed in place.
        do {
            at = arr[static_cast<std::size_t>(at)];
            ++steps;
        } while (at != 0);
        EXPECT_EQ(steps, length);
    }
    // A lone entry has nowhere to go and must come through unchanged.
    std::vector<int> one{5};
    board::RandomizeArray(one, random);
    EXPECT_EQ(one, std::vector<int>{5});
}

TEST_F(BoardTest, ShiftTypesOffsetLayersByHalfACell) {
    const board::currentLevel& l = level;
    // Type 1 shifts by half a column and half a row, type 2 by the row half alone, type 3 by the
    // column half alone.
    EXPECT_FLOAT_EQ(l.calcShift(1)[0], 0.335f);
    EXPECT_FLOAT_EQ(l.calcShift(1)[1], -0.469f);
    EXPECT_FLOAT_EQ(l.calcShift(2)[0], 0.0f);
    EXPECT_FLOAT_EQ(l.calcShift(2)[1], -0.469f);
    EXPECT_FLOAT_EQ(l.calcShift(3)[0], 0.335f);
    EXPECT_FLOAT_EQ(l.calcShift(3)[1], 0.0f);
    // Numbers outside 1 to 3, negative ones included, mean no shift.
    for (int other : {0, 4, 5, -1}) {
        EXPECT_EQ(l.calcShift(other)[0], 0.0f);
        EXPECT_EQ(l.calcShift(other)[1], 0.0f);
    }
}

TEST_F(BoardTest, ARebuildOnTheBackComesOutTurnedAndRenumbered) {
    read(board_testing::twoLayers);
    platform::GameObject& pyramid = *scene.find("pyramid");
    pyramid.setEulerAngles({0, 0, 33});
    level.buildLevel();
    EXPECT_NEAR(pyramid.eulerAngles().z, 33.0f, 1e-3f);  // the front side leaves the turn alone

    level.removeBlock(0, 0, 0);
    level.removeBlock(1, 0, 0);
    // Building for the back sets the turn to exactly 180 about z, replacing the earlier 33 instead
    // of adding to it, and scales the container by localSize.
    level.pile.facing = board::Side::Back;
    level.localSize = 0.5f;
    level.clearBlocksOnScene();
    level.buildLevel();
    EXPECT_EQ(level.blocksOnLevel.size(), 8u);
    const glm::vec3 euler = pyramid.eulerAngles();
    EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
    EXPECT_NEAR(euler.y, 0.0f, 1e-3f);
    EXPECT_NEAR(euler.z, 180.0f, 1e-3f);
    EXPECT_EQ(pyramid.local.scale, glm::vec3(0.5f));
    // Renumbered from 0 in scan order: the first block left is column 2 of row 0.
    const board::BlockName first = *board::parseBlockName(block(0).name);
    // The name keeps the block's original cell while its number starts anew: the former number 2
    // is now 0.
    EXPECT_EQ(first.x, 2);
    EXPECT_EQ(first.number, 0);
    EXPECT_EQ(board::parseBlockName(block(7).name)->number, 7);
    scene.tick(0.016f);
    EXPECT_EQ(scene.findAllWithTag("block").size(), 8u);  // the old blocks are gone
}

TEST_F(BoardTest, ARemovedPairLeavesPileListAndPlayTogetherAndComesBackAsItWas) {
    read(board_testing::twoLayers);
    level.buildLevel();
    const board::Pile dealt = level.pile;
    // Places and ids are copied before the removal, because the objects themselves are destroyed
    // once their exit ends.
    const std::array<platform::Transform, 2> places{block(8).local, block(9).local};
    const std::array<platform::ObjectId, 2> ids{block(8).id(), block(9).id()};

    const std::array<platform::GameObject*, 2> leaving = level.removePair(8, 9);
    EXPECT_EQ(leaving[0]->id(), ids[0]);
    EXPECT_EQ(leaving[1]->id(), ids[1]);
    EXPECT_EQ(level.blocksCount(), 8);
    EXPECT_FALSE(level.pile.present(8));
    EXPECT_FALSE(level.pile.present(9));
    // The slots are emptied, not erased, so the other blocks keep their numbers as indices.
    EXPECT_FALSE(level.blocksOnLevel[8]);
    EXPECT_FALSE(level.blocksOnLevel[9]);
    EXPECT_FALSE(leaving[0]->collider->enabled) << "a leaving block is no longer picked";
    while (scene.time() < 0.45f) scene.tick(1.0f / 60.0f);
    EXPECT_NE(scene.get(ids[0]), nullptr) << "it stays for its exit";
    while (scene.time() < 0.55f) scene.tick(1.0f / 60.0f);
    EXPECT_EQ(scene.get(ids[0]), nullptr);
    EXPECT_EQ(scene.get(ids[1]), nullptr);

    // Numbers and places go in the same order. The old objects are gone by now, so block(9) must
    // resolve to a new one standing at the saved place.
    level.restorePair({8, 9}, places);
    EXPECT_EQ(level.pile, dealt);
    EXPECT_EQ(block(9).local.position, places[1].position);
}

TEST(BlockName, CutsIntoItsEightParts) {
    // The fields are x, y, z, tile, number, but the text puts y and z before x. Five different
    // values make any swap show.
    const board::BlockName b{3, 1, 2, 17, 9};
    EXPECT_EQ(board::blockName(b), "y_1_z_2_x_3_17_9");
    const auto parsed = board::parseBlockName("y_1_z_2_x_3_17_9");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->x, 3);
    EXPECT_EQ(parsed->y, 1);
    EXPECT_EQ(parsed->z, 2);
    // In turn: no parts to cut, one part short, one too many, a wrong axis letter, and a cell that
    // is not a number.
    for (const char* bad : {"block", "y_1_z_2_x_3_17", "y_1_z_2_x_3_17_9_1", "q_1_z_2_x_3_17_9", "y_a_z_2_x_3_17_9"}) {
        EXPECT_FALSE(board::parseBlockName(bad).has_value()) << bad;
    }
}

}  // namespace
