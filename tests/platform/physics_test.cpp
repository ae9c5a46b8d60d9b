// [Physics] rays through the camera against box colliders.
#include <gtest/gtest.h>

#include "platform/physics/raycast.h"
#include "platform/physics/screen_pick.h"
#include "platform/scene/camera_math.h"
#include "platform/scene/scene.h"
#include "platform/scene/view_zoom.h"
#include "support/test_app.h"

namespace {

using platform::GameObject;

struct RayTest : ::testing::Test {
    testing_support::TestApp t;
    platform::Scene& scene = t.app.scene();
    const glm::vec2 screen{540, 960};
    GameObject& camera = makeCamera();

    GameObject& makeCamera() {
        GameObject& c = scene.create("Main Camera");
        c.camera.emplace();
        c.local.position = {0, 10, -1};
        c.setEulerAngles({84, 0, 0});  // looking down, slightly forward
        return c;
    }
    GameObject& box(const char* name, glm::vec3 at, glm::vec3 size = glm::vec3(1.0f)) {
        GameObject& o = scene.create(name);
        o.local.position = at;
        o.collider = platform::BoxCollider{{0, 0, 0}, size, true};
        return o;
    }
};

TEST_F(RayTest, AProjectedPointCastsBackOntoItsObject) {
    const glm::vec3 targets[] = {{0, 0, 0}, {2, 0.5f, 3}, {-2.5f, 0, -3}};
    for (const glm::vec3& at : targets) {
        GameObject& o = box("target", at, glm::vec3(0.5f));
        const glm::vec3 screenPoint = platform::worldToScreenPoint(camera, at, screen);
        EXPECT_GT(screenPoint.z, 0.0f);
        const platform::RayHit hit = platform::raycast(scene, platform::screenPointToRay(camera, glm::vec2(screenPoint), screen));
        ASSERT_TRUE(hit.hit);
        EXPECT_EQ(hit.object, o.id());
        scene.destroy(o);
        scene.tick(0.016f);
    }
}

TEST_F(RayTest, ScreenOriginIsTheLowerLeftAndPlusXIsRight) {
    const glm::vec3 right = platform::worldToScreenPoint(camera, {1, 0, 0}, screen);
    const glm::vec3 far = platform::worldToScreenPoint(camera, {0, 0, 1}, screen);
    const glm::vec3 centre = platform::worldToScreenPoint(camera, {0, 0, 0}, screen);
    EXPECT_GT(right.x, centre.x);
    EXPECT_GT(far.y, centre.y);  // +Z is up the screen for a camera looking down from -Z
}

TEST_F(RayTest, TheNearestEnabledColliderOfAnActiveObjectWins) {
    GameObject& low = box("low", {0, 0, 0});
    GameObject& high = box("high", {0, 2, 0});
    const platform::Ray down{{0, 10, 0}, {0, -1, 0}};
    EXPECT_EQ(platform::raycast(scene, down).object, high.id());
    high.collider->enabled = false;
    EXPECT_EQ(platform::raycast(scene, down).object, low.id());
    low.setActive(false);
    EXPECT_FALSE(platform::raycast(scene, down).hit);
}

TEST_F(RayTest, RotatedAndScaledCollidersAreHitInTheirOwnSpace) {
    GameObject& parent = scene.create("parent");
    parent.local.scale = glm::vec3(2.0f);
    parent.setEulerAngles({0, 45, 0});
    GameObject& o = box("o", {0, 0, 0}, {1, 0.2f, 1});
    o.setParent(&parent, false);
    o.local.position = {1, 0, 0};  // world: 2 units along the turned X axis
    const glm::vec3 centre = o.position();
    const platform::RayHit hit = platform::raycast(scene, {centre + glm::vec3(0, 5, 0), {0, -1, 0}});
    ASSERT_TRUE(hit.hit);
    EXPECT_NEAR(hit.point.y, 0.2f, 1e-4f);  // the top face: half the height times the scale
    EXPECT_FALSE(platform::raycast(scene, {glm::vec3(0, 5, 0), {0, -1, 0}}).hit);
}

TEST_F(RayTest, AColliderIsHitAboutItsCentreInItsObjectsSpace) {
    GameObject& o = box("o", {0, 0, 0});
    o.collider->center = {1.5f, 0, 0};
    o.local.scale = glm::vec3(2.0f);  // the box: x from 2 to 4, y from -1 to 1
    const platform::RayHit hit = platform::raycast(scene, {{3, 5, 0}, {0, -1, 0}});
    ASSERT_TRUE(hit.hit);
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);
    EXPECT_FALSE(platform::raycast(scene, {{0, 5, 0}, {0, -1, 0}}).hit) << "the object's origin is outside its box";
    const glm::vec3 shown = platform::worldToScreenPoint(camera, {3, 0, 0}, screen);
    EXPECT_EQ(platform::objectAt(scene, camera.id(), glm::vec2(shown)), &o);
}

// The camera's zoom enlarges one subtree after the projection: the renderer draws through
// clipMatrix, a pick goes back through toUnzoomed, and the two must agree.
TEST(ViewZoom, TheClipMatrixShowsAPointWhereToZoomedSaysAndToUnzoomedUndoesIt) {
    const platform::ViewZoom zoom{{}, 2.5f, {0.3f, -0.2f}};
    const glm::vec2 screen(540, 960);
    for (const glm::vec2 point : {glm::vec2(270, 480), glm::vec2(10, 900), glm::vec2(400, 120)}) {
        const glm::vec2 ndc = point / screen * 2.0f - 1.0f;
        const float w = 3.0f;  // any clip w: the offset must survive the divide
        const glm::vec4 clip = zoom.clipMatrix() * glm::vec4(ndc * w, 0.5f, w);
        const glm::vec2 drawn = (glm::vec2(clip) / clip.w + 1.0f) * 0.5f * screen;
        EXPECT_NEAR(glm::distance(drawn, zoom.toZoomed(point, screen)), 0.0f, 1e-3f);
        EXPECT_NEAR(glm::distance(zoom.toUnzoomed(zoom.toZoomed(point, screen), screen), point), 0.0f, 1e-3f);
    }
}

TEST_F(RayTest, AZoomedSubtreeIsPickedWhereItShowsAndTheHitNearerTheEyeWins) {
    t.app.setScreenSize(screen);
    GameObject& board = scene.create("board");
    GameObject& tile = box("tile", {1, 0, 1}, glm::vec3(0.4f));
    tile.setParent(&board, false);
    const glm::vec2 unzoomed(platform::worldToScreenPoint(camera, tile.position(), screen));
    // The tile shown at the middle of the screen, two and a half times larger.
    camera.camera->zoom = {board.id(), 2.5f, unzoomed / screen * 2.0f - 1.0f};
    const glm::vec2 middle = screen * 0.5f;
    EXPECT_NEAR(glm::distance(platform::shownAt(camera, tile, screen), middle), 0.0f, 0.01f);
    EXPECT_EQ(platform::objectAt(scene, camera.id(), middle), &tile);
    EXPECT_EQ(platform::objectAt(scene, camera.id(), middle + glm::vec2(30, 0)), &tile) << "it is larger now";
    EXPECT_EQ(platform::objectAt(scene, camera.id(), unzoomed), nullptr) << "nothing is drawn where it was";

    // An object outside the zoom, drawn over the middle, is in front of the tile; one behind it is not.
    GameObject& button = box("button", glm::vec3(0.0f), glm::vec3(0.5f));
    const platform::Ray middleRay = platform::screenPointToRay(camera, middle, screen);
    button.local.position = middleRay.origin + middleRay.direction * 5.0f;  // above the tile's height
    EXPECT_EQ(platform::objectAt(scene, camera.id(), middle), &button);
    button.local.position = middleRay.origin + middleRay.direction * 15.0f;  // below the ground
    EXPECT_EQ(platform::objectAt(scene, camera.id(), middle), &tile);
    EXPECT_EQ(platform::shownAt(camera, button, screen), glm::vec2(platform::worldToScreenPoint(camera, button.position(), screen)));
}

}  // namespace
