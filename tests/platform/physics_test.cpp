// [Physics] rays through the camera against box colliders.
#include <gtest/gtest.h>

#include "platform/physics/raycast.h"
#include "platform/scene/camera_math.h"
#include "platform/scene/scene.h"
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

}  // namespace
