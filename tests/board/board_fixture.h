#pragma once
// A scene with the board container "pyramid" under "LevelContainer", and a board read from text.
#include <string>

#include <gtest/gtest.h>

#include "board/block_name.h"
#include "board/current_level.h"
#include "campaign/static_settings_for_map.h"
#include "catalogue/current_state.h"
#include "support/test_app.h"

namespace board_testing {

// Two layers: two full rows of four columns, then one row of three columns shifted by half a
// column and half a row with blocks in its first and last column.
inline const char* twoLayers = "Example\n2\n2\n4\n4\n1111\n1111\n1\n3\n1\n101\n";

struct BoardTest : ::testing::Test {
    testing_support::TestApp t;
    platform::Scene& scene = t.app.scene();
    board::currentLevel level{scene};

    BoardTest() {
        GameSettings::CurrentState::reset();
        campaign::StaticSettingsForMap::reset();
        platform::GameObject& container = scene.create("LevelContainer");
        scene.create("pyramid", &container);
    }
    ~BoardTest() override {
        GameSettings::CurrentState::reset();
        campaign::StaticSettingsForMap::reset();
    }
    void read(const std::string& text) { level.readLevel("Levels/test", text); }
    platform::GameObject& block(int number) { return *scene.get(level.blocksOnLevel.at(static_cast<std::size_t>(number))); }
    // Gives a block another tile by renaming it, as the board reads tiles from names.
    void setTile(int number, int tile) {
        platform::GameObject& b = block(number);
        board::BlockName name = *board::parseBlockName(b.name);
        name.tile = tile;
        b.name = board::blockName(name);
    }
};

}  // namespace board_testing
