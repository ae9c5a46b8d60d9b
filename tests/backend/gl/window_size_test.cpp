// [gl][window] The desktop window first opens at most of the work area, and reopens where and as
// large as the last run left it, through the preferences.
#include <gtest/gtest.h>

#include "backend/gl/window_place.h"
#include "platform/prefs.h"

namespace {

TEST(WindowSize, FirstOpensAtFourFifthsOfTheWorkArea) {
    const glm::ivec2 fallback(960, 540);
    struct Case {
        glm::ivec2 area, expected;
    };
    const Case cases[] = {
        {{1366, 728}, {1092, 582}},  // a laptop under its task bar: landscape like its screen
        {{1920, 1040}, {1536, 832}},
        {{1080, 1920}, {864, 1536}},  // an upright monitor gets an upright window
        {{0, 0}, fallback},           // no work area reported
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gl::firstWindowSize(c.area, fallback), c.expected) << c.area.x << " x " << c.area.y;
    }
}

TEST(WindowSize, ThePlaceKeptIsThePlaceReopened) {
    platform::PreferenceStore prefs;
    EXPECT_FALSE(gl::rememberedPlace(prefs)) << "a first run has no place";
    const gl::WindowPlace left{{120, -40}, {1200, 700}, true};
    gl::rememberPlace(prefs, left);
    EXPECT_EQ(gl::rememberedPlace(prefs), left);
    gl::rememberPlace(prefs, {{0, 0}, {800, 450}, false});
    EXPECT_EQ(gl::rememberedPlace(prefs), (gl::WindowPlace{{0, 0}, {800, 450}, false}));
    // A size no window can usefully have (a hand-edited file) opens at the first size instead.
    prefs.setInt("WindowWidth", 3);
    EXPECT_FALSE(gl::rememberedPlace(prefs));
}

}  // namespace
