// What the board shows beyond the rules: the sign of a tap on a block that is not free, the hint's
// highlight and the burst of stars when a game is won.
#include "game_fixture.h"
#include "play/blocked_tap.h"
#include "play/win_burst.h"

namespace {

using scene_testing::GameScene;
using scene_testing::objectsNamed;

// One row of four: the two in the middle are held by their neighbours.
const char* row = "Row\n1\n1\n4\n4\n1111\n";

TEST_F(GameScene, ATapOnAHeldBlockIsSilentButShakesAndDarkensItBriefly) {
    open(row, true);
    setTiles({1, 2, 2, 1});
    tapBlock(0);
    ASSERT_EQ(controller().selectionCount(), 1);
    const int selectSounds = soundPlays("BlockSelectSound");
    EXPECT_EQ(block(0).getComponent<play::blockedTap>(), nullptr);  // a free block gives no sign

    platform::GameObject& held = block(1);
    const glm::vec3 rest = held.local.position;
    tapBlock(1);
    EXPECT_EQ(controller().selectionCount(), 1);
    EXPECT_EQ(controller().selectedBlockNumber(), 0);
    EXPECT_EQ(soundPlays("BlockSelectSound"), selectSounds);
    driver.runFor(0.1f);
    EXPECT_NE(held.local.position, rest);
    EXPECT_LT(held.mesh->tint.r, 0.9f);
    // A second tap in the middle of the sign starts it again from the block's true place.
    tapBlock(1);
    driver.runFor(0.15f);
    ASSERT_NE(held.getComponent<play::blockedTap>(), nullptr);
    driver.runFor(play::blockedTap::duration);
    EXPECT_EQ(held.getComponent<play::blockedTap>(), nullptr);
    EXPECT_EQ(held.local.position, rest);
    EXPECT_EQ(held.mesh->tint, glm::vec4(1.0f));
    EXPECT_EQ(soundPlays("BlockSelectSound"), selectSounds);
}

TEST_F(GameScene, TheHintHighlightsBothBlocksUntilTheNextTap) {
    open(scene_testing::twoByTwo);
    setTiles({7, 7, 5, 6});  // the only pair lies at the back: the pile turns first
    tapNamed("help_button");
    EXPECT_NE(block(0).findChild("hint"), nullptr);
    EXPECT_NE(block(1).findChild("hint"), nullptr);
    driver.runFor(2.0f);  // the turn and the spin are long over
    EXPECT_NE(block(0).findChild("hint"), nullptr);
    EXPECT_NE(block(1).findChild("hint"), nullptr);
    // Asking again lays no second highlight; any tap on the board takes them away.
    tapNamed("help_button");
    driver.runFor(1.5f);
    EXPECT_EQ(objectsNamed(scene(), "hint"), 2);
    driver.tap({1.0f, 1.0f});
    driver.frame();
    EXPECT_EQ(objectsNamed(scene(), "hint"), 0);
}

TEST_F(GameScene, AWinBurstsIntoStarsOverThePileAndTheDialogKeepsItsFrame) {
    open(scene_testing::quad);
    setTiles({1, 2, 1, 2});
    tapBlock(0);
    tapBlock(2);
    driver.frame();
    EXPECT_EQ(scene().find("winBurst"), nullptr);
    tapBlock(1);
    tapBlock(3);
    driver.frame();  // the game is decided: the stars come out, the dialog not yet
    ASSERT_TRUE(controller().gameWon());
    platform::GameObject* burst = scene().find("winBurst");
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->children().size(), static_cast<std::size_t>(play::winBurst::starCount));
    EXPECT_EQ(scene().find("youWinMessage"), nullptr);
    driver.frame();
    EXPECT_NE(scene().find("youWinMessage"), nullptr);
    driver.runFor(play::winBurst::duration);
    EXPECT_EQ(scene().find("winBurst"), nullptr);
    EXPECT_EQ(objectsNamed(scene(), "winBurst"), 0);
}

TEST_F(GameScene, ALossShowsNoBurst) {
    open("Stuck\n2\n1\n3\n4\n111\n1\n3\n4\n010\n", true);
    setTiles({4, 6, 4, 5});
    tapBlock(0);
    tapBlock(2);
    driver.runFor(1.0f);
    ASSERT_TRUE(controller().gameLost());
    EXPECT_EQ(objectsNamed(scene(), "winBurst"), 0);
}

}  // namespace
