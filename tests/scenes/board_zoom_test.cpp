// [play][zoom] Two fingers zoom and pan the board between the whole pile and 2.5x, the wheel zooms
// about the pointer, a turn of the pile or a new game zooms out again, and a tap hits the block
// shown under the finger at any zoom; the counters' backs are opaque while zoomed.
#include "game_fixture.h"
#include "platform/physics/screen_pick.h"
#include "play/board_zoom.h"
#include "play/counter_backs.h"

namespace {

using play::BoardZoom;
using play::ScreenRect;
using scene_testing::GameScene;
using scene_testing::wide;

struct Zoom : GameScene {
    // The wide board with every block a tile of its own, so that each tap moves the selection.
    void openWide() {
        open(wide);
        setTiles({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32});
    }
    float scale() { return controller().zoom().scale(scene()); }
    glm::vec2 centre() { return controller().zoom().center(scene()); }
    glm::vec2 middle() { return app.screenSize() * 0.5f; }
    // Two fingers `gap` pixels apart about `at` spread by `factor` while their midpoint drifts.
    void pinch(glm::vec2 at, float factor, glm::vec2 drift = glm::vec2(0.0f), float gap = 100.0f) {
        const glm::vec2 half(gap * 0.5f, 0.0f);
        driver.pinch({at - half, at + half}, {at + drift - half * factor, at + drift + half * factor});
    }
    ScreenRect pile() {
        return BoardZoom::pileBounds(scene(), scene().firstCamera()->id(), scene().find("LevelContainer")->id());
    }
    bool pileTurning() { return scene().find("LevelContainer")->clips->isPlaying(); }
};

TEST_F(Zoom, APinchZoomsBetweenTheWholePileAndTwoAndAHalfTimes) {
    openWide();
    EXPECT_EQ(scale(), 1.0f);
    pinch(middle(), 2.0f);
    EXPECT_NEAR(scale(), 2.0f, 1e-4f);
    pinch(middle(), 3.0f);
    EXPECT_EQ(scale(), BoardZoom::maxScale);
    pinch(middle(), 0.1f, glm::vec2(150.0f, 90.0f), 400.0f);
    EXPECT_EQ(scale(), 1.0f);
    EXPECT_EQ(centre(), glm::vec2(0.0f)) << "the whole pile shows as framed";
    EXPECT_EQ(controller().selectionCount(), 0);
    EXPECT_EQ(board().currentSide(), "front");
}

TEST_F(Zoom, ADragOfTwoFingersPansTheViewNoFartherThanThePilesEdges) {
    openWide();
    const ScreenRect bounds = pile();
    // Dragged far each way, the pile's edge stops at the screen's edge: no sky beyond it shows.
    const struct {
        glm::vec2 drift;
        glm::vec2 edge;      // the pile's edge that reaches the screen's
        glm::vec2 expected;  // where it shows, in device coordinates
    } drags[] = {
        {{3000.0f, 3000.0f}, bounds.low, {-1.0f, -1.0f}},
        {{-3000.0f, -3000.0f}, bounds.high, {1.0f, 1.0f}},
    };
    for (const auto& d : drags) {
        pinch(middle(), 1e3f);  // the fingers open to the largest zoom
        ASSERT_EQ(scale(), BoardZoom::maxScale);
        pinch(middle(), 1.0f, d.drift);
        const glm::vec2 shown = (d.edge - centre()) * scale();
        EXPECT_NEAR(shown.x, d.expected.x, 1e-4f) << d.drift.x;
        EXPECT_NEAR(shown.y, d.expected.y, 1e-4f) << d.drift.y;
    }
}

TEST(BoardZoomCentre, KeepsTheViewOnThePileAndTheWholePileAtOneTimes) {
    const ScreenRect pile{{-0.8f, -0.2f}, {0.8f, 0.3f}};  // wide and low, like a board on a phone
    const struct {
        float scale;
        glm::vec2 asked;
        glm::vec2 kept;
    } cases[] = {
        {1.0f, {0.3f, 0.3f}, {0.0f, 0.0f}},      // 1x shows the screen as framed
        {2.0f, {0.9f, 0.9f}, {0.3f, 0.3f}},      // the view stops at the pile's right; the low pile stays in view
        {2.0f, {-0.9f, -0.9f}, {-0.3f, -0.2f}},
        {2.0f, {0.1f, 0.05f}, {0.1f, 0.05f}},    // inside: as asked
    };
    for (const auto& c : cases) {
        const glm::vec2 kept = BoardZoom::clampCenter(c.asked, c.scale, pile);
        EXPECT_NEAR(kept.x, c.kept.x, 1e-5f) << c.scale << " " << c.asked.x;
        EXPECT_NEAR(kept.y, c.kept.y, 1e-5f) << c.scale << " " << c.asked.y;
    }
}

TEST_F(Zoom, TheWheelZoomsAboutThePointer) {
    openWide();
    const glm::vec2 pointer = screenPoint(block(10));
    driver.turnWheel(pointer, 2.0f);
    driver.frame();
    EXPECT_NEAR(scale(), BoardZoom::wheelStep * BoardZoom::wheelStep, 1e-4f);
    EXPECT_NEAR(glm::distance(screenPoint(block(10)), pointer), 0.0f, 0.05f) << "the block under the pointer stays there";
    driver.turnWheel(pointer, 20.0f);
    driver.frame();
    EXPECT_EQ(scale(), BoardZoom::maxScale);
    driver.turnWheel(pointer, -20.0f);
    driver.frame();
    EXPECT_EQ(scale(), 1.0f);
    EXPECT_EQ(centre(), glm::vec2(0.0f));
}

TEST_F(Zoom, TapsHitTheBlockShownUnderTheFingerAtAnyZoom) {
    openWide();
    // Zoomed about the middle, then toward two corners of the pile.
    const std::pair<float, glm::vec2> zooms[] = {{1.6f, glm::vec2(0.0f)}, {1e3f, glm::vec2(-400.0f, 300.0f)}, {1e3f, glm::vec2(400.0f, -300.0f)}};
    for (const auto& [factor, drift] : zooms) {
        pinch(middle(), factor, drift);
        ASSERT_GT(scale(), 1.5f);
        int tapped = 0;
        for (int n = 0; n < 32; ++n) {
            const glm::vec2 at = screenPoint(block(n));
            // Clear of the counters above the board and the buttons below it.
            if (at.x < 20.0f || at.x > app.screenSize().x - 20.0f || at.y < app.screenSize().y * 0.25f || at.y > app.screenSize().y * 0.75f) continue;
            tapBlock(n);
            EXPECT_EQ(controller().selectedBlockNumber(), n) << "at " << scale() << "x";
            ++tapped;
        }
        EXPECT_GE(tapped, 3);  // a corner zoomed 2.5x on the framed pile shows some three blocks in the band
        EXPECT_EQ(board().currentSide(), "front");
    }
    // A button stays over the board: pressed where the zoomed blocks lie beneath it, it still acts.
    tapNamed("shuffle_button");
    driver.runFor(1.0f);
    EXPECT_EQ(controller().shuffles(), 2);
}

TEST_F(Zoom, TheFingersOfAPinchLiftedOneByOneAreNoTapOrSwipe) {
    // The second finger lifts where the first came down (a tap), or far from it (a swipe).
    for (const glm::vec2 lift : {glm::vec2(0.0f), glm::vec2(300.0f, 0.0f)}) {
        openWide();
        const glm::vec2 first = screenPoint(block(12));
        const glm::vec2 second = first + glm::vec2(0.0f, 150.0f);
        driver.setTouches({{0, platform::TouchPhase::Began, first}});
        driver.frame();
        driver.setTouches({{0, platform::TouchPhase::Stationary, first}, {1, platform::TouchPhase::Began, second}});
        driver.frame();
        driver.setTouches({{0, platform::TouchPhase::Ended, first}, {1, platform::TouchPhase::Moved, second}});
        driver.frame();
        driver.setTouches({{1, platform::TouchPhase::Moved, first + lift}});
        driver.frame();
        driver.setTouches({{1, platform::TouchPhase::Ended, first + lift}});
        driver.frames(2);
        EXPECT_EQ(controller().selectionCount(), 0) << lift.x;
        EXPECT_FALSE(pileTurning()) << lift.x;
        // The next lone tap is the board's again.
        tapBlock(12);
        EXPECT_EQ(controller().selectionCount(), 1) << lift.x;
    }
}

TEST_F(Zoom, EveryTurnOfThePileAndANewGameZoomOut) {
    openWide();
    pinch(middle(), 2.0f, glm::vec2(80.0f, 0.0f));
    ASSERT_GT(scale(), 1.5f);
    driver.swipe(middle() - glm::vec2(200.0f, 0.0f), middle() + glm::vec2(200.0f, 0.0f));
    EXPECT_TRUE(pileTurning()) << "one finger still turns the pile";
    EXPECT_EQ(scale(), 1.0f);
    EXPECT_EQ(centre(), glm::vec2(0.0f));
    driver.runFor(1.0f);

    // The hint turns the pile to show a pair at the back.
    open(scene_testing::twoByTwo);
    setTiles({7, 7, 5, 6});
    driver.turnWheel(middle(), 3.0f);
    driver.frame();
    ASSERT_GT(scale(), 1.5f);
    tapNamed("help_button");
    EXPECT_TRUE(pileTurning());
    EXPECT_EQ(scale(), 1.0f);
    driver.runFor(1.0f);

    pinch(middle(), 2.0f);
    ASSERT_GT(scale(), 1.5f);
    ASSERT_TRUE(app.startScene("dualSideGame"));
    driver.frame();
    EXPECT_EQ(scale(), 1.0f);
}

TEST_F(Zoom, FingersDoNotZoomWhileADialogIsUp) {
    openWide();
    driver.pressKey(platform::Key::Escape);
    driver.frames(2);
    ASSERT_TRUE(controller().exitDialogOpen());
    pinch({middle().x, app.screenSize().y * 0.2f}, 2.0f);  // on the blocker, below the dialog's buttons
    ASSERT_EQ(scene().name(), "dualSideGame");
    EXPECT_EQ(scale(), 1.0f);
}

TEST_F(Zoom, TheCountersBacksAreOpaqueWhileTheBoardIsZoomedAndAsLaidOutOtherwise) {
    openWide();
    const platform::MeshRenderer& back = *scene().find("blockCountTextBack")->mesh;
    const platform::MeshRenderer laidOut = back;
    ASSERT_LT(laidOut.tint.a, 1.0f);
    pinch(middle(), 2.0f);
    driver.frame();
    EXPECT_EQ(back.sprite, play::CounterBacks::opaqueSprite);
    EXPECT_EQ(back.tint, glm::vec4(glm::vec3(laidOut.tint), 1.0f));
    EXPECT_EQ(scene().find("sideShownBack")->mesh->sprite, play::CounterBacks::opaqueSprite) << "the side shown, too";
    pinch(middle(), 0.1f);
    driver.frame();
    EXPECT_EQ(back.sprite, laidOut.sprite);
    EXPECT_EQ(back.tint, laidOut.tint);
}

}  // namespace
