// [Board][FreePairs] the free blocks, their markers and the pair count.
#include "board_fixture.h"

namespace {

using board_testing::BoardTest;

int markers(platform::GameObject& block) {
    int n = 0;
    for (platform::ObjectId child : block.children()) n += block.scene().get(child)->name == "mark" ? 1 : 0;
    return n;
}

struct FreePairsTest : BoardTest {
    // The worked example: the free blocks are 8 and 9 (front) and 0, 3, 4, 7 (back).
    void build(const std::vector<std::pair<int, int>>& tiles) {
        read(board_testing::twoLayers);
        level.buildLevel();
        for (int n = 0; n < 10; ++n) setTile(n, 30 + n);  // all different first
        for (auto [number, tile] : tiles) setTile(number, tile);
    }
};

TEST_F(FreePairsTest, TheWorkedExampleInBothModes) {
    build({{8, 17}, {9, 5}, {0, 17}, {3, 9}, {4, 5}, {7, 17}});
    EXPECT_EQ(level.countFreePair(), 2);
    EXPECT_EQ(level.availableBlocksCount, 6);
    std::vector<int> ids;
    int paired = 0;
    for (const board::FreePair& f : level.FreeBlocks) {
        ids.push_back(f.id);
        paired += f.free ? 1 : 0;
    }
    EXPECT_EQ(ids, (std::vector<int>{17, 17, 17, 9, 5, 5}));
    EXPECT_EQ(paired, 4);
    EXPECT_TRUE(level.FreeBlocks[0].free && level.FreeBlocks[1].free && !level.FreeBlocks[2].free);
    level.pile.facing = board::Side::Back;  // the side plays no part
    EXPECT_EQ(level.countFreePair(), 2);

    level.mode = board::Mode::SingleSided;  // only the top layer is free
    EXPECT_EQ(level.countFreePair(), 0);
    EXPECT_EQ(level.availableBlocksCount, 2);
    setTile(9, 17);
    EXPECT_EQ(level.countFreePair(), 1);
}

TEST_F(FreePairsTest, PairsAreCountedTwoByTwoWithinEachTile) {
    struct Case {
        std::vector<std::pair<int, int>> tiles;
        int pairs;
    };
    const Case cases[] = {
        {{}, 0},                                          // six different tiles
        {{{8, 1}, {9, 1}, {0, 1}}, 1},                    // three of a kind: one pair
        {{{8, 1}, {9, 1}, {0, 1}, {3, 1}}, 2},            // four of a kind: two pairs
        {{{8, 1}, {9, 1}, {0, 2}, {3, 2}, {4, 3}, {7, 3}}, 3},
    };
    for (const Case& c : cases) {
        build(c.tiles);
        EXPECT_EQ(level.countFreePair(), c.pairs);
        int paired = 0;
        for (const board::FreePair& f : level.FreeBlocks) paired += f.free ? 1 : 0;
        EXPECT_EQ(paired, 2 * c.pairs);
        level.clearBlocksOnScene();
        scene.tick(0.016f);
        level = board::currentLevel(scene, board::Mode::DoubleSided);
    }
}

TEST(PileFreePairs, TheWorkedExampleCountsPairsWithinEachTile) {
    board::Pile pile = board_testing::pileOf(board_testing::twoLayers);
    pile.deal({1, 2, 3, 17, 9, 4, 5, 17, 17, 5});  // free: 0, 3, 4, 7 from the back, 8, 9 from the front
    EXPECT_EQ(pile.freeBlocks(board::Mode::DoubleSided), (std::vector<int>{0, 3, 4, 7, 8, 9}));
    EXPECT_EQ(pile.freeBlocks(board::Mode::SingleSided), (std::vector<int>{8, 9}));
    EXPECT_EQ(pile.freePairCount(board::Mode::DoubleSided), 1);  // 17 17 17: one pair; 1, 9, 5 alone
    EXPECT_EQ(pile.freePairCount(board::Mode::SingleSided), 0);
    pile.setTile(0, 5);
    EXPECT_EQ(pile.freePairCount(board::Mode::DoubleSided), 2);
    pile.removeBlock(0, 1, 0);  // block 8 goes, block 0 is free from the front too: still listed once
    EXPECT_EQ(pile.freeBlocks(board::Mode::DoubleSided), (std::vector<int>{0, 3, 4, 7, 9}));
    EXPECT_EQ(pile.freePairCount(board::Mode::DoubleSided), 2);  // 17 17 and 5 5 still
    // A new deal numbers the nine blocks left anew.
    pile.deal(std::vector<int>(9, 6));
    EXPECT_EQ(pile.dealtCount(), 9);
    EXPECT_EQ(pile.cellOf(8).y, 1);
    EXPECT_EQ(pile.tile(8), 6);
}

TEST_F(FreePairsTest, FewerThanTwoFreeBlocksMakeNoPair) {
    read("Two\n1\n1\n2\n4\n11\n");
    level.buildLevel();
    EXPECT_EQ(level.countFreePair(), 1);  // two blocks are always one pair
    level.removeBlock(1, 0, 0);
    level.blocksOnLevel[1] = {};
    EXPECT_EQ(level.countFreePair(), 0);
    EXPECT_EQ(level.availableBlocksCount, 1);
    level.removeBlock(0, 0, 0);
    level.blocksOnLevel[0] = {};
    EXPECT_EQ(level.countFreePair(), 0);
    EXPECT_EQ(level.availableBlocksCount, 0);
}

TEST_F(FreePairsTest, EveryFreeBlockCarriesExactlyOneScaledMarker) {
    build({});
    level.localSize = 0.5f;
    level.countFreePair();
    level.countFreePair();
    for (int n = 0; n < 10; ++n) {
        const bool free = n == 0 || n == 3 || n == 4 || n == 7 || n == 8 || n == 9;
        EXPECT_EQ(markers(block(n)), free ? 1 : 0) << n;
    }
    platform::GameObject& mark = *block(8).findChild("mark");
    EXPECT_EQ(mark.lossyScale(), glm::vec3(0.5f));
    EXPECT_EQ(mark.position(), block(8).position());

    // A removed block's entry is skipped; a block freed by the removal gets its marker.
    level.removeBlock(0, 1, 0);
    level.blocksOnLevel[8] = {};
    level.countFreePair();
    EXPECT_EQ(level.availableBlocksCount, 5);  // 9 from the front; 0, 3, 4, 7 from both sides now
    EXPECT_EQ(markers(block(0)), 1);
}

}  // namespace
