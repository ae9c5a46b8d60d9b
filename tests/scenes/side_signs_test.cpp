// What the board tells about the two sides of a double-sided pile: the free mark says whether a
// block is taken from the side the player sees, a tap on a block free only from the other side
// says the pile must be turned, the hint shows where a turn is needed, and the side shown is
// always on screen beside the counters.
#include <glm/gtc/quaternion.hpp>

#include "game_fixture.h"
#include "platform/scene/camera_math.h"
#include "play/blocked_tap.h"
#include "play/turn_prompt.h"

namespace {

using scene_testing::GameScene;

// One row of three over one block at its left, layers not offset: the top block is free from the
// front only, the bottom row's left block from the back only, its right block from both sides and
// its middle one from neither.
const char* sides = "Sides\n2\n1\n3\n4\n111\n1\n3\n4\n100\n";
// A row of two under a row of two offset by half a block: each bottom block is covered from the
// front, and the left one still shows half of itself beside the top row.
const char* offset = "Offset\n2\n1\n2\n4\n11\n1\n2\n3\n11\n";

struct SideScene : GameScene {
    // The block standing at column x of layer y (row 0).
    platform::GameObject& blockAt(int x, int y) {
        for (int n = 0; n < board().pile.dealtCount(); ++n) {
            const board::Cell c = board().pile.cellOf(n);
            if (c.x == x && c.y == y) return block(n);
        }
        ADD_FAILURE() << "no block at " << x << ", " << y;
        return block(0);
    }
    int numberAt(int x, int y) { return board::parseBlockName(blockAt(x, y).name)->number; }
    // The look the block's free mark shows: "free", "far" (free only from the other side) or none.
    std::string markShown(platform::GameObject& block) {
        const platform::GameObject* mark = block.findChild("mark");
        if (!mark) return "none";
        for (const char* look : {"free", "far"}) {
            if (const platform::GameObject* o = mark->findChild(look); o && o->activeSelf()) return look;
        }
        return "hidden";
    }
    void swipe() {
        const glm::vec2 centre = app.screenSize() * 0.5f;
        driver.swipe(centre - glm::vec2(200.0f, 10.0f), centre + glm::vec2(200.0f, 10.0f));
        driver.runFor(1.0f);  // the turn is over
    }
    bool shownNamed(const char* name) {
        const platform::GameObject* o = scene().find(name);
        return o != nullptr;
    }
    play::turnPrompt& prompt() { return *scene().findComponent<play::turnPrompt>(); }
};

TEST_F(SideScene, TheMarkSaysWhetherATapOnTheSideShownTakesTheBlock) {
    open(sides);
    const struct {
        int x, y;
        const char* what;
        const char* fromFront;  // the mark seen with the front facing the player
        const char* fromBack;   // and once the pile is turned over
    } cases[] = {
        {0, 1, "free from the front only", "free", "far"},
        {0, 0, "free from the back only", "far", "free"},
        {2, 0, "free from both sides", "free", "free"},
        {1, 0, "not free", "none", "none"},
    };
    for (const auto& c : cases) EXPECT_EQ(markShown(blockAt(c.x, c.y)), c.fromFront) << c.what;
    swipe();
    ASSERT_EQ(board().currentSide(), "back");
    for (const auto& c : cases) EXPECT_EQ(markShown(blockAt(c.x, c.y)), c.fromBack) << c.what;
    // The count is the same whichever side is seen.
    EXPECT_EQ(board().availableBlocksCount, 3);
}

TEST_F(SideScene, AMarkGainsTheStrongRimWhenARemovalFreesItsBlockOnTheSideInSight) {
    open(sides);
    setTiles({1, 2, 3, 3});  // the top block and the bottom row's right block make the pair
    EXPECT_EQ(markShown(blockAt(0, 0)), "far");
    tap(blockAt(0, 1));
    tap(blockAt(2, 0));
    driver.frame();
    EXPECT_EQ(markShown(blockAt(0, 0)), "free") << "nothing covers it from the front any more";
}

TEST_F(SideScene, ATapOnABlockFreeOnlyFromTheOtherSideSaysToTurnThePile) {
    open(offset);
    platform::GameObject& far = blockAt(0, 0);
    ASSERT_TRUE(board().checkRemoveFromBack(0, 0, 0));
    ASSERT_FALSE(board().checkRemoveFromFront(0, 0, 0));
    // Its half that shows beside the top row.
    const glm::vec3 shownHalf = glm::vec3(far.worldMatrix() * glm::vec4(-0.22f, 0.0f, 0.0f, 1.0f));
    const glm::vec2 point(platform::worldToScreenPoint(*scene().firstCamera(), shownHalf, app.screenSize()));
    const int selectSounds = soundPlays("BlockSelectSound");
    driver.tap(point);
    EXPECT_NE(far.getComponent<play::blockedTap>(), nullptr) << "the block shakes as any refused tap";
    EXPECT_EQ(controller().selectionCount(), 0);
    EXPECT_EQ(soundPlays("BlockSelectSound"), selectSounds);
    EXPECT_TRUE(prompt().shown());
    EXPECT_TRUE(shownNamed("turnPromptText"));
    EXPECT_FALSE(scene().find("turnPromptText")->text->text.empty());
    // It goes when the pile turns, and the block is then taken with a tap.
    swipe();
    EXPECT_FALSE(prompt().shown());
    EXPECT_FALSE(shownNamed("turnPromptText"));
    tap(far);
    EXPECT_EQ(controller().selectionCount(), 1);
    EXPECT_EQ(controller().selectedBlockNumber(), numberAt(0, 0));
}

TEST_F(SideScene, ARefusedTapOnABlockFreeFromNoSideSaysNothingOfTurningAndTheNoteTimesOut) {
    open(sides);
    tap(blockAt(1, 0));  // held by both neighbours
    EXPECT_NE(blockAt(1, 0).getComponent<play::blockedTap>(), nullptr);
    EXPECT_FALSE(prompt().shown());
    prompt().show();
    driver.runFor(prompt().showSeconds + 0.1f);
    EXPECT_FALSE(prompt().shown());
}

TEST_F(SideScene, TheHintSignsTheBlocksThatCannotBeTakenWithoutATurnFromTheSideShown) {
    const struct {
        const char* what;
        std::array<int, 4> tiles;  // by block number: bottom row left, middle, right; top
        int first[2], second[2];   // the pair's blocks (x, y)
        bool fromFront[2];         // the signs on the first and the second, the front facing
        bool fromBack[2];          // and once the pile is turned over
    } cases[] = {
        // The top block, free from the front, and its twin hidden under it, free from the back:
        // from either side one of them needs a turn and hides behind the other, which says it too.
        {"front only with back only", {7, 1, 2, 7}, {0, 1}, {0, 0}, {true, true}, {true, true}},
        // Its twin free from both sides: from the front nothing is needed; from the back the top
        // block needs a turn, hidden behind its twin.
        {"front only with both", {1, 2, 7, 7}, {0, 1}, {2, 0}, {false, false}, {true, true}},
    };
    for (const auto& c : cases) {
        open(sides);
        setTiles({c.tiles[0], c.tiles[1], c.tiles[2], c.tiles[3]});
        tapNamed("help_button");
        ASSERT_EQ(board().currentSide(), "front") << c.what << ": a block of the pair is free on the front";
        const auto expectSigns = [&](const bool (&signs)[2], const char* side) {
            int slot = 0;
            for (const int* at : {c.first, c.second}) {
                const platform::GameObject* hint = blockAt(at[0], at[1]).findChild("hint");
                ASSERT_NE(hint, nullptr) << c.what;
                EXPECT_EQ(hint->findChild("turn")->activeSelf(), signs[slot++]) << c.what << " from the " << side << " at " << at[0] << ", " << at[1];
            }
        };
        expectSigns(c.fromFront, "front");
        swipe();  // a swipe is no tap: the highlight stays, and its signs follow the side shown
        expectSigns(c.fromBack, "back");
    }
}

TEST_F(SideScene, TheSideShownFollowsSwipesAndHintTurnsAndTellsOfASelectionOutOfSight) {
    open(scene_testing::twoByTwo);
    const platform::GameObject& icon = *scene().find("sideIcon");
    const glm::quat upright = icon.local.rotation;
    const auto expectSide = [&](const char* side) {
        const bool back = std::string(side) == "back";
        EXPECT_EQ(board().currentSide(), side);
        EXPECT_EQ(shownNamed("sideFront"), !back);
        EXPECT_EQ(shownNamed("sideBack"), back);
        const float turned = glm::degrees(glm::angle(glm::inverse(upright) * icon.local.rotation));
        EXPECT_NEAR(turned, back ? 180.0f : 0.0f, 0.01f);
    };
    expectSide("front");
    EXPECT_FALSE(scene().find("sideFront")->text->text.empty());

    // A block selected on the front is out of reach from the back: the icon says so.
    setTiles({5, 6, 5, 7});
    tapBlock(2);
    ASSERT_EQ(controller().selectionCount(), 1);
    EXPECT_FALSE(shownNamed("sideSelected"));
    swipe();
    expectSide("back");
    EXPECT_TRUE(shownNamed("sideSelected"));
    swipe();
    expectSide("front");
    EXPECT_FALSE(shownNamed("sideSelected"));

    // The hint's own turn.
    setTiles({7, 7, 5, 6});  // the only pair lies at the back
    tapNamed("help_button");
    driver.frame();
    expectSide("back");
}

TEST_F(SideScene, ASingleSidedGameShowsNoSide) {
    open(scene_testing::quad, true);
    EXPECT_FALSE(shownNamed("sideShown"));
}

}  // namespace
