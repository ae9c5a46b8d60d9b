// [play][keys] The board played by keys: the arrows' way to the nearest free block over made-up
// points, then every key of the game screen in the scene, to a pair removed and back.
#include <optional>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "game_fixture.h"
#include "play/blocked_tap.h"
#include "play/keyboard_play.h"

namespace {

using scene_testing::objectsNamed;

// Each `from` is itself one of the points, so the search must pass over the point it starts at.
// The expected value is an index into `points`, or nothing when no point lies that way.
TEST(KeyboardFocus, TheArrowGoesToTheNearestPointThatWay) {
    // A row of three at y 100 and a block above the middle one, a little to the right.
    const std::vector<glm::vec2> points{{100, 100}, {200, 100}, {300, 100}, {215, 220}, {420, 160}};
    // Up is positive y here, so the block at y 220 stands above the row at y 100.
    const glm::vec2 right(1, 0), left(-1, 0), up(0, 1), down(0, -1);
    struct Case {
        const char* name;
        glm::vec2 from, way;
        std::optional<std::size_t> expected;
    };
    // From (300, 100) going right, (420, 160) is 120 across and 60 up, about 27 degrees off, so
    // index 4 counts. From (420, 160) going up, (215, 220) is 205 across and only 60 up, about 74
    // degrees off, so nothing is found.
    const Case cases[] = {
        {"along the row, the next block and not the far one", {100, 100}, right, 1},
        {"back along the row", {300, 100}, left, 1},
        {"up to the block above, though off the column", {200, 100}, up, 3},
        {"down from above to the nearest below", {215, 220}, down, 1},
        {"up to 45 degrees off the way still counts", {300, 100}, right, 4},
        {"nothing more than 45 degrees off the way", {420, 160}, up, std::nullopt},
        {"nothing beyond the edge", {100, 100}, left, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(play::nearestInDirection(c.from, c.way, points), c.expected) << c.name;
    }
}

struct KeyboardGame : scene_testing::GameScene {
    platform::ObjectId focus() { return controller().keyboardFocus(); }
    // The frame lets the scene handle the key before the caller looks at the result.
    void press(platform::Key key) {
        driver.pressKey(key);
        driver.frame();
    }
    // The block of the quad at the given corner of the screen.
    int corner(bool top, bool rightSide) {
        // The score adds the signed gaps along both axes, so the wanted corner beats the other
        // three. For the top right with blocks 100 apart, it leads the bottom left by 200 and the
        // top left by 100. Blocks 0 to 3 are compared, which fits only a board of four.
        int best = 0;
        for (int n = 1; n < 4; ++n) {
            const glm::vec2 a = screenPoint(block(n)), b = screenPoint(block(best));
            const float score = (rightSide ? a.x - b.x : b.x - a.x) + (top ? a.y - b.y : b.y - a.y);
            if (score > 0.0f) best = n;
        }
        return best;
    }
};

TEST_F(KeyboardGame, TheArrowsMoveTheRingAmongTheFreeBlocksAndEnterTapsToARemovedPair) {
    open(scene_testing::quad);
    const int topLeft = corner(true, false), topRight = corner(true, true);
    const int bottomLeft = corner(false, false), bottomRight = corner(false, true);
    // Four different numbers prove that the corners were told apart; the walk below means nothing
    // otherwise.
    ASSERT_EQ(std::set<int>({topLeft, topRight, bottomLeft, bottomRight}).size(), 4u);
    // With one tile on all four blocks, whichever two the ring picks make a pair.
    setTiles({5, 5, 5, 5});

    EXPECT_FALSE(focus()) << "no ring before the first arrow";
    press(platform::Key::Enter);
    EXPECT_EQ(controller().selectionCount(), 0) << "Enter with no focus taps nothing";
    press(platform::Key::Left);
    ASSERT_TRUE(focus());
    EXPECT_EQ(objectsNamed(scene(), "focus"), 1);
    // From wherever the first arrow put it, to the top left corner, then round the square.
    for (int i = 0; i < 2; ++i) press(platform::Key::Left);
    // In a square of two by two, two presses each way are enough from any start; a press against
    // the edge leaves the ring where it is.
    for (int i = 0; i < 2; ++i) press(platform::Key::Up);
    EXPECT_EQ(focus(), block(topLeft).id());
    // The first step pushes against the top edge and must stay; the rest go clockwise back to the
    // top left, where Space then selects.
    const std::pair<platform::Key, int> steps[] = {{platform::Key::Up, topLeft},        {platform::Key::Right, topRight},
                                                   {platform::Key::Down, bottomRight}, {platform::Key::Left, bottomLeft},
                                                   {platform::Key::Up, topLeft}};
    for (const auto& [key, expected] : steps) {
        press(key);
        EXPECT_EQ(focus(), block(expected).id()) << "to block " << expected;
        EXPECT_EQ(objectsNamed(scene(), "focus"), 1) << "one ring only";
    }

    press(platform::Key::Space);
    EXPECT_EQ(controller().selectionCount(), 1);
    press(platform::Key::Right);
    press(platform::Key::Enter);
    driver.runFor(1.0f);
    EXPECT_EQ(label("blockCountText"), "2") << "the pair was removed";
    EXPECT_FALSE(focus()) << "the ring left with its block";
    press(platform::Key::Down);
    EXPECT_TRUE(focus()) << "the next arrow finds a block left";
}

TEST_F(KeyboardGame, TheLetterKeysTurnHintShuffleAndUndo) {
    open(scene_testing::quad);
    setTiles({5, 5, 6, 6});

    // The side facing is checked one frame after the key, while the turn is still to play out.
    press(platform::Key::T);
    EXPECT_EQ(board().pile.facing, board::Side::Back);
    driver.runFor(1.5f);  // the turn plays out
    press(platform::Key::Tab);
    EXPECT_EQ(board().pile.facing, board::Side::Front);
    driver.runFor(1.5f);

    press(platform::Key::H);
    EXPECT_EQ(objectsNamed(scene(), "hint"), 2);

    tapBlock(0);
    tapBlock(1);
    driver.runFor(1.0f);
    ASSERT_EQ(controller().undoSteps(), 1);
    press(platform::Key::Z);
    EXPECT_EQ(controller().undoSteps(), 1) << "Z alone is no undo";
    // Control is pressed without a frame of its own, so that it and Z arrive in the same one.
    driver.pressKey(platform::Key::Control);
    press(platform::Key::Z);
    EXPECT_EQ(controller().undoSteps(), 0);
    driver.runFor(1.0f);

    const int shuffles = controller().shuffles();
    press(platform::Key::S);
    driver.runFor(3.0f);
    EXPECT_EQ(controller().shuffles(), shuffles - 1);
}

TEST_F(KeyboardGame, TheShuffleButtonIsDimmedWithNoShuffleLeftAndThenOnlyShakes) {
    open(scene_testing::quad);
    platform::GameObject& button = *scene().find("shuffle_button");
    // A copy, since the button's own tint changes once the shuffles run out.
    const glm::vec4 lit = button.mesh->tint;
    // The tint is checked before each tap, so the button must still be lit with one shuffle left.
    // The loop ends only because each tap uses up a shuffle.
    while (controller().shuffles() > 0) {
        EXPECT_EQ(button.mesh->tint, lit);
        tapNamed("shuffle_button");
        driver.runFor(0.5f);
    }
    EXPECT_LT(button.mesh->tint.r, lit.r) << "dimmed at 0";
    // Counted after the loop, so that the taps which did shuffle are left out of the comparison.
    const int clicks = soundPlays("ButtonClickSound");
    press(platform::Key::S);
    EXPECT_NE(button.getComponent<play::blockedTap>(), nullptr) << "it shakes";
    EXPECT_EQ(soundPlays("ButtonClickSound"), clicks) << "silently";
    driver.runFor(1.0f);
    EXPECT_EQ(controller().shuffles(), 0);
}

TEST_F(KeyboardGame, InTheLeaveDialogEscapeIsNoAndTheArrowsPickWhatEnterPresses) {
    open(scene_testing::quad);
    press(platform::Key::Escape);
    ASSERT_TRUE(controller().exitDialogOpen()) << "the Escape that opens it does not also close it";
    press(platform::Key::Escape);
    EXPECT_FALSE(controller().exitDialogOpen());

    press(platform::Key::Escape);
    press(platform::Key::Enter);
    EXPECT_TRUE(controller().exitDialogOpen()) << "Enter presses nothing before an arrow picks";
    // The first arrow picks a button and the second moves on to "No", so Enter closes the dialog
    // and the game scene stays.
    press(platform::Key::Left);
    press(platform::Key::Right);
    press(platform::Key::Enter);
    EXPECT_FALSE(controller().exitDialogOpen()) << "Right picked \"No\"";
    EXPECT_EQ(app.scene().name(), "dualSideGame");

    press(platform::Key::Escape);
    press(platform::Key::Up);
    press(platform::Key::Enter);
    EXPECT_EQ(app.scene().name(), "newGame") << "Up picked \"Yes\", which leaves the game";
}

}  // namespace
