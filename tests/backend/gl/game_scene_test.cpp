// [gl][game] The game scene of a packaged level under Xvfb: the board of d12 (144 tiles) is drawn
// where the camera projects its blocks. The board alone is drawn, then the same without its
// blocks: every block's place on screen changes, and nothing changes outside the screen boxes of
// the blocks' corners. On both skins the pile's outline stands out from the sky behind it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>

#include <unistd.h>

#include <gtest/gtest.h>

#include "backend/gl/desktop_loop.h"
#include "backend/gl/gl_api.h"
#include "backend/gl/image.h"
#include "backend/gl/mesh_shapes.h"
#include "backend/gl/renderer.h"
#include "backend/gl/screenshot.h"
#include "backend/gl/window.h"
#include "catalogue/current_state.h"
#include "launch/session.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/physics/screen_pick.h"
#include "platform/scene/camera_math.h"
#include "platform/scene/view_zoom.h"
#include "platform/scene/scene.h"

namespace {

gl::Image screenshot(platform::App& app, int frames, const std::string& name) {
    // The process id keeps two build trees tested at once from reading each other's pictures.
    const std::string file =
        (std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "-" + name)).string();
    std::filesystem::remove(file);
    EXPECT_EQ(gl::runDesktop(app, {false, frames, file, false}), 0);
    std::optional<std::vector<std::uint8_t>> bytes = platform::readFileBytes(file, platform::readCap::asset);
    std::optional<gl::Image> image = bytes ? gl::decodeImage(*bytes) : std::nullopt;
    return image.value_or(gl::Image{});
}

// The mean difference of the two pictures over a small square around a screen point.
double difference(const gl::Image& a, const gl::Image& b, glm::vec2 point) {
    double sum = 0.0;
    int n = 0;
    for (int y = static_cast<int>(point.y) - 3; y <= static_cast<int>(point.y) + 3; ++y) {
        for (int x = static_cast<int>(point.x) - 3; x <= static_cast<int>(point.x) + 3; ++x) {
            if (x < 0 || y < 0 || x >= a.width || y >= a.height) continue;
            const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 4;
            for (int c = 0; c < 3; ++c) sum += std::abs(a.rgba[i + c] - b.rgba[i + c]);
            ++n;
        }
    }
    return n ? sum / (3.0 * n) : 0.0;
}

// Hides every active object that neither is nor holds a block or the camera, so that two
// pictures differ only by what the blocks draw (the hint's hand and the buttons animate). The sky
// goes too: behind a wide screen's pile its pale parts match some tiles' middles.
void keepOnlyTheBoard(platform::Scene& scene, const std::vector<platform::GameObject*>& blocks) {
    std::set<const platform::GameObject*> holds;
    auto keep = [&](const platform::GameObject* o) {
        for (; o; o = o->parent()) holds.insert(o);
    };
    for (const platform::GameObject* b : blocks) keep(b);
    keep(scene.firstCamera());
    std::vector<platform::GameObject*> others;
    scene.visit([&](platform::GameObject& o) {
        others.push_back(&o);
        return true;
    });
    // What hangs under a block (its marks) stays with it.
    auto underBlock = [&](const platform::GameObject* o) {
        for (o = o->parent(); o; o = o->parent()) {
            if (std::find(blocks.begin(), blocks.end(), o) != blocks.end()) return true;
        }
        return false;
    };
    for (platform::GameObject* o : others) {
        if (!holds.count(o) && !underBlock(o)) o->setActive(false);
    }
}

// The game scene on d12 as it opens, half a second in, with every other object than the board
// hidden afterwards; its 144 blocks.
std::vector<platform::GameObject*> openTheBoardAlone(platform::App& app) {
    app.log().capture();
    launch::prepareGame(app);
    std::string error;
    EXPECT_TRUE(launch::chooseLevel(app, "d12", false, error)) << error;
    EXPECT_TRUE(app.startScene("dualSideGame"));
    const gl::Image game = screenshot(app, 30, "pyramids-gl-game.png");
    EXPECT_EQ(game.width, 1024);  // four fifths of the test's 1280 x 1024 screen
    EXPECT_EQ(game.height, 819);

    std::vector<platform::GameObject*> blocks;
    for (platform::GameObject* b : app.scene().findAllWithTag("block")) {
        if (b->activeInHierarchy() && b->mesh) blocks.push_back(b);
    }
    keepOnlyTheBoard(app.scene(), blocks);
    return blocks;
}

// The game scene on that packaged level, as it opens.
::testing::AssertionResult openTheGame(platform::App& app, const char* level) {
    app.log().capture();
    launch::prepareGame(app);
    std::string error;
    if (!launch::chooseLevel(app, level, false, error)) return ::testing::AssertionFailure() << error;
    if (!app.startScene("dualSideGame")) return ::testing::AssertionFailure() << "no game scene";
    return ::testing::AssertionSuccess();
}

platform::AppConfig packagedAssets() {
    platform::AppConfig config;
    config.assetsRoot = std::string(PYRAMIDS_SOURCE_DIR) + "/assets";
    return config;
}

// The relative luminance of an sRGB pixel, as contrast ratios are reckoned.
double luminance(const gl::Image& image, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
    double rgb[3];
    for (int c = 0; c < 3; ++c) {
        const double v = image.rgba[i + c] / 255.0;
        rgb[c] = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    }
    return 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
}

// A block's face: pale and warm, red at least as strong as green and green as blue (the skies
// are green or blue, the shadows grey).
bool isFace(const gl::Image& image, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
    const int r = image.rgba[i], g = image.rgba[i + 1], b = image.rgba[i + 2];
    return r > 140 && r + 6 >= g && g + 6 >= b && r > b + 12;
}

// Whether the board's pixel shows what the bare picture shows there, maybe darkened by a shadow:
// the sky or the table, not a block.
bool isBehind(const gl::Image& board, const gl::Image& bare, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * board.width + x) * 4;
    const double shown = board.rgba[i] + board.rgba[i + 1] + board.rgba[i + 2];
    const double under = bare.rgba[i] + bare.rgba[i + 1] + bare.rgba[i + 2];
    const double darkening = under > 0.0 ? shown / under : 1.0;
    if (darkening > 1.03) return false;
    for (int c = 0; c < 3; ++c) {
        if (std::abs(board.rgba[i + c] - darkening * bare.rgba[i + c]) > 10.0) return false;
    }
    return true;
}

// The contrast of the pile's outline with what lies behind it: along every row and column, where
// the first and the last block face begins, the face's ground a few pixels inside against what
// lies a little past the block there (its sheared side, where one shows, belongs to the block). The
// ratios, worst first.
std::vector<double> outlineContrasts(const gl::Image& board, const gl::Image& bare) {
    std::vector<double> ratios;
    // A face of a block, not a pale fallen leaf of the sky's own.
    auto face = [&](int x, int y) { return isFace(board, x, y) && !isBehind(board, bare, x, y); };
    auto measure = [&](int x, int y, int dx, int dy) {
        // (x, y) is the outermost face pixel; (dx, dy) points out of the pile.
        // The face's pale ground, not its picture nor the seam to the next block: the palest pixel
        // a little inside the edge.
        double front = 0.0;
        for (int in = 3; in <= 6; ++in) {
            for (int along = -4; along <= 4; ++along) {
                const int fx = x - in * dx + along * dy, fy = y - in * dy + along * dx;
                if (fx >= 0 && fy >= 0 && fx < board.width && fy < board.height && face(fx, fy)) {
                    front = std::max(front, luminance(board, fx, fy));
                }
            }
        }
        if (front == 0.0) return;
        for (int step = 1; step <= 30; ++step) {
            const int ox = x + (step + 2) * dx, oy = y + (step + 2) * dy;
            if (ox < 0 || oy < 0 || ox >= board.width || oy >= board.height) return;
            if (!isBehind(board, bare, x + step * dx, y + step * dy)) continue;
            const double behind = luminance(board, ox, oy);
            ratios.push_back((std::max(front, behind) + 0.05) / (std::min(front, behind) + 0.05));
            return;
        }
    };
    for (int y = 0; y < board.height; ++y) {
        int first = -1, last = -1;
        for (int x = 0; x < board.width; ++x) {
            if (!face(x, y)) continue;
            if (first < 0) first = x;
            last = x;
        }
        if (first < 0) continue;
        measure(first, y, -1, 0);
        measure(last, y, 1, 0);
    }
    for (int x = 0; x < board.width; ++x) {
        int first = -1, last = -1;
        for (int y = 0; y < board.height; ++y) {
            if (!face(x, y)) continue;
            if (first < 0) first = y;
            last = y;
        }
        if (first < 0) continue;
        measure(x, first, 0, -1);
        measure(x, last, 0, 1);
    }
    std::sort(ratios.begin(), ratios.end());
    return ratios;
}

TEST(GlGameScene, TheBoardIsDrawnWhereTheCameraProjectsItsBlocks) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display (run under xvfb-run)";
    platform::App app(packagedAssets());
    std::vector<platform::GameObject*> blocks = openTheBoardAlone(app);
    ASSERT_EQ(blocks.size(), 144u);
    const gl::Image board = screenshot(app, 1, "pyramids-gl-game-board.png");
    for (platform::GameObject* b : blocks) b->setActive(false);
    const gl::Image bare = screenshot(app, 1, "pyramids-gl-game-bare.png");
    ASSERT_EQ(bare.width, board.width);

    const platform::GameObject* camera = app.scene().firstCamera();
    ASSERT_NE(camera, nullptr);
    int changed = 0;
    for (platform::GameObject* b : blocks) {
        // The middle of the face turned toward the camera.
        const glm::vec3 up = b->rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
        const glm::vec3 face = b->position() + up * (gl::blockSize.y * 0.5f * b->lossyScale().y);
        const glm::vec3 toward = glm::dot(camera->position() - b->position(), up) >= 0.0f ? face : 2.0f * b->position() - face;
        if (difference(board, bare, glm::vec2(platform::worldToScreenPoint(*camera, toward, app.screenSize()))) > 12.0) {
            ++changed;
        }
    }
    EXPECT_EQ(changed, 144);
    // And nothing the blocks drew lies outside the boxes their corners project to, grown toward
    // the lower left by as far as a block's sheared sides and its shadow reach.
    const glm::vec3 right = camera->rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 up = camera->rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    std::vector<glm::vec4> boxes;
    for (platform::GameObject* b : blocks) {
        const float thickness = gl::blockSize.y * b->lossyScale().y;
        const glm::vec3 shadow = -(right * gl::blockShear.x + up * gl::blockShear.y) * thickness * gl::shadowShift;
        glm::vec4 box(1e9f, 1e9f, -1e9f, -1e9f);
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 local = gl::blockSize * 0.5f * glm::vec3(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
            const glm::vec3 world(b->worldMatrix() * glm::vec4(local, 1.0f));
            for (const glm::vec3& reach : {glm::vec3(0.0f), shadow - (right + up) * gl::shadowSpread}) {
                const glm::vec2 p(platform::worldToScreenPoint(*camera, world + reach, app.screenSize()));
                box = glm::vec4(glm::min(glm::vec2(box), p), glm::max(glm::vec2(box.z, box.w), p));
            }
        }
        boxes.push_back(box + glm::vec4(-3.0f, -3.0f, 3.0f, 3.0f));
    }
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < board.height; ++y) {
        for (int x = 0; x < board.width; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * board.width + x) * 4;
            int d = 0;
            for (int c = 0; c < 3; ++c) d += std::abs(board.rgba[i + c] - bare.rgba[i + c]);
            if (d < 60) continue;
            bool covered = false;
            for (const glm::vec4& box : boxes) covered = covered || (x >= box.x && x <= box.z && y >= box.y && y <= box.w);
            ++(covered ? inside : outside);
        }
    }
    EXPECT_GT(inside, board.width * board.height / 10);
    EXPECT_LT(outside, inside / 500) << inside << " changed pixels inside the boxes";
}

// Zoomed, the board is drawn where the zoom shows each block, and the same zoom picks it there.
TEST(GlGameScene, TheZoomedBoardIsDrawnWhereItsPicksFindTheBlocks) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display (run under xvfb-run)";
    platform::App app(packagedAssets());
    std::vector<platform::GameObject*> blocks = openTheBoardAlone(app);
    ASSERT_EQ(blocks.size(), 144u);
    platform::GameObject* camera = app.scene().firstCamera();
    camera->camera->zoom = {app.scene().find("LevelContainer")->id(), 2.5f, {0.3f, 0.1f}};
    const gl::Image board = screenshot(app, 1, "pyramids-gl-game-zoomed.png");
    for (platform::GameObject* b : blocks) b->setActive(false);
    const gl::Image bare = screenshot(app, 1, "pyramids-gl-game-zoomed-bare.png");
    for (platform::GameObject* b : blocks) b->setActive(true);

    int shown = 0;
    int drawn = 0;
    for (platform::GameObject* b : blocks) {
        const glm::vec2 at = platform::shownAt(*camera, *b, app.screenSize());
        if (at.x < 10.0f || at.y < 10.0f || at.x > board.width - 10.0f || at.y > board.height - 10.0f) continue;
        ++shown;
        // A block in a lower layer may lie under another: then the pick names the one above it.
        const platform::GameObject* picked = platform::objectAt(app.scene(), camera->id(), at);
        ASSERT_NE(picked, nullptr);
        EXPECT_TRUE(picked == b || picked->position().y > b->position().y + 0.1f) << b->name << " picked as " << picked->name;
        if (difference(board, bare, at) > 12.0) ++drawn;
    }
    EXPECT_GT(shown, 15);
    // Counted by their middles, blocks under others too: on the wide window the test opens a
    // zoomed pile still shows some two thirds of them.
    EXPECT_LT(shown, static_cast<int>(blocks.size() * 3 / 4)) << "much of the zoomed board lies off the screen";
    EXPECT_EQ(drawn, shown);
}

// On either skin the pile stands out from the sky behind it: along its whole outline a block's
// face and what lies just past its edge differ by at least 3 : 1 in luminance.
TEST(GlGameScene, ThePilesOutlineStandsOutFromTheSkyOnBothSkins) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display (run under xvfb-run)";
    for (const bool night : {false, true}) {
        GameSettings::CurrentState::reset();
        platform::App app(packagedAssets());
        app.log().capture();
        launch::prepareGame(app);
        std::string error;
        // The widest pile, from the sky's one side to the other.
        ASSERT_TRUE(launch::chooseLevel(app, "d40", false, error)) << error;
        GameSettings::CurrentState::gui_switcher1 = night;
        ASSERT_TRUE(app.startScene("dualSideGame"));
        screenshot(app, 30, "pyramids-gl-contrast-opening.png");
        std::vector<platform::GameObject*> blocks;
        for (platform::GameObject* b : app.scene().findAllWithTag("block")) {
            if (b->activeInHierarchy() && b->mesh) blocks.push_back(b);
        }
        keepOnlyTheBoard(app.scene(), blocks);
        // The free marks' rims are no part of the face's edge.
        for (platform::GameObject* b : blocks) {
            for (platform::ObjectId mark : b->children()) app.scene().get(mark)->setActive(false);
        }
        const gl::Image board = screenshot(app, 1, night ? "pyramids-gl-contrast-night.png" : "pyramids-gl-contrast-bamboo.png");
        for (platform::GameObject* b : blocks) b->setActive(false);
        const gl::Image bare = screenshot(app, 1, "pyramids-gl-contrast-bare.png");
        const std::vector<double> ratios = outlineContrasts(board, bare);
        ASSERT_GT(ratios.size(), 1000u);
        const double firstPercentile = ratios[ratios.size() / 100];  // a few stray pixels of blending aside
        std::printf("%s skin: outline contrast, lowest %.2f : 1, 1st percentile %.2f : 1, median %.2f : 1\n",
                    night ? "night" : "bamboo", ratios.front(), firstPercentile, ratios[ratios.size() / 2]);
        EXPECT_GE(firstPercentile, 3.0) << (night ? "night" : "bamboo") << " skin";
    }
    GameSettings::CurrentState::reset();
}

TEST(GlGameScene, TheZoomedBoardStaysBehindTheCountersAndButtons) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display (run under xvfb-run)";
    platform::App app(packagedAssets());
    ASSERT_TRUE(openTheGame(app, "d40"));
    screenshot(app, 30, "pyramids-gl-game-opening.png");
    app.scene().find("Gestures")->setActive(false);  // the swipe banner sits just above the bar
    const gl::Image whole = screenshot(app, 30, "pyramids-gl-game-whole.png");
    // At 2.5x, about the middle and toward the pile's corners, blocks lie under the counters and
    // the round buttons. A button's picture stays as it was; a counter, whose back is see-through,
    // still darkens what lies under it.
    platform::GameObject* camera = app.scene().firstCamera();
    const char* counters[] = {"freePairTextBack", "blockCountTextBack", "shuffleCountTextBack", "timeBack"};
    const char* counterParts[] = {"freePairTextBack", "freePairTextCaption", "freePairText", "blockCountTextBack",
                                  "blockCountTextCaption", "blockCountText", "shuffleCountTextBack", "shuffleCountTextCaption",
                                  "shuffleCountText", "timeBack", "timeCaption", "time"};
    std::vector<platform::GameObject*> parts;
    for (const char* name : counterParts) {
        parts.push_back(app.scene().find(name));
        ASSERT_NE(parts.back(), nullptr) << name;
    }
    for (const glm::vec2 centre : {glm::vec2(0.0f, 0.4f), glm::vec2(-0.4f, 0.4f), glm::vec2(0.4f, -0.4f)}) {
        camera->camera->zoom = {app.scene().find("LevelContainer")->id(), 2.5f, centre};
        const gl::Image zoomed = screenshot(app, 1, "pyramids-gl-game-zoomed-interface.png");
        for (platform::GameObject* o : parts) o->setActive(false);
        const gl::Image noCounters = screenshot(app, 1, "pyramids-gl-game-zoomed-no-counters.png");
        for (platform::GameObject* o : parts) o->setActive(true);
        const std::string about = " covered by the board zoomed about " + std::to_string(centre.x) + ", " + std::to_string(centre.y);
        for (const char* name : counters) {
            const glm::vec2 at(platform::worldToScreenPoint(*camera, app.scene().find(name)->position(), app.screenSize()));
            EXPECT_GT(difference(zoomed, noCounters, at), 12.0) << name << about;
        }
        for (const char* name : {"menu_button", "shuffle_button", "undo_button", "help_button"}) {
            const platform::GameObject* o = app.scene().find(name);
            const glm::vec2 at(platform::worldToScreenPoint(*camera, o->position(), app.screenSize()));
            EXPECT_LT(difference(whole, zoomed, at), 12.0) << name << about;
            EXPECT_EQ(platform::objectAt(app.scene(), camera->id(), at), o) << name << " is not what a tap finds there";
        }
    }
}

// An offscreen framebuffer the renderers draw into in place of the window: the software driver
// rasterises its window flipped, which moves an edge's pixel or a texel here and there against any
// offscreen picture, so only two offscreen frames can be held to the same pixels.
class Target {
public:
    explicit Target(glm::ivec2 size) {
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(2, buffers_);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers_[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers_[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers_[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, buffers_[1]);
    }
    ~Target() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteRenderbuffers(2, buffers_);
        glDeleteFramebuffers(1, &framebuffer_);
    }
    bool complete() const { return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE; }

private:
    GLuint framebuffer_ = 0;
    GLuint buffers_[2] = {0, 0};
};

// The game on d40 with a window of its screen's size made current for the renderers' tests.
struct KeptBoardGame {
    platform::App app{packagedAssets()};
    std::unique_ptr<gl::Window> window;
    glm::ivec2 size{0};

    ::testing::AssertionResult open() {
        if (::testing::AssertionResult opened = openTheGame(app, "d40"); !opened) return opened;
        screenshot(app, 60, "pyramids-gl-game-settled.png");
        size = glm::ivec2(app.screenSize());
        std::string error;
        window = gl::Window::open({size, false, "test", std::nullopt}, error);
        if (!window) return ::testing::AssertionFailure() << error;
        if (!app.scene().firstCamera()->camera->overlay) return ::testing::AssertionFailure() << "the interface is not the camera's overlay";
        return ::testing::AssertionSuccess();
    }
};

// While only the interface changes, the board comes from the picture kept of it and the frame is
// the very one drawn whole, also with the board zoomed under the counters.
TEST(GlGameScene, AFrameOverTheKeptBoardIsTheFrameDrawnWhole) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display (run under xvfb-run)";
    KeptBoardGame game;
    ASSERT_TRUE(game.open());
    platform::App& app = game.app;
    Target target(game.size);
    ASSERT_TRUE(target.complete());
    platform::GameObject* camera = app.scene().firstCamera();
    platform::GameObject* clockBack = app.scene().find("timeBack");
    ASSERT_TRUE(clockBack);

    for (const platform::ViewZoom& zoom : {platform::ViewZoom{}, platform::ViewZoom{app.scene().find("LevelContainer")->id(), 2.5f, {0.0f, 0.4f}}}) {
        const std::string about = zoom.active() ? " zoomed" : " unzoomed";
        camera->camera->zoom = zoom;
        gl::Renderer kept(app.resources(), app.log());
        ASSERT_TRUE(kept.init());
        for (int frame = 0; frame < 2; ++frame) kept.draw(app.scene(), game.size);
        // A quad of the interface and not a label: a label's glyphs land elsewhere in an atlas
        // filled in another order, which would tell the two renderers apart by itself.
        clockBack->mesh->tint.a *= 0.5f;
        kept.draw(app.scene(), game.size);
        EXPECT_TRUE(kept.drewFromPicture()) << about;
        const gl::Image fromPicture = gl::readFramebuffer(game.size);

        gl::Renderer whole(app.resources(), app.log());
        whole.setKeepsPictures(false);
        ASSERT_TRUE(whole.init());
        whole.draw(app.scene(), game.size);
        EXPECT_FALSE(whole.drewFromPicture());
        const gl::Image drawnWhole = gl::readFramebuffer(game.size);
        ASSERT_EQ(fromPicture.rgba.size(), drawnWhole.rgba.size());
        std::size_t differing = 0;
        for (std::size_t i = 0; i < drawnWhole.rgba.size(); i += 4) {
            differing += !std::equal(&drawnWhole.rgba[i], &drawnWhole.rgba[i] + 3, &fromPicture.rgba[i]);
        }
        EXPECT_EQ(differing, 0u) << about;
    }
}

// Whatever changes the board, the camera or the screen draws the frame whole, and the frame after
// it keeps the new board; what changes only the interface still copies the kept one.
TEST(GlGameScene, EverythingThatMovesTheBoardDrawsItAgain) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display (run under xvfb-run)";
    KeptBoardGame game;
    ASSERT_TRUE(game.open());
    platform::Scene& scene = game.app.scene();
    platform::GameObject& camera = *scene.firstCamera();
    platform::GameObject& container = *scene.find("LevelContainer");
    std::vector<platform::GameObject*> blocks = scene.findAllWithTag("block");
    ASSERT_GE(blocks.size(), 2u);
    platform::GameObject* sky = nullptr;
    scene.visit([&](platform::GameObject& o) {
        if (o.mesh && o.mesh->mesh == "sky") sky = &o;
        return !sky;
    });
    ASSERT_TRUE(sky);
    glm::ivec2 size = game.size;

    struct Case {
        const char* change;
        std::function<void()> make;
        bool boardDrawnAgain;
    };
    const Case cases[] = {
        {"the pile turns", [&] { container.local.rotation = glm::angleAxis(0.1f, glm::vec3(0, 1, 0)) * container.local.rotation; }, true},
        {"the board zooms", [&] { camera.camera->zoom = {container.id(), 2.0f, {0.0f, 0.0f}}; }, true},
        {"the zoomed board pans", [&] { camera.camera->zoom.center.x += 0.1f; }, true},
        {"the camera moves", [&] { camera.local.position.z += 0.5f; }, true},
        {"a pair is removed", [&] { blocks[0]->setActive(false), blocks[1]->setActive(false); }, true},
        {"a shuffle deals another tile", [&] { blocks[2]->mesh->tile += 1; }, true},
        {"the hint spins a block", [&] { blocks[3]->local.rotation = glm::angleAxis(0.3f, glm::vec3(0, 0, 1)) * blocks[3]->local.rotation; }, true},
        {"a block is marked selected", [&] {
             platform::GameObject& mark = scene.create("mark", blocks[4]);
             mark.mesh.emplace();
             mark.mesh->mesh = "quad";
             mark.mesh->transparent = true;
         }, true},
        {"the window is resized", [&] { size -= glm::ivec2(8, 16); }, true},
        {"the skin changes the sky", [&] { sky->mesh->texture += "-other"; }, true},
        {"the clock ticks", [&] { scene.find("time")->text->text = "00:00:09"; }, false},
        {"a counter's back fades", [&] { scene.find("timeBack")->mesh->tint.a *= 0.5f; }, false},
    };
    gl::Renderer renderer(game.app.resources(), game.app.log());
    ASSERT_TRUE(renderer.init());
    for (int frame = 0; frame < 2; ++frame) renderer.draw(scene, size);
    ASSERT_TRUE(renderer.drewFromPicture()) << "a still board is kept from its second frame";
    for (const Case& c : cases) {
        c.make();
        renderer.draw(scene, size);
        EXPECT_EQ(renderer.drewFromPicture(), !c.boardDrawnAgain) << c.change;
        renderer.draw(scene, size);
        EXPECT_TRUE(renderer.drewFromPicture()) << c.change << ": the frame after it keeps the board";
    }

    ASSERT_TRUE(game.app.startScene("dualSideGame"));  // a new scene, though the same one
    game.app.frame(1.0f / 60.0f);
    renderer.draw(game.app.scene(), size);
    EXPECT_FALSE(renderer.drewFromPicture()) << "a new scene";
}

}  // namespace
