// [Campaign] recording a win in "CompletedLevels", filling the table from the map's buttons with
// the catalogue's scales, and starting a campaign level.
#include <gtest/gtest.h>

#include "campaign/campaign_table.h"
#include "campaign/static_settings_for_map.h"
#include "catalogue/current_state.h"
#include "launch/session.h"
#include "preferences/preference_keys.h"
#include "support/test_app.h"

namespace {

using campaign::LevelTypes;
using campaign::MapLevelsArr;
using campaign::MapSkins;
using campaign::StaticSettingsForMap;
using GameSettings::CurrentState;
using GameSettings::PreferenceKeys::CompletedLevels;

// Checks how a campaign win is stored, how the button table gets its scales and what starting a
// level writes. The campaign functions leave their results in the statics of CurrentState and
// StaticSettingsForMap, so the tests call them and then read those statics, the preferences and
// the log. Statics outlive a test, so the fixture resets both classes before and after each one;
// without that, a table or a selection from one test would show up in the next.
struct Campaign : ::testing::Test {
    testing_support::TestApp t;
    platform::App& app = t.app;
    Campaign() {
        CurrentState::reset();
        StaticSettingsForMap::reset();
    }
    ~Campaign() override {
        CurrentState::reset();
        StaticSettingsForMap::reset();
    }
};

TEST_F(Campaign, AWinOnlyEverRaisesTheProgress) {
    struct Case {
        int stored;  // -1: never written
        int won;
        int after;
    };
    // Progress that was not written counts as 0, so {-1, 1, 1} rises from 0 to 1. {5, 3, 5} keeps
    // the 5 when level 3 is won again, and {0, 7, 7} takes the won number itself instead of adding
    // one.
    const Case cases[] = {{-1, 1, 1}, {1, 1, 1}, {5, 3, 5}, {2, 3, 3}, {0, 7, 7}};
    for (const Case& c : cases) {
        // A new app for each case starts with its own preferences and log, which the exact
        // comparison of log lines below relies on.
        testing_support::TestApp fresh;
        if (c.stored >= 0) fresh.app.prefs().setInt(CompletedLevels, c.stored);
        StaticSettingsForMap::CurrentLevelNumber = c.won;
        StaticSettingsForMap::CheckNewLevel(fresh.app);
        const std::string label = std::to_string(c.stored) + " then " + std::to_string(c.won);
        EXPECT_EQ(fresh.app.prefs().getInt(CompletedLevels), c.after) << label;
        const std::vector<std::string> raised = {"CompletedLevels " + std::to_string(std::max(c.stored, 0)),
                                                 "StaticSettingsForMap.CurrentLevelNumber " + std::to_string(c.won)};
        const std::vector<std::string> kept = {raised.front()};
        // The stored progress is logged in every case, the won number only when it is higher. For
        // {1, 1, 1} the two are equal, so the single line "CompletedLevels 1" is expected.
        EXPECT_EQ(fresh.app.log().lines(), c.after > std::max(c.stored, 0) ? raised : kept) << label;
    }
}

TEST_F(Campaign, TheTableHasARowPerButtonWithItsFilesScale) {
    launch::loadCatalogue(app);
    const levels::MahjongLevels& catalogue = *CurrentState::levels;
    // The expectations below read index 3 of both lists, so a shorter catalogue has to stop the
    // test here.
    ASSERT_GE(catalogue.DualLevels.size(), 4u);
    ASSERT_GE(catalogue.SingleLevels.size(), 4u);
    campaign::fillCampaignTable({{4, LevelTypes::Dubleside, MapSkins::Outside},
                                 {4, LevelTypes::Singleside, MapSkins::Inside},
                                 {1, LevelTypes::Dubleside, MapSkins::Inside}},
                                &catalogue, app.log());
    const std::vector<MapLevelsArr>& table = StaticSettingsForMap::MapLevelsArr;
    ASSERT_EQ(table.size(), 3u);
    // Level names count from 1 and entries from 0, so level 4 sits at index 3 as long as no
    // earlier file is missing.
    EXPECT_EQ(table[0].size, catalogue.DualLevels[3].size);
    EXPECT_EQ(table[1].size, catalogue.SingleLevels[3].size);
    EXPECT_EQ(table[2].size, catalogue.DualLevels[0].size);
    EXPECT_EQ(table[1].Skin, MapSkins::Inside);
    EXPECT_EQ(table[1].Type, LevelTypes::Singleside);
    EXPECT_EQ(table[1].LevelName, 4);
    EXPECT_TRUE(app.log().lines().empty());

    // A new map start replaces the table whole.
    campaign::fillCampaignTable({{2, LevelTypes::Singleside, MapSkins::Outside}}, &catalogue, app.log());
    // The reference still names the static table, so a fill that appended would show 4 rows here
    // instead of 1.
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].size, catalogue.SingleLevels[1].size);
}

TEST_F(Campaign, TheTableGoesByFileNameAndLogsAFileTheCatalogueLacks) {
    // d2 was left out of this catalogue, so d3 is its second entry.
    levels::MahjongLevels catalogue;
    for (const auto& [file, size] : {std::pair{"d1", 0.9f}, std::pair{"d3", 0.7f}}) {
        levels::DualLevel entry;
        entry.fileName = file;
        entry.size = size;
        catalogue.DualLevels.push_back(entry);
    }
    campaign::fillCampaignTable({{3, LevelTypes::Dubleside, MapSkins::Outside},
                                 {2, LevelTypes::Dubleside, MapSkins::Outside},
                                 {1, LevelTypes::Singleside, MapSkins::Outside}},
                                &catalogue, app.log());
    const std::vector<MapLevelsArr>& table = StaticSettingsForMap::MapLevelsArr;
    ASSERT_EQ(table.size(), 3u);
    // Taking LevelName - 1 as the index would give 2 for d3, past the end of these two entries;
    // the match by file name finds it at index 1.
    EXPECT_EQ(table[0].size, 0.7f);
    EXPECT_EQ(table[1].size, 0.0f);
    EXPECT_EQ(table[2].size, 0.0f);
    EXPECT_EQ(app.log().count("map button 2 plays d2, which the level catalogue does not hold"), 1);
    // The number in the message is the row's place counted from 1, not its level: the third row
    // plays s1.
    EXPECT_EQ(app.log().count("map button 3 plays s1, which the level catalogue does not hold"), 1);
    EXPECT_FALSE(campaign::catalogueScale(nullptr, LevelTypes::Dubleside, 1));
}

TEST_F(Campaign, StartingALevelSetsTheCampaignAndBothSwitchesButNotTheSelection) {
    // The free game's selection gets values that no case below uses, so a campaign start that
    // wrote to it would show at the end.
    CurrentState::SelectedDualLevelNumber = 5;
    CurrentState::SelectedDualLevelFile = "d6";
    CurrentState::SelectedSingleLevelNumber = 2;
    CurrentState::SelectedSingleLevelFile = "s3";
    struct Case {
        MapLevelsArr row;
        bool single, night;
        const char* file;
    };
    const Case cases[] = {
        {{MapSkins::Inside, LevelTypes::Dubleside, 7, 0.86f}, false, true, "d7"},
        {{MapSkins::Outside, LevelTypes::Singleside, 11, 0.68f}, true, false, "s11"},
    };
    // The path number is independent of the level's name: number 3 plays d7 and number 4 plays
    // s11.
    int number = 3;
    for (const Case& c : cases) {
        app.loadScene("");
        campaign::startCampaignLevel(number, c.row);
        EXPECT_TRUE(StaticSettingsForMap::MapGame);
        EXPECT_EQ(StaticSettingsForMap::CurrentLevelNumber, number);
        EXPECT_EQ(CurrentState::gui_switcher2, c.single);
        EXPECT_EQ(CurrentState::gui_switcher1, c.night);
        EXPECT_EQ(c.single ? StaticSettingsForMap::SelectedSingleLevelFile : StaticSettingsForMap::SelectedDualLevelFile,
                  c.file);
        EXPECT_EQ(StaticSettingsForMap::size, c.row.size);
        ++number;
    }
    EXPECT_EQ(CurrentState::SelectedDualLevelNumber, 5);
    EXPECT_EQ(CurrentState::SelectedDualLevelFile, "d6");
    EXPECT_EQ(CurrentState::SelectedSingleLevelNumber, 2);
    EXPECT_EQ(CurrentState::SelectedSingleLevelFile, "s3");
}

}  // namespace
