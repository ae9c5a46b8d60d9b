// [gl][input] The mouse as one finger, and a browser's fingers: every press and release reaches
// the game as a phase, one change per frame, with the pointer going down on the first press.
#include <utility>
#include <vector>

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

// The touches of a frame as (fingerId, phase) pairs, in the order the game reads them.
std::vector<std::pair<int, TouchPhase>> touches(gl::PointerTouch& fingers, platform::Input& input) {
    input.endFrame();
    fingers.apply(input);
    std::vector<std::pair<int, TouchPhase>> seen;
    for (int i = 0; i < input.touchCount(); ++i) seen.emplace_back(input.touch(i).fingerId, input.touch(i).phase);
    return seen;
}

using Seen = std::vector<std::pair<int, TouchPhase>>;

TEST(GlPointerTouch, BrowserFingersKeepTheirNumbersAndOnlyALonePressPressesThePointer) {
    gl::PointerTouch fingers;
    platform::Input input;
    fingers.press({10, 10}, 7);
    EXPECT_EQ(touches(fingers, input), (Seen{{0, TouchPhase::Began}}));
    EXPECT_TRUE(input.pointerPressed());

    // A second finger joins while the first moves: the pointer stays with the first.
    fingers.press({50, 50}, 9);
    fingers.move({12, 14}, 7);
    EXPECT_EQ(touches(fingers, input), (Seen{{0, TouchPhase::Moved}, {1, TouchPhase::Began}}));
    EXPECT_FALSE(input.pointerPressed());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(12, 14));
    EXPECT_EQ(input.touch(1).position, glm::vec2(50, 50));

    // The first lifts; a new finger takes the lowest free number, but another is still down.
    fingers.release({12, 14}, 7);
    EXPECT_EQ(touches(fingers, input), (Seen{{0, TouchPhase::Ended}, {1, TouchPhase::Stationary}}));
    fingers.press({80, 80}, 11);
    EXPECT_EQ(touches(fingers, input), (Seen{{1, TouchPhase::Stationary}, {0, TouchPhase::Began}}));
    EXPECT_FALSE(input.pointerPressed());

    // The system takes both away.
    fingers.cancel({50, 50}, 9);
    fingers.cancel({80, 80}, 11);
    EXPECT_EQ(touches(fingers, input), (Seen{{1, TouchPhase::Canceled}, {0, TouchPhase::Canceled}}));
    EXPECT_EQ(touches(fingers, input), Seen{});
    fingers.press({5, 5}, 12);
    EXPECT_EQ(touches(fingers, input), (Seen{{0, TouchPhase::Began}}));
    EXPECT_TRUE(input.pointerPressed());
}

TEST(GlPointerTouch, AnEndedNumberIsNotReusedInTheFrameItEnds) {
    gl::PointerTouch fingers;
    platform::Input input;
    fingers.press({1, 1}, 3);
    touches(fingers, input);
    // A quick second tap with a new identifier while the first one's end is still being reported.
    fingers.release({1, 1}, 3);
    fingers.press({2, 2}, 4);
    EXPECT_EQ(touches(fingers, input), (Seen{{0, TouchPhase::Ended}, {1, TouchPhase::Began}}));
    EXPECT_EQ(touches(fingers, input), (Seen{{1, TouchPhase::Stationary}}));
}

TEST(GlPointerTouch, OnlyAMouseMovedWithItsButtonUpHovers) {
    gl::PointerTouch pointer;
    Frame f;
    const struct {
        const char* what;
        void (*act)(gl::PointerTouch&);
        bool hovering;
    } steps[] = {
        {"a mouse moved in", [](gl::PointerTouch& p) { p.move({5, 5}); }, true},
        {"its button down", [](gl::PointerTouch& p) { p.press({5, 5}); }, false},
        {"dragged", [](gl::PointerTouch& p) { p.move({9, 5}); }, false},
        {"let go, not moved since", [](gl::PointerTouch& p) { p.release({9, 5}); }, false},
        {"moved again", [](gl::PointerTouch& p) { p.move({12, 5}); }, true},
        {"gone out of the window", [](gl::PointerTouch& p) { p.leave(); }, false},
        {"back in", [](gl::PointerTouch& p) { p.move({3, 5}); }, true},
        {"a finger's touch", [](gl::PointerTouch& p) { p.press({40, 40}, 7); }, false},
        {"the finger lifted", [](gl::PointerTouch& p) { p.release({40, 40}, 7); }, false},
    };
    for (const auto& s : steps) {
        s.act(pointer);
        f.run(pointer);
        EXPECT_EQ(f.input.hovering(), s.hovering) << s.what;
    }
}

}  // namespace
