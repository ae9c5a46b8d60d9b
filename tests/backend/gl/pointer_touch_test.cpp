// [gl][input] The mouse as one finger: every press and release reaches the game as a phase, one
// change per frame, with the pointer going down on the press.
#include <gtest/gtest.h>

#include "backend/gl/pointer_touch.h"

namespace {

using platform::TouchPhase;

struct Frame {
    platform::Input input;
    // Applies the queued events as one frame does and returns the touch phase seen, or nothing.
    std::optional<TouchPhase> run(gl::PointerTouch& mouse) {
        input.endFrame();
        mouse.apply(input);
        if (input.touchCount() == 0) return std::nullopt;
        EXPECT_EQ(input.touch(0).fingerId, 0);
        return input.touch(0).phase;
    }
};

TEST(GlPointerTouch, DragBeginsMovesRestsAndEnds) {
    gl::PointerTouch mouse;
    Frame f;
    mouse.move({5, 5});
    EXPECT_EQ(f.run(mouse), std::nullopt);
    EXPECT_EQ(f.input.pointerPosition(), glm::vec2(5, 5));
    EXPECT_FALSE(f.input.pointerPressed());

    mouse.press({10, 20});
    EXPECT_EQ(f.run(mouse), TouchPhase::Began);
    EXPECT_TRUE(f.input.pointerPressed());
    EXPECT_EQ(f.input.touch(0).position, glm::vec2(10, 20));

    mouse.move({15, 20});
    mouse.move({30, 20});
    EXPECT_EQ(f.run(mouse), TouchPhase::Moved);
    EXPECT_EQ(f.input.touch(0).position, glm::vec2(30, 20));
    EXPECT_FALSE(f.input.pointerPressed());
    EXPECT_EQ(f.run(mouse), TouchPhase::Stationary);

    mouse.release({31, 21});
    EXPECT_EQ(f.run(mouse), TouchPhase::Ended);
    EXPECT_EQ(f.input.touch(0).position, glm::vec2(31, 21));
    EXPECT_EQ(f.run(mouse), std::nullopt);
}

TEST(GlPointerTouch, AClickShorterThanAFrameStillBeginsAndEnds) {
    gl::PointerTouch mouse;
    Frame f;
    mouse.press({1, 2});
    mouse.release({1, 2});
    mouse.press({7, 8});
    mouse.release({7, 8});
    EXPECT_EQ(f.run(mouse), TouchPhase::Began);
    EXPECT_EQ(f.run(mouse), TouchPhase::Ended);
    EXPECT_EQ(f.run(mouse), TouchPhase::Began);
    EXPECT_EQ(f.input.touch(0).position, glm::vec2(7, 8));
    EXPECT_EQ(f.run(mouse), TouchPhase::Ended);
    EXPECT_EQ(f.run(mouse), std::nullopt);
}

TEST(GlPointerTouch, IgnoresAReleaseWithoutPress) {
    gl::PointerTouch mouse;
    Frame f;
    mouse.release({3, 3});  // the button went down outside the window
    EXPECT_EQ(f.run(mouse), std::nullopt);
    mouse.press({4, 4});
    EXPECT_EQ(f.run(mouse), TouchPhase::Began);
}

}  // namespace
