// [Campaign][ChosenLevel] which level the game scene plays and where it goes back to, by board
// kind and by campaign or free game.
#include <memory>

#include <gtest/gtest.h>

#include "campaign/chosen_level.h"
#include "campaign/static_settings_for_map.h"
#include "catalogue/current_state.h"
#include "catalogue/mahjong_levels.h"
#include "platform/log.h"

namespace {

using campaign::StaticSettingsForMap;
using GameSettings::CurrentState;
using levels::BoardKind;

// Checks that chosenLevel gathers the right level from two sets of statics. The board switch
// gui_switcher2 picks the kind, and MapGame picks between the free game's selection with its
// catalogue scale and the campaign's own number, file and scale. The fixture fills both sources
// with different values, so reading the wrong one fails a case. The destructor resets the statics
// for the tests that follow.
struct ChosenLevelTest : ::testing::Test {
    ChosenLevelTest() {
        log.capture();
        auto catalogue = std::make_shared<levels::MahjongLevels>();
        catalogue->DualLevels.resize(3);
        catalogue->DualLevels[2].fileName = "d3";
        catalogue->DualLevels[2].size = 0.8f;
        catalogue->SingleLevels.resize(2);
        catalogue->SingleLevels[1].fileName = "s2";
        catalogue->SingleLevels[1].size = 0.6f;
        CurrentState::levels = catalogue;
        CurrentState::SelectedDualLevelNumber = 2;
        CurrentState::SelectedDualLevelFile = "d3";
        CurrentState::SelectedSingleLevelNumber = 1;
        CurrentState::SelectedSingleLevelFile = "s2";
        StaticSettingsForMap::CurrentLevelNumber = 7;
        StaticSettingsForMap::SelectedDualLevelFile = "d12";
        StaticSettingsForMap::SelectedSingleLevelFile = "s5";
        StaticSettingsForMap::size = 0.9f;
    }
    ~ChosenLevelTest() override {
        CurrentState::reset();
        StaticSettingsForMap::reset();
    }
    platform::Log log;
};

TEST_F(ChosenLevelTest, FollowsTheBoardKindAndTheCampaignFlag) {
    struct Case {
        bool single, map;
        BoardKind kind;
        int number;
        const char* file;
        float size;
        const char* back;
    };
    // In a free game the number is the index of the selected entry: 2 stands for d3 with scale
    // 0.8. In a campaign it is the path number 7 for both kinds, and both share the one stored
    // scale, 0.9; only the file differs.
    const Case cases[] = {
        {false, false, BoardKind::DoubleSided, 2, "d3", 0.8f, "newGame"},
        {true, false, BoardKind::SingleSided, 1, "s2", 0.6f, "newGame"},
        {false, true, BoardKind::DoubleSided, 7, "d12", 0.9f, "Map"},
        {true, true, BoardKind::SingleSided, 7, "s5", 0.9f, "Map"},
    };
    for (const Case& c : cases) {
        CurrentState::gui_switcher2 = c.single;
        StaticSettingsForMap::MapGame = c.map;
        const campaign::ChosenLevel chosen = campaign::chosenLevel(log);
        EXPECT_EQ(chosen.kind, c.kind) << c.file;
        EXPECT_EQ(chosen.singleSided(), c.single) << c.file;
        EXPECT_EQ(chosen.campaign, c.map) << c.file;
        EXPECT_EQ(chosen.number, c.number) << c.file;
        EXPECT_EQ(chosen.file, c.file);
        EXPECT_FLOAT_EQ(chosen.size, c.size) << c.file;
        EXPECT_STREQ(chosen.backScene(), c.back) << c.file;
    }
    // The log is captured in the fixture, so a warning from any of the four ordinary cases would
    // be seen here.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ChosenLevelTest, AFreeGameWithoutACatalogueOrASelectionKeepsScaleOneAndNoFile) {
    // Dropping the catalogue removes the source of the scale and clearing the selection removes
    // the file, so the expected 1.0 can only be a default.
    CurrentState::levels.reset();
    CurrentState::SelectedSingleLevelFile.reset();
    CurrentState::gui_switcher2 = true;
    const campaign::ChosenLevel chosen = campaign::chosenLevel(log);
    EXPECT_FALSE(chosen.file);
    EXPECT_FLOAT_EQ(chosen.size, 1.0f);
    // Nothing in this test sets MapGame, so a campaign flag left on by an earlier test would fail
    // here.
    EXPECT_FALSE(chosen.campaign);
}

}  // namespace
