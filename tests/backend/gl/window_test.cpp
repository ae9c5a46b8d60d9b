// [gl][window] The real thing under Xvfb: the desktop loop renders the test scene, saves the
// screenshot, and the picture shows each block where the camera projects it, the right way up on
// both faces, the frame's sprite, the label, the sky, and nothing of the hidden block.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "backend/gl/desktop_loop.h"
#include "backend/gl/image.h"
#include "backend/gl/mesh_shapes.h"
#include "backend/gl/renderer.h"
#include "backend/gl/window.h"
#include "fixture.h"
#include "platform/files.h"
#include "platform/scene/camera_math.h"
#include "platform/scene/scene.h"

namespace {

struct Rgb {
    int r, g, b;
};

class GlWindow : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no display (run under xvfb-run)";
        app.log().capture();
        ASSERT_TRUE(app.startScene("glTest"));
        shot = (std::filesystem::temp_directory_path() / ("pyramids-gl-window-test-" + std::to_string(getpid()) + ".png"))
                   .string();
        std::filesystem::remove(shot);
        ASSERT_EQ(gl::runDesktop(app, {false, 3, shot, false}), 0);
        auto bytes = platform::readFileBytes(shot, platform::readCap::asset);
        ASSERT_TRUE(bytes) << "no screenshot at " << shot;
        auto decoded = gl::decodeImage(*bytes);
        ASSERT_TRUE(decoded);
        picture = *decoded;
        camera = app.scene().firstCamera();
        ASSERT_NE(camera, nullptr);
    }

    // The pixel of the screenshot where a world point is projected (picture rows are bottom first,
    // like screen points).
    Rgb at(glm::vec3 world) const {
        const glm::vec3 p = platform::worldToScreenPoint(*camera, world, app.screenSize());
        const int x = static_cast<int>(p.x);
        const int y = static_cast<int>(p.y);
        EXPECT_TRUE(x >= 0 && y >= 0 && x < picture.width && y < picture.height) << x << "," << y;
        const std::size_t i = (static_cast<std::size_t>(y) * picture.width + x) * 4;
        return {picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2]};
    }

    // The colour of the middle of tile N's picture in the fixture atlas (8 x 5 cells).
    Rgb tileColour(int tile) const {
        auto bytes =
            platform::readFileBytes(gltest::fixtureAssets() + "/textures/tiles.png", platform::readCap::asset);
        const gl::Image atlas = *gl::decodeImage(*bytes);
        const int cw = atlas.width / 8;
        const int ch = atlas.height / 5;
        const int x = ((tile - 1) % 8) * cw + cw / 2;
        const int yFromTop = ((tile - 1) / 8) * ch + ch * 2 / 3;
        const std::size_t i = (static_cast<std::size_t>(atlas.height - 1 - yFromTop) * atlas.width + x) * 4;
        return {atlas.rgba[i], atlas.rgba[i + 1], atlas.rgba[i + 2]};
    }

    // Near in hue: the directions of the two colours agree (lighting only scales them).
    static bool sameHue(Rgb a, Rgb b) {
        const glm::vec3 u = glm::normalize(glm::vec3(a.r, a.g, a.b) + 1.0f);
        const glm::vec3 v = glm::normalize(glm::vec3(b.r, b.g, b.b) + 1.0f);
        return glm::dot(u, v) > 0.97f;
    }
    static bool whiteish(Rgb c) { return c.r > 150 && c.g > 150 && c.b > 150 && std::abs(c.r - c.b) < 60; }

    platform::App app{gltest::fixtureConfig()};
    std::string shot;
    gl::Image picture;
    const platform::GameObject* camera = nullptr;
};

TEST_F(GlWindow, ScreenshotIsTheWindowsSizeAndNotBlank) {
    // The window first opens at four fifths of the 1280 x 1024 screen the test runs on.
    EXPECT_EQ(picture.width, 1024);
    EXPECT_EQ(picture.height, 819);
    EXPECT_EQ(app.screenSize(), glm::vec2(1024, 819));
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i < picture.rgba.size(); i += 4 * 97) {
        colours.insert(picture.rgba[i] | picture.rgba[i + 1] << 8 | picture.rgba[i + 2] << 16);
    }
    EXPECT_GT(colours.size(), 50u);
}

TEST_F(GlWindow, BlocksShowTheirTilesWhereTheCameraProjectsThem) {
    const float top = gl::blockSize.y * 0.5f;
    const float depth = gl::blockSize.z;
    // Corners and middle of the pile, and the block turned over to show its back face.
    for (const char* name : {"block_0_0", "block_0_11", "block_11_0", "block_11_11", "block_6_5", "block_3_8"}) {
        SCOPED_TRACE(name);
        const platform::GameObject* block = app.scene().find(name);
        ASSERT_NE(block, nullptr);
        const glm::vec3 centre = block->position() + glm::vec3(0.0f, top, 0.0f);
        // The picture's lower part shows the tile's colour, its upper part (toward +Z, the top of
        // the screen) the white band: the face reads upright, the turned one too.
        const Rgb colour = at(centre - glm::vec3(0.0f, 0.0f, depth * 0.2f));
        EXPECT_TRUE(sameHue(colour, tileColour(block->mesh->tile)))
            << colour.r << "," << colour.g << "," << colour.b << " for tile " << block->mesh->tile;
        const Rgb band = at(centre + glm::vec3(0.0f, 0.0f, depth * 0.38f));
        EXPECT_TRUE(whiteish(band)) << band.r << "," << band.g << "," << band.b;
    }
}

TEST_F(GlWindow, FrameSpriteLabelAndSkyAreDrawnAndHiddenThingsAreNot) {
    // The frame's yellow rim shows just outside its block's edge.
    const platform::GameObject* select = app.scene().find("select");
    const Rgb rim = at(select->position() + glm::vec3(gl::blockSize.x * 0.5f + gl::frameMargin * 0.5f, 0.16f, 0.0f));
    EXPECT_TRUE(rim.r > 150 && rim.g > 120 && rim.b < 80) << rim.r << "," << rim.g << "," << rim.b;

    // The sky (blue) fills what no block covers; the hidden block would sit there.
    const platform::GameObject* hidden = app.scene().get(app.scene().find("pile")->id());
    ASSERT_NE(hidden, nullptr);
    const Rgb sky = at({0.0f, 0.0f, 6.6f});
    EXPECT_TRUE(sky.b > 100 && sky.r < 80 && sky.g < 100) << sky.r << "," << sky.g << "," << sky.b;

    // The yellow label on its dark panel.
    const platform::GameObject* title = app.scene().find("title");
    const glm::vec3 p = platform::worldToScreenPoint(*camera, title->position(), app.screenSize());
    int yellow = 0;
    for (int y = static_cast<int>(p.y) - 20; y < static_cast<int>(p.y) + 20; ++y) {
        for (int x = static_cast<int>(p.x) - 200; x < static_cast<int>(p.x) + 200; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * picture.width + x) * 4;
            if (picture.rgba[i] > 200 && picture.rgba[i + 1] > 200 && picture.rgba[i + 2] < 80) ++yellow;
        }
    }
    EXPECT_GT(yellow, 300);
}

// A new scene keeps only the textures its first frame draws (here none: a bare camera), and a
// scene that needs them again gets them back.
TEST(GlRenderer, LetsGoOfTexturesTheNewSceneDoesNotDraw) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display (run under xvfb-run)";
    platform::App app(gltest::fixtureConfig());
    app.log().capture();
    ASSERT_TRUE(app.startScene("glTest"));
    std::string error;
    std::unique_ptr<gl::Window> window = gl::Window::open({{64, 64}, false, "test", std::nullopt}, error);
    ASSERT_TRUE(window) << error;
    gl::Renderer renderer(app.resources(), app.log());
    ASSERT_TRUE(renderer.init());

    renderer.draw(app.scene(), {64, 64});
    const std::size_t full = renderer.ownedMemory().textures;
    EXPECT_GT(full, 0u);
    platform::Scene bare(app, "bare");
    bare.create("camera").camera = platform::Camera{};
    renderer.draw(bare, {64, 64});
    EXPECT_EQ(renderer.ownedMemory().textures, 0u);
    renderer.draw(app.scene(), {64, 64});
    EXPECT_EQ(renderer.ownedMemory().textures, full);
}

}  // namespace

namespace {

TEST(GlWindowPlace, ReopensWhereAndAsLargeAsItWasKeptAndF11sFullScreenGoesBack) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display (run under xvfb-run)";
    const gl::WindowPlace kept{{40, 30}, {700, 400}, false};
    std::string error;
    std::unique_ptr<gl::Window> window = gl::Window::open({{64, 64}, false, "test", kept}, error);
    ASSERT_TRUE(window) << error;
    EXPECT_EQ(window->place().size, kept.size);
    window->toggleFullscreen();
    EXPECT_TRUE(window->place().fullscreen);
    EXPECT_EQ(window->place().size, kept.size) << "full screen keeps the size to go back to";
    window->toggleFullscreen();
    EXPECT_FALSE(window->place().fullscreen);
    EXPECT_EQ(window->place().size, kept.size);
}

}  // namespace
