// [gl][mipmaps] What the CPU prepares before an upload: the box filter that makes every smaller
// level, the bytes a chain counts, and a sky's 16-bit colour.
#include <gtest/gtest.h>

#include "backend/gl/mipmaps.h"
#include "backend/gl/owned_memory.h"
#include "backend/gl/texture_cache.h"

namespace {

TEST(GlMipmaps, HalvesByTheMeanOfTheCoveredPixelsEvenAtOddEdges) {
    struct Case {
        int width, height, channels;
        std::vector<std::uint8_t> pixels;
        std::vector<std::uint8_t> expected;
    };
    const Case cases[] = {
        {2, 2, 1, {0, 100, 200, 255}, {139}},                     // (555 + 2) / 4, rounded
        {3, 1, 1, {10, 20, 90}, {15}},                            // one row: the last column falls off
        {1, 3, 1, {40, 80, 200}, {60}},                           // one column stays one wide
        {3, 3, 1, {0, 0, 9, 0, 0, 9, 9, 9, 9}, {0}},              // the odd last row and column are dropped
        {2, 1, 4, {255, 0, 0, 255, 0, 0, 255, 0}, {128, 0, 128, 128}},  // channels kept apart
        {1, 1, 1, {77}, {77}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gl::halveImage(c.pixels.data(), c.width, c.height, c.channels), c.expected)
            << c.width << " x " << c.height << " x " << c.channels;
    }
}

TEST(GlMipmaps, CountsEveryLevelDownToOnePixel) {
    EXPECT_EQ(gl::textureBytes(4, 2, 4, false), 32u);
    EXPECT_EQ(gl::textureBytes(4, 2, 4, true), 32u + 8u + 4u);        // 4 x 2, 2 x 1, 1 x 1
    EXPECT_EQ(gl::textureBytes(1, 5, 1, true), 5u + 2u + 1u);         // 1 x 5, 1 x 2, 1 x 1
    EXPECT_EQ(gl::textureBytes(1024, 256, 1, true), 349527u);          // about 4/3 of the top level
    EXPECT_EQ(gl::textureBytes(0, 16, 4, true), 0u);
}

TEST(GlSkyColour, RoundsEachChannelToTheNearestOfItsSteps) {
    struct Case {
        std::uint8_t r, g, b;
        std::uint16_t packed;
    };
    const Case cases[] = {
        {0, 0, 0, 0x0000},
        {255, 255, 255, 0xFFFF},
        {255, 0, 0, 0xF800},
        {0, 255, 0, 0x07E0},
        {0, 0, 255, 0x001F},
        {4, 2, 4, 0x0000},     // below half a step: down
        {5, 3, 5, 0x0821},     // half a step and more: up, not truncated to black
        {128, 128, 128, 0x8410},
    };
    for (const Case& c : cases) {
        const std::uint8_t rgba[] = {c.r, c.g, c.b, 7};
        EXPECT_EQ(gl::packRgb565(rgba, 1, 1), std::vector<std::uint16_t>{c.packed}) << int(c.r) << " " << int(c.g) << " " << int(c.b);
    }
    const std::uint8_t two[] = {255, 0, 0, 0, 0, 0, 255, 255};
    EXPECT_EQ(gl::packRgb565(two, 2, 1), (std::vector<std::uint16_t>{0xF800, 0x001F}));
}

}  // namespace
