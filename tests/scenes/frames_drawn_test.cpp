// [Game][Frames] what the game scene draws: a still board about one frame a second (its clock),
// every move of the player until its animation ends, and then nothing more.
#include <functional>

#include "game_fixture.h"

namespace {

using scene_testing::GameScene;

struct FramesDrawn : GameScene {
    // Frames drawn while `seconds` of the scene pass.
    int drawnIn(float seconds) {
        const int before = driver.framesDrawn();
        driver.runFor(seconds);
        return driver.framesDrawn() - before;
    }
    // Opens a board of four free blocks with a pair among them and lets its opening settle.
    void openStill() {
        open(scene_testing::quad);
        setTiles({5, 6, 5, 7});
        driver.runFor(3.0f);
    }
};

TEST_F(FramesDrawn, AStillBoardDrawsItsClockOnceASecond) {
    openStill();
    const int drawn = drawnIn(10.0f);
    EXPECT_GE(drawn, 9) << "the clock must still change every second";
    EXPECT_LE(drawn, 11);
}

TEST_F(FramesDrawn, EveryMoveDrawsUntilItsAnimationEndsAndThenStops) {
    const glm::vec2 centre = app.screenSize() * 0.5f;
    const struct {
        const char* what;
        int atLeast;  // frames its animation must draw
        std::function<void(FramesDrawn&)> act;
    } moves[] = {
        {"a tap that selects", 2, [](FramesDrawn& f) { f.tapBlock(0); }},
        {"a pair taken", 10, [](FramesDrawn& f) { f.tapBlock(0), f.tapBlock(2); }},
        {"a tap on a blocked block: it shakes", 20, [](FramesDrawn& f) {
             f.open(scene_testing::twoByTwo);  // the bottom pair is covered from the front
             f.tapBlock(2);
         }},
        {"a swipe", 20, [centre](FramesDrawn& f) {
             f.driver.swipe(centre - glm::vec2(200.0f, 10.0f), centre + glm::vec2(200.0f, 10.0f));
         }},
        {"a hint", 30, [](FramesDrawn& f) { f.tapNamed("help_button"); }},
        // These two show at once, with no animation: the change, the clock, the end.
        {"a shuffle", 3, [](FramesDrawn& f) { f.tapNamed("shuffle_button"); }},
        {"a dialog", 3, [](FramesDrawn& f) { f.driver.pressKey(platform::Key::Escape); }},
        {"a resize", 2, [](FramesDrawn& f) { f.app.setScreenSize({720.0f, 1280.0f}); }},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.what);
        openStill();
        const int before = driver.framesDrawn();
        m.act(*this);
        driver.runFor(2.0f);
        const int drawn = driver.framesDrawn() - before;
        EXPECT_GE(drawn, m.atLeast) << "its animation is drawn";
        // Whatever it started has ended within three seconds: the board is still again.
        driver.runFor(3.0f);
        EXPECT_LE(drawnIn(3.0f), 4) << "drawing stops once it has ended";
    }
}

}  // namespace
