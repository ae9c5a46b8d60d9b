// Whole games in the scene "dualSideGame", played through the screen: taps where the camera
// shows a block, swipes, the three buttons, Escape and the dialogs' buttons.
#include "platform/files.h"
#include "platform/physics/raycast.h"
#include "catalogue/mahjong_levels.h"
#include "catalogue/settings_editor.h"
#include "game_fixture.h"
#include "play/show_pair.h"
#include "ui/clock_text.h"

namespace {

using GameSettings::CurrentState;
using scene_testing::GameScene;
using scene_testing::objectsNamed;

// Taps the first counted free pair, block by block, at their screen points.
void tapFirstFreePair(GameScene& g) {
    // The two ids are collected before anything is tapped, so the taps cannot change the list of
    // free blocks while it is being walked. Records no longer marked free are skipped, and fewer
    // than two free ones stops the helper before it taps.
    std::vector<platform::ObjectId> pair;
    for (const board::FreePair& record : g.board().FreeBlocks) {
        if (record.free && pair.size() < 2) pair.push_back(record.block);
    }
    ASSERT_EQ(pair.size(), 2u);
    for (platform::ObjectId id : pair) g.tap(*g.scene().get(id));
}

// Casts the ray through the same screen point that tapBlock uses. If the two disagreed, the tests
// that play by tapping would hit the wrong block or none, so a failure here explains failures
// elsewhere.
TEST_F(GameScene, TheRayThroughABlocksScreenPointFindsThatBlock) {
    open(scene_testing::quad);
    for (int n = 0; n < 4; ++n) {
        const platform::Ray ray = platform::screenPointToRay(*scene().firstCamera(), screenPoint(block(n)), app.screenSize());
        EXPECT_EQ(platform::raycast(scene(), ray).object, block(n).id()) << "block " << n;
    }
    tapBlock(2);
    EXPECT_EQ(controller().selectionCount(), 1);
    EXPECT_EQ(controller().selectedBlockNumber(), 2);
    EXPECT_NE(block(2).findChild("select"), nullptr);
}

TEST_F(GameScene, ASmallLevelIsWonThroughTapsAndSaved) {
    open(scene_testing::quad);
    CurrentState::editor = std::make_shared<GameSettings::SettingsEditor>(app);
    tapFirstFreePair(*this);
    driver.frame();
    EXPECT_EQ(label("blockCountText"), "2");
    tapFirstFreePair(*this);
    driver.frame();
    EXPECT_EQ(label("blockCountText"), "0");
    // The count reaches 0 one frame before the dialog exists, and the dialog needs one more frame
    // to start. The three steps are checked apart, so the single frames between them matter.
    EXPECT_EQ(scene().find("youWinMessage"), nullptr);
    driver.frame();
    ASSERT_NE(scene().find("youWinMessage"), nullptr);
    EXPECT_TRUE(shown(controller().transparentLock));
    driver.frame();  // the dialog starts: the win is recorded
    // The win is looked up on the last entry of the double-sided list, which is the entry this
    // test expects for a level of its own.
    EXPECT_TRUE(CurrentState::levels->DualLevels.back().solved);
    EXPECT_TRUE(platform::fileExists(dataDirectory + "/game.settings"));
    // The clock of the moment the dialog started, after the localised words and a space.
    EXPECT_EQ(scene().find("youWinMessage")->findChild("panel")->findChild("solveTime")->text->text,
              Velmora::Localization::GetString("pyramidSolvedFor") + " 00:00:00");

    click("messageOkButton");
    EXPECT_EQ(app.scene().name(), "dualSideGame");
    driver.frame();
    EXPECT_EQ(label("blockCountText"), "4");  // the same level, dealt anew
}

TEST_F(GameScene, LostWhenFewerThanTwoBlocksAreFree) {
    // A row of three under one block over the middle: the ends pair, then only the top is free.
    open("Stuck\n2\n1\n3\n4\n111\n1\n3\n4\n010\n", true);
    // Blocks 0 to 2 are the bottom row and block 3 lies over block 1. The two 4s go, leaving a 6
    // under a 5. The level is single-sided, so the 6 cannot be reached from behind, and the game
    // is lost although three shuffles remain.
    setTiles({4, 6, 4, 5});
    tapBlock(0);
    tapBlock(2);
    driver.frame();
    EXPECT_TRUE(controller().gameLost());
    EXPECT_EQ(label("shuffleCountText"), "3");
    driver.frame();
    EXPECT_NE(scene().find("youLooseMessage"), nullptr);
}

TEST_F(GameScene, LostWhenNoPairAndNoShuffleIsLeft) {
    open("Rows\n1\n2\n4\n4\n1111\n1111\n");
    for (const char* left : {"2", "1", "0"}) {
        tapNamed("shuffle_button");
        // Lets the deal finish before the next press, since a shuffle takes some time to run.
        driver.runFor(0.2f);
        EXPECT_EQ(label("shuffleCountText"), left);
    }
    tapNamed("shuffle_button");  // the fourth does nothing
    EXPECT_FALSE(shown(controller().shuffleIcon));
    // The two 1s, at the left end of each row, are the one pair. Once they are gone each row has
    // three blocks with both ends free, which gives the 4 free blocks expected below. The loss
    // therefore comes from having no pair and no shuffle, not from having fewer than two free
    // blocks.
    setTiles({1, 2, 3, 4, 1, 5, 6, 7});
    tapBlock(0);
    tapBlock(4);
    driver.frame();
    EXPECT_EQ(label("freePairText"), "0");
    EXPECT_EQ(board().availableBlocksCount, 4);
    EXPECT_TRUE(controller().gameLost());
}

TEST_F(GameScene, AShuffleDealsAnewAndClearsTheSelection) {
    open("Rows\n1\n2\n4\n4\n1111\n1111\n");
    tapBlock(0);
    ASSERT_EQ(controller().selectionCount(), 1);
    tapNamed("shuffle_button");
    // Checked right after the press, before any further time passes: the icon and the lock are up
    // while the shuffle is pending, and the lock must be gone once the deal is done.
    EXPECT_TRUE(shown(controller().shuffleIcon));
    EXPECT_TRUE(shown(controller().transparentLock));
    driver.runFor(0.2f);
    EXPECT_EQ(label("blockCountText"), "8");
    EXPECT_EQ(label("shuffleCountText"), "2");
    EXPECT_NE(label("freePairText"), "0");
    EXPECT_EQ(controller().selectionCount(), 0);
    EXPECT_EQ(objectsNamed(scene(), "select"), 0);
    EXPECT_FALSE(shown(controller().transparentLock));
}

TEST_F(GameScene, AHintOnTheFarSideTurnsThePileThenSpinsThePair) {
    open(scene_testing::twoByTwo);
    setTiles({7, 7, 5, 6});  // the only pair lies at the back
    tapNamed("help_button");
    platform::GameObject& container = *scene().find("LevelContainer");
    EXPECT_EQ(container.clips->playing(), "rotateToBackRight");
    // The side changes as soon as the turn begins, while the clip is still playing, so
    // currentSide() alone does not tell that the pile has come to rest.
    EXPECT_EQ(board().currentSide(), "back");
    driver.runFor(0.4f);
    EXPECT_EQ(block(0).getComponent<play::showPair>(), nullptr) << "the spin waits until the pile has turned";
    EXPECT_EQ(block(1).getComponent<play::showPair>(), nullptr);
    driver.runFor(0.2f);
    EXPECT_NE(block(0).getComponent<play::showPair>(), nullptr);
    EXPECT_NE(block(1).getComponent<play::showPair>(), nullptr);
    driver.runFor(1.0f);
    EXPECT_EQ(block(0).getComponent<play::showPair>(), nullptr);
    // The sign is dropped because 180 and -180 degrees are the same turn.
    EXPECT_NEAR(std::abs(block(0).localEulerAngles().z), 180.0f, 0.01f);
}

TEST_F(GameScene, TapsWaitWhileThePileTurnsAndPairsMatchAcrossSides) {
    open(scene_testing::twoByTwo);
    setTiles({5, 6, 5, 7});
    tapBlock(2);  // free from the front
    ASSERT_EQ(controller().selectionCount(), 1);
    const glm::vec2 centre = app.screenSize() * 0.5f;
    driver.swipe(centre - glm::vec2(200.0f, 10.0f), centre + glm::vec2(200.0f, 10.0f));
    EXPECT_EQ(board().currentSide(), "back");
    // Pressed in the middle of the turn, so it must not use up a shuffle. A deal here would also
    // replace the tiles that the pair below depends on.
    tapNamed("shuffle_button");
    EXPECT_EQ(label("shuffleCountText"), "3");
    driver.runFor(0.6f);
    // Block 0 carries the same 5 as block 2, which was selected from the front. The pair goes only
    // if that selection outlived the turn.
    tapBlock(0);  // free from the back: the pair goes
    driver.frame();
    EXPECT_EQ(label("blockCountText"), "2");
    EXPECT_EQ(controller().selectionCount(), 0);
}

TEST_F(GameScene, TapsDuringATurnDoNothing) {
    open(scene_testing::twoByTwo);
    const glm::vec2 centre = app.screenSize() * 0.5f;
    driver.swipe(centre + glm::vec2(200.0f, 10.0f), centre - glm::vec2(200.0f, 10.0f));
    EXPECT_EQ(scene().find("LevelContainer")->clips->playing(), "rotateToBackLeft");
    tapBlock(0);
    EXPECT_EQ(controller().selectionCount(), 0);
    driver.runFor(0.6f);
    // Block 0 is in the bottom layer and free from the back alone, so this tap also shows that the
    // turn was completed.
    tapBlock(0);
    EXPECT_EQ(controller().selectionCount(), 1);
}

TEST_F(GameScene, EscapeOpensOneExitDialogAndEscapeOrNoClosesIt) {
    const std::string emptyScene = dataDirectory + "/newGame.json";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before it is mounted as the scene that the last click opens.
    std::ofstream(emptyScene) << R"({"objects": [{"name": "newGame screen"}]})";
    app.resources().mount("scenes/newGame.json", emptyScene);
    open(scene_testing::quad);
    driver.pressKey(platform::Key::Escape);
    driver.frame();
    EXPECT_EQ(objectsNamed(scene(), "levelExitMessage"), 1);
    driver.pressKey(platform::Key::Escape);  // is "No"
    driver.frame();
    EXPECT_EQ(objectsNamed(scene(), "levelExitMessage"), 0);
    EXPECT_FALSE(controller().exitDialogOpen());
    driver.pressKey(platform::Key::Escape);
    driver.frame();
    EXPECT_EQ(objectsNamed(scene(), "levelExitMessage"), 1);
    EXPECT_TRUE(controller().exitDialogOpen());
    click("messageNoButton");
    EXPECT_EQ(objectsNamed(scene(), "levelExitMessage"), 0);
    EXPECT_FALSE(shown(controller().transparentLock));
    driver.pressKey(platform::Key::Escape);
    driver.frame();
    EXPECT_EQ(objectsNamed(scene(), "levelExitMessage"), 1);
    click("messageOkButton");
    EXPECT_EQ(app.scene().name(), "newGame");
}

TEST_F(GameScene, EverySoundWaitsForTheSoundPreference) {
    app.prefs().setInt(GameSettings::PreferenceKeys::Sound, 0);
    open(scene_testing::quad);
    setTiles({1, 2, 1, 2});
    tapBlock(0);
    tapNamed("help_button");
    EXPECT_EQ(controller().selectionCount(), 1);
    EXPECT_EQ(soundPlays("BlockSelectSound") + soundPlays("ButtonClickSound"), 0);
    app.prefs().setInt(GameSettings::PreferenceKeys::Sound, 1);
    // The preference is switched on in the middle of the game and must take effect without
    // reopening the scene. This tap completes the pair of 1s, so it plays both the select and the
    // remove sound, while the earlier muted tap adds nothing to the counts.
    tapBlock(2);
    tapNamed("help_button");
    EXPECT_EQ(soundPlays("BlockSelectSound"), 1);
    EXPECT_EQ(soundPlays("RemoveSound"), 1);
    EXPECT_EQ(soundPlays("ButtonClickSound"), 1);
}

TEST_F(GameScene, TheRebuildLoopGivesUpOnABoardWithOneFreeBlock) {
    // Two single-block layers, one above the other and single-sided: only the top block is ever
    // free, so no deal can yield a pair.
    open("Pillar\n2\n1\n1\n4\n1\n1\n1\n4\n1\n", true);
    // The line is logged once for each deal that is followed by another, so the last deal adds
    // none and the count is one below the limit.
    EXPECT_EQ(t.app.log().count("РЕБИЛД"), play::levelBuild::maxDealsWithoutPair - 1);
    EXPECT_EQ(t.app.log().count("no deal of 1000 had a free pair"), 1);
    driver.frame();
    EXPECT_TRUE(controller().gameLost());
}

TEST_F(GameScene, ALevelNumberOutsideTheCatalogueIsClampedToTheList) {
    launch::loadCatalogue(app);
    std::string error;
    ASSERT_TRUE(launch::chooseLevel(app, "d2", false, error)) << error;
    // The largest int, far past the end of the list, while the selected file still names d2. The
    // clamp has to bring number and file back into agreement on the last entry.
    CurrentState::SelectedDualLevelNumber = 2147483647;
    ASSERT_TRUE(app.startScene("dualSideGame"));
    driver.frame();
    const std::vector<levels::DualLevel>& list = CurrentState::levels->DualLevels;
    const int last = static_cast<int>(list.size()) - 1;
    EXPECT_EQ(t.app.log().count("level number 2147483647 is outside the catalogue of " + std::to_string(list.size()) +
                                " levels; number " + std::to_string(last) + " is played"),
              1);
    EXPECT_EQ(CurrentState::SelectedDualLevelNumber, last);
    EXPECT_EQ(CurrentState::SelectedDualLevelFile, list.back().fileName);
    EXPECT_EQ(board().pile.name(), list.back().levelName);
    EXPECT_FLOAT_EQ(scene().find("pyramid")->local.scale.x, list.back().size);
}

TEST_F(GameScene, APackagedLevelsNameSaysItsKindWhateverTheSingleSwitch) {
    struct Case {
        const char* level;
        bool singleSwitch, single;
    };
    // Each kind is tried with the switch both ways. The name must win, so s2 stays single-sided
    // with the switch off and d3 stays double-sided with it on.
    for (const Case& c : {Case{"s2", false, true}, Case{"s2", true, true}, Case{"d3", false, false},
                          Case{"d3", true, false}}) {
        std::string error;
        ASSERT_TRUE(launch::chooseLevel(app, c.level, c.singleSwitch, error)) << c.level << ": " << error;
        EXPECT_EQ(CurrentState::gui_switcher2, c.single) << c.level;
        EXPECT_EQ(c.single ? CurrentState::SelectedSingleLevelFile : CurrentState::SelectedDualLevelFile, c.level);
    }
    std::string error;
    EXPECT_FALSE(launch::chooseLevel(app, "s9999", false, error));
    EXPECT_EQ(error, "no packaged level \"s9999\"");
}

TEST_F(GameScene, AGameLogsNoBareNumbers) {
    open(scene_testing::quad);
    driver.frame();
    EXPECT_EQ(bareNumberLines(), 0);
}

// Fractions are cut off, not rounded: 59.9 stays at 59 seconds. 3725 is 3600 + 2 * 60 + 5, giving
// 01:02:05. The hours do not wrap at a day or stop at two digits, so 360000 seconds read as 100
// hours.
TEST(GameClock, ReadsHoursMinutesAndSeconds) {
    const std::pair<float, const char*> cases[] = {
        {0.0f, "00:00:00"}, {59.9f, "00:00:59"}, {60.0f, "00:01:00"}, {3725.0f, "01:02:05"}, {360000.0f, "100:00:00"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(ui::clockText(seconds), text) << seconds;
}

}  // namespace
