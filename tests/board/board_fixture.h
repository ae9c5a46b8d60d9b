#pragma once
// Boards read from text: the pile alone, or the board of the game in a scene with its container
// "pyramid" under "LevelContainer".
#include <string>

#include <gtest/gtest.h>

#include "board/block_name.h"
#include "board/current_level.h"
#include "board/level_file.h"
#include "board/pile.h"
#include "support/test_app.h"

namespace board_testing {

// Two layers: two full rows of four columns, then one row of three columns shifted by half a
// column and half a row with blocks in its first and last column.
inline const char* twoLayers = "Example\n2\n2\n4\n4\n1111\n1111\n1\n3\n1\n101\n";

// The pile of a level text, which must read without a fault.
inline board::Pile pileOf(const std::string& text) {
    std::string error;
    const std::optional<board::LevelFile> level = board::parseLevelFile(text, error);
    EXPECT_TRUE(level) << error;
    return level ? board::Pile(*level) : board::Pile();
}

// The board of a double-sided game in a scene.
struct BoardTest : ::testing::Test {
    testing_support::TestApp t;
    platform::Scene& scene = t.app.scene();
    board::currentLevel level{scene, board::Mode::DoubleSided};

    BoardTest() {
        platform::GameObject& container = scene.create("LevelContainer");
        scene.create("pyramid", &container);
    }
    void read(const std::string& text) { level.readLevel("Levels/test", text); }
    platform::GameObject& block(int number) { return *scene.get(level.blocksOnLevel.at(static_cast<std::size_t>(number))); }
    // Gives a block another tile, on the board and in its name.
    void setTile(int number, int tile) {
        level.pile.setTile(number, tile);
        platform::GameObject& b = block(number);
        board::BlockName name = *board::parseBlockName(b.name);
        name.tile = tile;
        b.name = board::blockName(name);
    }
};

}  // namespace board_testing
