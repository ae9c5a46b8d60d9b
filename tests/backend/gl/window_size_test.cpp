// [gl][window] The desktop window opens at the largest 9:16 portrait size the work area holds.
#include <gtest/gtest.h>

#include "backend/gl/window.h"

namespace {

TEST(WindowSize, LargestPortraitThatFitsTheWorkArea) {
    const glm::ivec2 fallback(540, 960);
    struct Case {
        glm::ivec2 area, expected;
    };
    const Case cases[] = {
        {{1366, 728}, {405, 720}},     // a laptop under its task bar: the height decides
        {{1920, 1040}, {585, 1040}},
        {{400, 2000}, {396, 704}},     // a narrow column: the width decides
        {{1080, 1920}, {1080, 1920}},  // an upright screen is filled exactly
        {{8, 1000}, fallback},         // too small for one 9 x 16 unit
        {{0, 0}, fallback},            // no work area reported
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gl::portraitFit(c.area, fallback), c.expected) << c.area.x << " x " << c.area.y;
    }
}

}  // namespace
