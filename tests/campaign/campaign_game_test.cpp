// [Campaign] whole campaign games: a level started from the map, won through taps in the game
// scene, the campaign's win dialog with its three buttons, and the map showing the progress.
#include "catalogue/level_statistics.h"
#include "map_fixture.h"
#include "ui/clock_text.h"

namespace {

using campaign::StaticSettingsForMap;
using campaign_testing::MapScene;
using GameSettings::CurrentState;
using Velmora::Localization;
namespace keys = GameSettings::PreferenceKeys;

// A label of the campaign win dialog (the game scene has a "time" of its own).
std::string dialogText(platform::Scene& scene, const char* name) {
    // No step of this chain is checked for null, so the dialog must be on screen first; the
    // callers assert that winOnMapMessage exists before reading its labels.
    return scene.find("winOnMapMessage")->findChild("headerRibbon")->findChild(name)->text->text;
}

TEST_F(MapScene, ACampaignGoesFromTheMapThroughTwoWinsBackToTheMap) {
    openMap();
    // Rows count from zero and levels from one: level n is row n - 1, so level 2 is
    // MapLevelsArr[1].
    const campaign::MapLevelsArr first = StaticSettingsForMap::MapLevelsArr[0];
    const campaign::MapLevelsArr second = StaticSettingsForMap::MapLevelsArr[1];
    const std::string firstFile = fileOf(1);
    const std::string secondFile = fileOf(2);
    mountButtonLevel(1);
    mountButtonLevel(2);
    tapButton(1);
    ASSERT_EQ(app.scene().name(), "dualSideGame");
    EXPECT_EQ(CurrentState::gui_switcher2, first.Type == campaign::LevelTypes::Singleside);
    EXPECT_FALSE(CurrentState::gui_switcher1);
    startGame();
    EXPECT_EQ(label("blockCountText"), "4");
    EXPECT_FLOAT_EQ(scene().find("pyramid")->local.scale.x, first.size);

    clearBoard();
    ASSERT_NE(scene().find("winOnMapMessage"), nullptr);
    EXPECT_EQ(scene().find("youWinMessage"), nullptr);
    // The clock's text is overwritten before the dialog's first frame, because the dialog copies
    // it when it starts. The fixed 02:15 then has to come back after the pyramidSolvedFor text,
    // whatever time the test really took.
    scene().get(controller().timeText)->text->text = "02:15";
    driver.frame();  // the dialog starts: the win is recorded
    EXPECT_EQ(app.prefs().getInt(keys::CompletedLevels), 1);
    EXPECT_EQ(t.app.log().count("CompletedLevels 0"), 1);
    EXPECT_EQ(t.app.log().count("StaticSettingsForMap.CurrentLevelNumber 1"), 1);
    EXPECT_EQ(bareNumberLines(), 0);
    EXPECT_EQ(dialogText(scene(), "header"), Localization::GetString("youWin"));
    EXPECT_EQ(dialogText(scene(), "time"), Localization::GetString("pyramidSolvedFor") + " 02:15");
    EXPECT_NE(scene().find("messageNextButton"), nullptr);
    // A campaign game counts for its level in the statistics, and the dialog shows its best time.
    const levels::BoardKind firstKind =
        first.Type == campaign::LevelTypes::Singleside ? levels::BoardKind::SingleSided : levels::BoardKind::DoubleSided;
    EXPECT_EQ(CurrentState::levelStatistics(app).record(firstKind, firstFile).won, 1);
    // rfind with position 0 can match only at the very start, so a result of 0 means the label
    // begins with the best-time text; more text may follow it.
    EXPECT_EQ(dialogText(scene(), "best").rfind(ui::bestTimeText(0), 0), 0u) << dialogText(scene(), "best");
    // The campaign's own record is its only one.
    EXPECT_FALSE(platform::fileExists(dataDirectory + "/game.settings"));
    for (const levels::LevelEntry& entry : CurrentState::levels->DualLevels) EXPECT_FALSE(entry.solved);
    for (const levels::LevelEntry& entry : CurrentState::levels->SingleLevels) EXPECT_FALSE(entry.solved);

    click("messageNextButton");
    ASSERT_EQ(app.scene().name(), "dualSideGame");
    EXPECT_EQ(StaticSettingsForMap::CurrentLevelNumber, 2);
    const bool single = second.Type == campaign::LevelTypes::Singleside;
    EXPECT_EQ(CurrentState::gui_switcher2, single);
    // The level file sits in one of two fields, chosen by the level's kind, so the check has to
    // read the field that matches.
    EXPECT_EQ(single ? StaticSettingsForMap::SelectedSingleLevelFile : StaticSettingsForMap::SelectedDualLevelFile,
              secondFile);
    EXPECT_EQ(StaticSettingsForMap::size, second.size);
    startGame();
    clearBoard();
    // Clearing the board does not record the win by itself; the dialog does so in this frame, and
    // the count goes from 1 to 2.
    driver.frame();
    EXPECT_EQ(app.prefs().getInt(keys::CompletedLevels), 2);

    click("messageMapButton");
    ASSERT_EQ(app.scene().name(), "Map");
    driver.frame();
    EXPECT_TRUE(on(button(1).LevelCompleted));
    EXPECT_TRUE(on(button(2).LevelCompleted));
    // With 2 levels completed, buttons 1 and 2 show as completed, button 3 is the one open to play
    // and button 4 stays closed.
    EXPECT_TRUE(on(button(3).LevelOpened));
    EXPECT_TRUE(on(button(4).LevelClosed));
}

TEST_F(MapScene, ACampaignGameContinuedStraightFromTheMainMenuOffersTheNextLevelWhenWon) {
    openMap();
    const std::string secondFile = fileOf(2);
    mountButtonLevel(1);
    mountButtonLevel(2);
    tapButton(1);
    startGame();
    takeFreePair();
    // The next launch knows nothing of the map until it is opened, and goes straight to the game.
    StaticSettingsForMap::reset();
    // Clearing both sets of static state imitates a new process, while the app keeps its stored
    // data. What the continued game knows of its level must therefore come from storage.
    // secondFile was read earlier, while the map was open.
    CurrentState::reset();
    app.resources().mount("scenes/mainmenu.json", testing_support::assetsRoot() + "/scenes/mainmenu.json");
    ASSERT_TRUE(app.startScene("mainmenu"));
    driver.frame();
    click("mainmenu_continuebutton");
    driver.runFor(1.0f);
    ASSERT_EQ(app.scene().name(), "dualSideGame");
    startGame();
    // The board started with 4 blocks and one pair was taken, so 2 shows that the saved game was
    // resumed; a newly started one would show 4.
    EXPECT_EQ(label("blockCountText"), "2");

    clearBoard();
    driver.frame();
    EXPECT_EQ(app.prefs().getInt(keys::CompletedLevels), 1);
    ASSERT_NE(scene().find("messageNextButton"), nullptr);
    click("messageNextButton");
    ASSERT_EQ(app.scene().name(), "dualSideGame");
    EXPECT_EQ(StaticSettingsForMap::CurrentLevelNumber, 2);
    EXPECT_EQ(CurrentState::gui_switcher2 ? StaticSettingsForMap::SelectedSingleLevelFile
                                          : StaticSettingsForMap::SelectedDualLevelFile,
              secondFile);
}

TEST_F(MapScene, TheLastLevelsDialogHasNoNextButtonAndReplaysTheSameLevel) {
    openMap();
    const int last = buttonCount();
    storeProgress(last - 1);
    // The map is opened twice: once to learn how many buttons it has, and again so that it shows
    // the progress stored since. With last - 1 levels completed, the last level is the next to
    // win.
    openMap();
    mountButtonLevel(last);
    button(last).StartLevel();
    driver.frame();
    ASSERT_EQ(app.scene().name(), "dualSideGame");
    startGame();
    clearBoard();
    driver.frame();
    EXPECT_EQ(app.prefs().getInt(keys::CompletedLevels), last);
    EXPECT_EQ(scene().find("messageNextButton"), nullptr);
    ASSERT_NE(scene().find("messageReplayButton"), nullptr);

    // A press beside the buttons does nothing.
    click("panel");
    // Both checks are needed: a scene change could be waiting without having happened yet, and
    // then the current scene's name alone would still look right.
    EXPECT_EQ(app.pendingScene(), "");
    EXPECT_EQ(app.scene().name(), "dualSideGame");
    EXPECT_NE(scene().find("winOnMapMessage"), nullptr);

    click("messageReplayButton");
    EXPECT_EQ(StaticSettingsForMap::CurrentLevelNumber, last);
    startGame();
    // A full count of 4, with the dialog gone, shows that the replay dealt the level anew instead
    // of returning to the cleared board.
    EXPECT_EQ(label("blockCountText"), "4");
    EXPECT_EQ(scene().find("winOnMapMessage"), nullptr);
}

// Replaying an earlier level must leave the progress alone, yet the next button still follows the
// level just played: after level 2 it leads to level 3, not to level 6, the first one not
// completed.
TEST_F(MapScene, TheNextLevelIsStartedFromItsRowEvenWhenCompletedBefore) {
    storeProgress(5);
    openMap();
    mountButtonLevel(2);
    // Level 3's kind and file are read now because the button belongs to the map scene, which the
    // game scene replaces once level 2 starts.
    const bool single = button(3).LevelType == campaign::LevelTypes::Singleside;
    const std::string thirdFile = fileOf(3);
    button(2).StartLevel();  // replayed
    driver.frame();
    startGame();
    clearBoard();
    driver.frame();
    EXPECT_EQ(app.prefs().getInt(keys::CompletedLevels), 5);
    // The first win of a level logs this text, as the first test shows; winning level 2 again with
    // 5 completed must not.
    EXPECT_EQ(t.app.log().count("StaticSettingsForMap.CurrentLevelNumber"), 0);
    click("messageNextButton");
    EXPECT_EQ(StaticSettingsForMap::CurrentLevelNumber, 3);
    EXPECT_EQ(CurrentState::gui_switcher2, single);
    EXPECT_EQ(single ? StaticSettingsForMap::SelectedSingleLevelFile : StaticSettingsForMap::SelectedDualLevelFile,
              thirdFile);
    EXPECT_EQ(StaticSettingsForMap::size, StaticSettingsForMap::MapLevelsArr[2].size);
}

}  // namespace
