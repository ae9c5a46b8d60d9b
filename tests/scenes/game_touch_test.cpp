// Touches that must not reach the board of the game scene: a press on a dialog, the tap that hides
// the swipe tutorial, a finger lifted after the scene changed, and swipes while a shuffle is dealt.
#include "catalogue/mahjong_levels.h"
#include "game_fixture.h"
#include "platform/files.h"
#include "platform/physics/screen_pick.h"

namespace {

using scene_testing::GameScene;
using scene_testing::wide;

// True when the pile shows its front: its top layer faces the camera above it.
bool frontShows(GameScene& g) {
    const glm::vec3 up = g.scene().find("pyramid")->rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    return up.y > 0.0f;
}

struct DialogPress : GameScene {
    glm::vec2 noButton;
    glm::vec2 nearBlock;  // a free block's screen point close enough to "No" for a lift there to be a tap

    // Opens the exit dialog over the wide board.
    void openExitDialog() {
        open(wide);
        driver.pressKey(platform::Key::Escape);
        driver.frames(2);  // the dialog is placed, then starts
        noButton = screenPoint(*scene().find("messageNoButton"));
        nearBlock = screenPoint(block(0));
        for (int n = 1; n < 32; ++n) {
            if (glm::distance(screenPoint(block(n)), noButton) < glm::distance(nearBlock, noButton)) nearBlock = screenPoint(block(n));
        }
        ASSERT_LT(glm::distance(nearBlock, noButton), 90.0f) << "the case needs a block near the button";
    }
    void expectBoardUntouched() {
        EXPECT_FALSE(controller().exitDialogOpen());
        EXPECT_EQ(controller().selectionCount(), 0);
        EXPECT_EQ(label("blockCountText"), "32");
        EXPECT_EQ(board().currentSide(), "front");
        EXPECT_FALSE(scene().find("LevelContainer")->clips->isPlaying());
    }
};

TEST_F(DialogPress, ATouchOnNoClosesTheDialogAndTapsNothing) {
    openExitDialog();
    driver.touchBegin(noButton);
    driver.frame();
    driver.touchEnd(nearBlock);
    driver.frames(2);
    expectBoardUntouched();
}

TEST_F(DialogPress, ASwipeThatBeganOnNoDoesNotTurnThePile) {
    openExitDialog();
    driver.swipe(noButton, noButton + glm::vec2(250.0f, 10.0f));
    driver.frame();
    expectBoardUntouched();
}

TEST_F(GameScene, ATapOnTheSwipeTutorialOnlyHidesItAndAnyOtherTapAlsoDoesWhatItWould) {
    open(scene_testing::quad, false, false);
    ASSERT_TRUE(shown(controller().Gestures));
    tapNamed("Gestures");
    EXPECT_FALSE(shown(controller().Gestures));
    EXPECT_EQ(controller().selectionCount(), 0);

    // The first tap of a game lands on a block: it is selected, and the banner goes.
    open(scene_testing::quad, false, false);
    ASSERT_TRUE(shown(controller().Gestures));
    tapBlock(0);
    EXPECT_FALSE(shown(controller().Gestures));
    EXPECT_EQ(controller().selectionCount(), 1);

    // Or on a button: the hint is shown.
    open(scene_testing::quad, false, false);
    tapNamed("help_button");
    EXPECT_FALSE(shown(controller().Gestures));
    EXPECT_EQ(scene_testing::objectsNamed(scene(), "hint"), 2);
}

TEST_F(GameScene, AFingerLiftedAfterTheSceneChangedIsNoGesture) {
    open(scene_testing::quad);
    driver.touchBegin(screenPoint(block(0)));
    driver.frame();
    ASSERT_TRUE(app.startScene("dualSideGame"));  // the same game started anew under the finger
    driver.frames(2);
    // Measured from the corner, as a touch with no beginning would be, this is a swipe right.
    driver.touchEnd({500.0f, 100.0f});
    driver.frame();
    EXPECT_EQ(board().currentSide(), "front");
    EXPECT_FALSE(scene().find("LevelContainer")->clips->isPlaying());
    EXPECT_EQ(controller().selectionCount(), 0);
}

TEST_F(GameScene, ASwipeAtAnyFrameOfAShuffleLeavesTheShownSideAndTheBoardAgreeing) {
    const glm::vec2 centre = app.screenSize() * 0.5f;
    for (int wait = 0; wait <= 8; ++wait) {
        open("Rows\n1\n2\n4\n4\n1111\n1111\n");
        tapNamed("shuffle_button");
        driver.frames(wait);
        driver.swipe(centre - glm::vec2(200.0f, 10.0f), centre + glm::vec2(200.0f, 10.0f));
        driver.runFor(1.0f);
        EXPECT_EQ(frontShows(*this), board().currentSide() == "front") << "a swipe " << wait << " frames after the press";
        EXPECT_EQ(label("shuffleCountText"), "2");
    }
}

// A level the game cannot play never starts: the player is back where it was offered, and
// nothing is marked solved or saved.
struct UnplayableLevel : GameScene {
    void expectRefused(const char* backTo, const std::string& logLine) {
        ASSERT_TRUE(app.startScene("dualSideGame"));
        driver.frame();
        EXPECT_EQ(app.scene().name(), backTo);
        EXPECT_EQ(t.app.log().count(logLine), 1) << logLine;
        EXPECT_EQ(t.app.log().count("РЕБИЛД"), 0);
        EXPECT_EQ(t.app.log().count("no deal of"), 0);
        for (const levels::DualLevel& entry : GameSettings::CurrentState::levels->DualLevels) {
            EXPECT_FALSE(entry.solved) << entry.fileName;
        }
        EXPECT_FALSE(platform::fileExists(dataDirectory + "/game.settings"));
    }
};

TEST_F(UnplayableLevel, AnEntryWhoseFileIsMissingReturnsToTheNewGameScreen) {
    launch::loadCatalogue(app);
    GameSettings::CurrentState::levels->DualLevels.push_back(levels::DualLevel{{false, 0.0f, "Gone", "d99", 1.0f}});
    GameSettings::CurrentState::SelectedDualLevelNumber = static_cast<int>(GameSettings::CurrentState::levels->DualLevels.size()) - 1;
    GameSettings::CurrentState::SelectedDualLevelFile = "d99";
    expectRefused("newGame", "Levels/d99: level file missing");
}

TEST_F(UnplayableLevel, ACampaignLevelWhoseFileIsMissingReturnsToTheMap) {
    launch::loadCatalogue(app);
    campaign::StaticSettingsForMap::MapGame = true;
    campaign::StaticSettingsForMap::SelectedDualLevelFile = "d99";
    expectRefused("Map", "Levels/d99: level file missing");
}

TEST_F(UnplayableLevel, ADamagedOrEmptyLevelFileReturnsToTheNewGameScreen) {
    const std::pair<const char*, const char*> cases[] = {
        {"Broken\n1\n2\n4\n4\n11x1\n1111\n", "Levels/d0: line 6: cell 3 is not a digit"},
        {"Odd\n1\n1\n3\n4\n111\n", "Levels/d0: the level has an odd number of blocks (3)"},
        {"Empty\n1\n2\n2\n4\n00\n00\n", "Levels/d0: the level has no blocks"},
    };
    for (const auto& [text, logLine] : cases) {
        choose(text);
        expectRefused("newGame", logLine);
    }
}

}  // namespace
