// [play][framing] The camera frames the pile between the counters and the button bar: the pure
// fit over made-up boxes and screens, then every packaged level in the game scene at phone size,
// with the interface in the same place on screen whatever the pile.
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "backend/headless/driver.h"
#include "campaign/static_settings_for_map.h"
#include "catalogue/current_state.h"
#include "launch/session.h"
#include "platform/physics/screen_pick.h"
#include "platform/scene/camera_math.h"
#include "platform/scene/scene.h"
#include "play/board_framing.h"
#include "support/process_state.h"
#include "support/test_app.h"
#include "text/localization.h"

namespace {

// Low starts far above any screen point and high far below, so the first add sets both corners. A
// box that never gets a point stays inside out, with a negative width and height.
struct ScreenBox {
    glm::vec2 low{1e9f};
    glm::vec2 high{-1e9f};
    void add(glm::vec2 p) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
};

// The eight corners of a box.
std::vector<glm::vec3> box(glm::vec3 low, glm::vec3 high) {
    std::vector<glm::vec3> corners;
    // The three bits of i choose low or high for x, y and z in turn. For i = 5, binary 101, the
    // corner is high x, low y, high z.
    for (int i = 0; i < 8; ++i) corners.emplace_back(i & 1 ? high.x : low.x, i & 2 ? high.y : low.y, i & 4 ? high.z : low.z);
    return corners;
}

// Only the x and y of each projected point are kept; its depth is dropped. The camera must already
// stand where it is to be tested, because the projection reads its present position.
ScreenBox project(const platform::GameObject& camera, const std::vector<glm::vec3>& points, glm::vec2 screen) {
    ScreenBox s;
    for (const glm::vec3& p : points) s.add(glm::vec2(platform::worldToScreenPoint(camera, p, screen)));
    return s;
}

TEST(BoardFraming, ThePileFitsTheBandAndTouchesItsTightestEdge) {
    testing_support::TestApp t;
    platform::GameObject& camera = t.app.scene().create("camera");
    camera.camera.emplace();
    camera.camera->fieldOfView = 50.0f;
    // 0.5625 is 360 / 640, the shape of the phone cases. The tablet, laptop and sideways cases
    // have other aspects, so the fit is also tried away from the design shape.
    camera.camera->designAspect = 0.5625f;
    camera.setLocalEulerAngles({84.0f, 0.0f, 0.0f});
    struct Case {
        const char* name;
        std::vector<glm::vec3> pile;
        glm::vec2 screen;
        glm::vec2 low, high;  // the band
    };
    // Each row gives the pile, the screen, then the band's low and high corners in pixels. The 360
    // x 640 rows leave a band 346 wide and 470 high, so a flat, wide pile is held by the width and
    // a deep one by the height.
    const Case cases[] = {
        {"a small pile on a phone", box({-1, 0, -1}, {1, 0.6f, 1}), {360, 640}, {7, 90}, {353, 560}},
        {"a wide flat pile", box({-4, 0, -0.5f}, {4, 0.3f, 0.5f}), {360, 640}, {7, 90}, {353, 560}},
        {"a tall pile off the centre", box({2, -1, -6}, {3, 1, 5}), {540, 960}, {10, 130}, {530, 850}},
        {"a band in the upper half, on a tablet", box({-2, 0, -2}, {2, 1, 2}), {768, 1024}, {15, 600}, {753, 1000}},
        {"a single block", box({0, 0, 0}, {0.67f, 0.3f, 0.94f}), {360, 640}, {7, 90}, {353, 560}},
        {"a laptop's band between two columns", box({-4, 0, -2.5f}, {4, 1, 2.5f}), {1366, 768}, {200, 12}, {1220, 756}},
        {"a band off the centre of a sideways phone", box({-3, 0, -2}, {3, 1, 2}), {640, 360}, {60, 40}, {500, 350}},
    };
    for (const Case& c : cases) {
        // The view carries the camera's rotation and lens but no position, since the position is
        // what the fit works out. It has to be set before the pile is projected below.
        const play::BoardViewport view{camera.rotation(), &*camera.camera, c.screen, c.low, c.high};
        camera.setPosition(play::framedCameraPosition(c.pile, view));
        const ScreenBox s = project(camera, c.pile, c.screen);
        constexpr float px = 0.5f;
        EXPECT_TRUE(s.low.x >= c.low.x - px && s.high.x <= c.high.x + px && s.low.y >= c.low.y - px && s.high.y <= c.high.y + px)
            << c.name << ": (" << s.low.x << ", " << s.low.y << ") to (" << s.high.x << ", " << s.high.y << ")";
        // As near as it can be: it spans the band's width or its height.
        const bool fillsWidth = s.high.x - s.low.x >= c.high.x - c.low.x - 2.0f * px;
        // Each of the two edges may fall half a pixel short, hence twice px. In a band from 90 to
        // 560 a pile at least 469 pixels high counts as filling it.
        const bool fillsHeight = s.high.y - s.low.y >= c.high.y - c.low.y - 2.0f * px;
        EXPECT_TRUE(fillsWidth || fillsHeight) << c.name;
        // Centred in the band both ways (to a pixel or so: the camera centres what it sees at depth).
        EXPECT_NEAR(s.low.x + s.high.x, c.low.x + c.high.x, 0.01f * c.screen.y) << c.name;
        // Low plus high is twice the middle, so the middle itself may be off by half the
        // tolerance: on a 640 high screen the sums may differ by 6.4 and the middles by 3.2
        // pixels.
        EXPECT_NEAR(s.low.y + s.high.y, c.low.y + c.high.y, 0.01f * c.screen.y) << c.name;
    }
}

// The game scene on every packaged level at 360 x 640, and on d12 at the wide shapes.
class FramedGame : public ::testing::Test {
protected:
    // open() builds the app at this size and the tests measure with it, so a test that wants
    // another shape must set it before calling open().
    glm::vec2 screen{360.0f, 640.0f};
    void TearDown() override { reset(); }
    static void reset() {
        testing_support::resetProcessState();
    }
    // One test may open many levels, so the process state is cleared here as well as in TearDown.
    // The checks are EXPECT because ASSERT cannot be used in a function that returns a value;
    // after a failed one the app is still handed back.
    std::unique_ptr<platform::App> open(const std::string& level, bool single) {
        reset();
        platform::AppConfig config = testing_support::testConfig();
        config.screenSize = screen;
        auto app = std::make_unique<platform::App>(config);
        app->log().capture();
        launch::prepareGame(*app);
        std::string error;
        EXPECT_TRUE(launch::chooseLevel(*app, level, single, error)) << error;
        EXPECT_TRUE(app->startScene("dualSideGame"));
        // The time has to pass before the app is returned, as callers measure the buttons at once
        // and need them at rest.
        headless::Driver(*app).runFor(1.0f);  // the button bar has slid in
        return app;
    }
    // The screen box of a block's collider, and of its face: the four corners nearest the eye.
    static ScreenBox blockBox(const platform::GameObject& camera, const platform::GameObject& b, glm::vec2 screen, bool faceOnly) {
        std::vector<glm::vec3> corners;
        const glm::mat4 world = b.worldMatrix();
        for (int i = 0; i < 8; ++i) {
            // The collider's corners are half its size either way from its centre, in the block's
            // own space. The world matrix then brings in the block's place and turn, so the box
            // holds for a turned pile too.
            const glm::vec3 sign(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
            corners.push_back(platform::worldToScreenPoint(camera, glm::vec3(world * glm::vec4(b.collider->center + b.collider->size * sign, 1.0f)), screen));
        }
        // Sorting by depth finds the face whichever way the block is turned, which a fixed choice
        // of corner numbers would not. With all eight corners taken the order makes no difference.
        std::sort(corners.begin(), corners.end(), [](const glm::vec3& a, const glm::vec3& c) { return a.z < c.z; });
        ScreenBox s;
        for (std::size_t i = 0; i < (faceOnly ? 4u : 8u); ++i) s.add(glm::vec2(corners[i]));
        return s;
    }
    // Adding the two extreme corners of each block's box is enough to cover all its points,
    // because the box's sides run along the screen's axes.
    static ScreenBox pileBox(const platform::Scene& scene, glm::vec2 screen) {
        ScreenBox pile;
        for (const platform::GameObject* b : scene.findAllWithTag("block")) {
            const ScreenBox box = blockBox(*scene.firstCamera(), *b, screen, false);
            pile.add(box.low);
            pile.add(box.high);
        }
        return pile;
    }
    // The screen box of an object's mesh quad.
    static ScreenBox meshBox(const platform::GameObject& camera, const platform::GameObject& o, glm::vec2 screen) {
        ScreenBox s;
        // The quad lies in its object's z = 0 plane, so four corners scaled by the mesh size
        // describe it. ScreenBox sorts out low and high, whichever corner lands where.
        const glm::mat4 world = o.worldMatrix();
        for (float x : {-0.5f, 0.5f}) {
            for (float y : {-0.5f, 0.5f}) {
                const glm::vec4 p = world * glm::vec4(glm::vec3(x, y, 0.0f) * o.mesh->size, 1.0f);
                s.add(glm::vec2(platform::worldToScreenPoint(camera, glm::vec3(p), screen)));
            }
        }
        return s;
    }
};

TEST_F(FramedGame, EveryPackagedPileFillsTheSpaceBetweenCountersAndButtons) {
    const char* interface[] = {"freePairTextBack", "timeBack", "menu_button", "help_button"};
    // The first level opened, d1, fills this map, and every later level is compared with those
    // places.
    std::map<std::string, ScreenBox> firstPlace;
    for (const bool single : {false, true}) {
        for (int n = 1; n <= 40; ++n) {
            std::string level = single ? "s" : "d";
            level += std::to_string(n);
            std::unique_ptr<platform::App> app = open(level, single);
            const platform::Scene& scene = app->scene();
            const platform::GameObject& camera = *scene.firstCamera();
            // Screen y grows upward, so the counters' low edge is the ceiling for the pile and the
            // menu button's high edge is its floor.
            float top = meshBox(camera, *scene.find("freePairTextBack"), screen).low.y;
            // The side shown, beneath the counters of a double-sided game, covers no block either.
            if (const platform::GameObject* side = scene.find("sideShownBack")) top = std::min(top, meshBox(camera, *side, screen).low.y);
            float bottom = meshBox(camera, *scene.find("menu_button"), screen).high.y;
            // The banner is looked up as optional. Where it is present the higher of its top and
            // the button's becomes the floor.
            if (const platform::GameObject* banner = scene.find("swipeHintBack")) bottom = std::max(bottom, meshBox(camera, *banner, screen).high.y);
            ScreenBox pile;
            for (const platform::GameObject* b : scene.findAllWithTag("block")) {
                const glm::mat4 world = b->worldMatrix();
                for (int i = 0; i < 8; ++i) {
                    const glm::vec3 sign(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
                    const glm::vec4 p = world * glm::vec4(b->collider->center + b->collider->size * sign, 1.0f);
                    pile.add(glm::vec2(platform::worldToScreenPoint(camera, glm::vec3(p), screen)));
                }
            }
            EXPECT_TRUE(pile.low.x >= 0.0f && pile.high.x <= screen.x && pile.low.y >= bottom && pile.high.y <= top)
                << level << ": the pile spans (" << pile.low.x << ", " << pile.low.y << ") to (" << pile.high.x << ", "
                << pile.high.y << ") between " << bottom << " and " << top;
            // A double-sided pile is framed for both its sides, so one side may fall a little short.
            const float fill = std::max((pile.high.x - pile.low.x) / screen.x, (pile.high.y - pile.low.y) / (top - bottom));
            // Fitting inside is not enough, as a tiny pile would pass that. The better filled
            // direction counts: a pile 310 pixels wide on a 360 screen gives 0.86 and passes,
            // however low it is.
            EXPECT_GE(fill, 0.85f) << level;
            for (const char* name : interface) {
                const ScreenBox at = meshBox(camera, *scene.find(name), screen);
                // emplace leaves an entry that is already there alone, so first keeps pointing at
                // the earliest place and not at this level's.
                auto [first, added] = firstPlace.emplace(name, at);
                // Both corners' distances are summed, so a change of size shows as well as a
                // shift. A plain shift counts twice: 0.2 pixels gives 0.4 and passes, 0.3 gives
                // 0.6 and fails.
                EXPECT_NEAR(glm::distance(at.low, first->second.low) + glm::distance(at.high, first->second.high), 0.0f, 0.5f)
                    << level << ": \"" << name << "\" moved on screen";
            }
        }
    }
}

const char* const counterBacks[] = {"freePairTextBack", "blockCountTextBack", "shuffleCountTextBack", "timeBack"};
const char* const roundButtons[] = {"menu_button", "shuffle_button", "undo_button", "help_button"};

TEST_F(FramedGame, AWideScreenPutsThePileBetweenTheCountersColumnAndTheButtonsColumn) {
    struct Case {
        glm::vec2 screen;
        float faceAtLeast;  // pixels across a tile's face, the median over the pile
    };
    // The least face width follows the screen's height, at a little over 7 percent of it: 57 of
    // 768, 80 of 1080, 26 of 360 and 107 of 1440.
    const Case cases[] = {{{1366, 768}, 57.0f}, {{1920, 1080}, 80.0f}, {{640, 360}, 26.0f}, {{2560, 1440}, 107.0f}};
    for (const Case& c : cases) {
        screen = c.screen;
        std::unique_ptr<platform::App> app = open("d12", false);
        const platform::Scene& scene = app->scene();
        const platform::GameObject& camera = *scene.firstCamera();
        const std::string shape = std::to_string(int(screen.x)) + " x " + std::to_string(int(screen.y));
        // The space starts as the whole width. Each counter can only push its left limit right,
        // and each button can only pull its right limit left.
        float countersRight = 0.0f, buttonsLeft = screen.x;
        auto inside = [&](const char* name) {
            const ScreenBox at = meshBox(camera, *scene.find(name), screen);
            EXPECT_TRUE(at.low.x >= 0.0f && at.low.y >= 0.0f && at.high.x <= screen.x && at.high.y <= screen.y) << shape << ": \"" << name << "\" is cut off";
            return at;
        };
        for (const char* name : counterBacks) countersRight = std::max(countersRight, inside(name).high.x);
        for (const char* name : roundButtons) buttonsLeft = std::min(buttonsLeft, inside(name).low.x);
        const ScreenBox pile = pileBox(scene, screen);
        EXPECT_TRUE(pile.low.x >= countersRight && pile.high.x <= buttonsLeft && pile.low.y >= 0.0f && pile.high.y <= screen.y)
            << shape << ": the pile spans (" << pile.low.x << ", " << pile.low.y << ") to (" << pile.high.x << ", " << pile.high.y
            << ") between " << countersRight << " and " << buttonsLeft;
        // The width is measured against the gap between the columns, but the height against the
        // whole screen, since nothing is reckoned above or below the pile here.
        const float fill = std::max((pile.high.x - pile.low.x) / (buttonsLeft - countersRight), (pile.high.y - pile.low.y) / screen.y);
        EXPECT_GE(fill, 0.9f) << shape;
        std::vector<float> faces;
        for (const platform::GameObject* b : scene.findAllWithTag("block")) {
            const ScreenBox face = blockBox(camera, *b, screen, true);
            faces.push_back(face.high.x - face.low.x);
        }
        std::sort(faces.begin(), faces.end());
        // The median keeps a few unusual faces from deciding the result. With an even count this
        // takes the upper of the two middle values, for example the third of four.
        EXPECT_GE(faces[faces.size() / 2], c.faceAtLeast) << shape;
        std::printf("%s: tile face %.1f px wide\n", shape.c_str(), faces[faces.size() / 2]);
    }
}

TEST_F(FramedGame, AResizeRefitsBetweenTouchesAndEveryBlockIsPickedWhereItIsDrawn) {
    std::unique_ptr<platform::App> app = open("d12", false);
    headless::Driver driver(*app);
    const platform::GameObject& camera = *app->scene().firstCamera();
    // This is a copy, so it keeps the old position when the camera moves.
    const glm::vec3 upright = camera.position();

    // Turned sideways with a finger down: nothing moves until it lifts.
    const glm::vec2 finger(100.0f, 100.0f);
    // The finger must be down before the size changes; otherwise the refit would be free to happen
    // at once.
    driver.touchBegin(finger);
    app->setScreenSize({640.0f, 360.0f});
    driver.frames(3);
    EXPECT_EQ(camera.position(), upright) << "the board moved under a finger";
    driver.touchEnd(finger);
    driver.frames(2);
    EXPECT_NE(camera.position(), upright);

    // The list ends on the shape the app was opened with, so the way back to upright is tried as
    // well.
    for (const glm::vec2 shape : {glm::vec2(640, 360), glm::vec2(1366, 768), glm::vec2(360, 640)}) {
        app->setScreenSize(shape);
        screen = shape;
        driver.frames(2);
        const ScreenBox pile = pileBox(app->scene(), shape);
        EXPECT_TRUE(pile.low.x >= 0.0f && pile.high.x <= shape.x && pile.low.y >= 0.0f && pile.high.y <= shape.y) << shape.x;
        for (const platform::GameObject* b : app->scene().findAllWithTag("block")) {
            const ScreenBox face = blockBox(camera, *b, shape, true);
            // The middle of the face is used, not of the whole collider, because a tilted view
            // also shows the block's sides.
            const glm::vec2 middle = 0.5f * (face.low + face.high);
            const platform::GameObject* hit = platform::objectAt(app->scene(), camera.id(), middle);
            // This has to stop the test, since the check below reads the hit object.
            ASSERT_NE(hit, nullptr) << shape.x << ": nothing is picked where " << b->name << " is drawn";
            // The block itself, or one lying over it there.
            EXPECT_TRUE(hit == b || platform::worldToScreenPoint(camera, hit->position(), shape).z <= platform::worldToScreenPoint(camera, b->position(), shape).z)
                << shape.x << ": " << b->name << " drawn, " << hit->name << " picked";
        }
    }
}

}  // namespace
