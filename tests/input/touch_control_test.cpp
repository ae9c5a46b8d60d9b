// Gestures through the touch stream: taps, the four directions, the threshold, two fingers, the
// touch zone and the tutorial overlay.
#include <gtest/gtest.h>

#include "backend/headless/driver.h"
#include "input/gesture_show.h"
#include "input/touch_control.h"
#include "platform/scene/camera_math.h"
#include "platform/scene/object.h"
#include "support/test_app.h"

namespace {

using input::touchControl;
using platform::Touch;
using platform::TouchPhase;

// The change is added to a fixed start point, so the distance and direction between start and end
// decide the word, not where on the screen the touch lies.
struct GestureCase {
    glm::vec2 change;
    const char* word;
};

// Members are initialised in the order they stand: the app first, then the scene, driver, camera
// and control that refer to it. Moving one above what it uses would read an unset reference.
class TouchControlTest : public ::testing::Test {
protected:
    testing_support::TestApp t;
    platform::Scene& scene = t.app.scene();
    headless::Driver driver{t.app};
    platform::GameObject& camera = scene.create("Main Camera");
    touchControl& touch = camera.addComponent<touchControl>();

    TouchControlTest() {
        camera.camera.emplace();
        camera.local.position = {0.0f, 0.0f, -10.0f};  // looking along +Z at the origin
        driver.frame();
    }

    // The word of the frame in which a touch from `from` to `to` ends.
    std::string gesture(glm::vec2 from, glm::vec2 to) {
        // The frame after the beginning lets the control record where the touch started. No frame
        // follows the end: the ended touch is put into the input by hand, so touchDetected is
        // asked here directly, within the same frame.
        driver.touchBegin(from);
        driver.frame();
        driver.touchEnd(to);
        t.app.input().setTouches({Touch{0, TouchPhase::Ended, to}});
        return touch.touchDetected();
    }

    // A thin box facing the camera, two units wide and high around `at`. Zones at y = 0 and y = 5
    // cover -1 to 1 and 4 to 6, so a ray through one centre cannot meet the other.
    platform::GameObject& zone(const char* name, glm::vec3 at) {
        platform::GameObject& o = scene.create(name);
        o.local.position = at;
        o.collider.emplace();
        o.collider->size = {2.0f, 2.0f, 0.1f};
        return o;
    }
};

TEST_F(TouchControlTest, SwipeVectorsGiveTheDominantDirection) {
    // The length of the change must exceed 100 to count as a swipe: (60, 80) is exactly 100 and a
    // tap, while (-80, 60.5) is about 100.3 and a swipe although neither part reaches 100. Equal
    // parts, as in (150, 150), go to the horizontal direction.
    const GestureCase cases[] = {
        {{150.0f, 150.0f}, "right"}, {{-150.0f, 150.0f}, "left"}, {{10.0f, 200.0f}, "up"},
        {{-10.0f, -200.0f}, "down"}, {{200.0f, -150.0f}, "right"}, {{-200.0f, -150.0f}, "left"},
        {{-100.0f, 150.0f}, "up"}, {{100.0f, 0.0f}, "tap"}, {{60.0f, 80.0f}, "tap"},
        // A part that is exactly zero leaves the other to decide: a mouse dragged along a row turns.
        {{100.5f, 0.0f}, "right"}, {{-300.0f, 0.0f}, "left"}, {{0.0f, 200.0f}, "up"}, {{0.0f, -200.0f}, "down"},
        {{70.71f, 70.72f}, "up"}, {{-80.0f, 60.5f}, "left"},
    };
    const glm::vec2 from{200.0f, 300.0f};
    for (const GestureCase& c : cases) {
        EXPECT_EQ(gesture(from, from + c.change), c.word) << c.change.x << ", " << c.change.y;
    }
}

TEST_F(TouchControlTest, TheSameWordAllFrameAndNothingForTwoFingers) {
    EXPECT_EQ(gesture({0.0f, 0.0f}, {0.0f, 0.0f}), "tap");
    // Asking does not use the gesture up, so several components may ask in one frame and get the
    // same answer.
    EXPECT_EQ(touch.touchDetected(), "tap");
    t.app.input().setTouches({Touch{0, TouchPhase::Ended, {0, 0}}, Touch{1, TouchPhase::Ended, {300, 0}}});
    EXPECT_EQ(touch.touchDetected(), "notDetect");
    t.app.input().setTouches({Touch{0, TouchPhase::Moved, {50, 0}}});
    EXPECT_EQ(touch.touchDetected(), "notDetect");
}

TEST_F(TouchControlTest, ALiftWithoutABeginningInThisSceneIsNoGesture) {
    // A zero vector has no direction here, though a whole touch that ends where it began is a tap.
    EXPECT_EQ(touchControl::calcDirection({0.0f, 0.0f}), "notDetect");
    // The finger came down in the scene before this one, far from where it lifts.
    t.app.input().setTouches({Touch{0, TouchPhase::Ended, {400.0f, 300.0f}}});
    // Measured from a start left at the origin, this lift would be 500 long and read as "right".
    // Without a recorded beginning it must give no gesture; the complete touch after it works as
    // usual.
    EXPECT_EQ(touch.touchDetected(), "notDetect");
    EXPECT_EQ(gesture({400.0f, 300.0f}, {100.0f, 300.0f}), "left");
}

TEST_F(TouchControlTest, TouchZoneFollowsWhereTouchesBegin) {
    zone("TouchZone", {0.0f, 0.0f, 0.0f});
    zone("Other", {0.0f, 5.0f, 0.0f});
    const glm::vec2 centre = t.app.screenSize() * 0.5f;
    // Each touch is begun and ended with a frame of its own, so it is over before the next one
    // begins.
    auto beginAt = [&](glm::vec2 p) {
        driver.touchBegin(p);
        driver.frame();
        driver.touchEnd(p);
        driver.frame();
    };
    beginAt(centre);
    EXPECT_EQ(touch.touchZoneName, "TouchZone");
    beginAt({5.0f, 5.0f});  // the ray hits nothing: the zone is kept
    EXPECT_EQ(touch.touchZoneName, "TouchZone");
    const glm::vec3 other = platform::worldToScreenPoint(camera, {0.0f, 5.0f, 0.0f}, t.app.screenSize());
    beginAt({other.x, other.y});
    // Hitting a collider with another name clears the zone, unlike hitting nothing, which keeps
    // it.
    EXPECT_EQ(touch.touchZoneName, "");
}

TEST_F(TouchControlTest, TutorialHidesOnTapAndSidewaysSwipesOnly) {
    platform::GameObject& overlay = scene.create("Gestures");
    overlay.addComponent<input::GestureShow>();
    driver.frame();
    driver.swipe({200.0f, 200.0f}, {200.0f, 500.0f});
    EXPECT_TRUE(overlay.activeSelf());
    driver.swipe({200.0f, 500.0f}, {200.0f, 100.0f});
    EXPECT_TRUE(overlay.activeSelf());
    driver.swipe({100.0f, 200.0f}, {400.0f, 220.0f});
    EXPECT_FALSE(overlay.activeSelf());

    // The first overlay is hidden by now, so the tap needs a fresh one, with a frame to start it.
    platform::GameObject& second = scene.create("Gestures");
    second.addComponent<input::GestureShow>();
    driver.frame();
    driver.tap({10.0f, 10.0f});
    EXPECT_FALSE(second.activeSelf());
}

TEST_F(TouchControlTest, TutorialFadesOutByItselfAfterItsTime) {
    platform::GameObject& overlay = scene.create("Gestures");
    auto& show = overlay.addComponent<input::GestureShow>();
    show.showSeconds = 2.0f;
    show.fadeSeconds = 1.0f;
    platform::GameObject& label = scene.create("swipeHint");
    label.setParent(&overlay, false);
    label.text.emplace();
    label.text->color.a = 0.8f;
    driver.frame();
    driver.runFor(1.9f);
    EXPECT_TRUE(overlay.activeSelf());
    EXPECT_FLOAT_EQ(label.text->color.a, 0.8f);
    // 1.9 and 0.6 seconds make 2.5, the middle of a fade from 2 to 3. The label fades from its own
    // alpha, so half of 0.8 is 0.4; a fade starting from 1 would give 0.5 and fail.
    driver.runFor(0.6f);  // half way through the fade
    EXPECT_TRUE(overlay.activeSelf());
    EXPECT_NEAR(label.text->color.a, 0.4f, 0.05f);
    driver.runFor(0.6f);
    EXPECT_FALSE(overlay.activeSelf());
}

}  // namespace
