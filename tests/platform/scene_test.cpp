// [Scene] objects, hierarchy, transforms, components and destruction.
#include <gtest/gtest.h>

#include "platform/scene/scene.h"
#include "support/test_app.h"

using platform::GameObject;
using platform::ObjectId;
using platform::eulerFromQuat;
using platform::quatFromEuler;

namespace {

// Builds small object trees, advances them with Scene::tick and compares transforms, lookups and
// lifetimes with values worked out by hand. Tests on SceneTest each get a new app and scene. The
// component types defined between the tests either append to an event list owned by the test or
// change objects in the middle of an update, so one comparison of the list shows the order of
// starts and updates. Destroyed objects are asked after by id, because references to them no
// longer hold.
void expectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct SceneTest : ::testing::Test {
    testing_support::TestApp t;
    // Bound from `t`, so it has to stay declared after it: members are initialised in order of
    // declaration.
    platform::Scene& scene = t.app.scene();
};

TEST(Transform, EulerAnglesRoundTripInTheDocumentedConvention) {
    struct Case {
        glm::vec3 in, out;
    };
    // The expected values fix the ranges: x keeps its sign (-70 stays -70), while y comes back in
    // 0 to 360 (-30 becomes 330). At x = -90 the y and z turns share one axis and many pairs
    // describe the same rotation; the case expects zero for both.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},          {{84, 0, 0}, {84, 0, 0}},      {{-70, 20, 0}, {-70, 20, 0}},
        {{0, 0, 180}, {0, 0, 180}},      {{10, 200, 300}, {10, 200, 300}}, {{-90, 0, 0}, {-90, 0, 0}},
        {{0, -30, 0}, {0, 330, 0}},
    };
    for (const Case& c : cases) expectNear(eulerFromQuat(quatFromEuler(c.in)), c.out, 2e-3f);
    // Z is applied first, then X, then Y: a point on +X turned by (0, 90, 90) ends on -Z... check
    // directly against the composition.
    const glm::quat q = quatFromEuler({30, 40, 50});
    // A quaternion product applies its rightmost factor first, so this reads Z, X, Y from right to
    // left.
    const glm::quat expected = glm::angleAxis(glm::radians(40.0f), glm::vec3(0, 1, 0)) *
                               glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0)) *
                               glm::angleAxis(glm::radians(50.0f), glm::vec3(0, 0, 1));
    // q and -q are the same rotation, so the dot product of equal rotations may be 1 or -1.
    EXPECT_NEAR(std::abs(glm::dot(q, expected)), 1.0f, 1e-6f);
}

TEST_F(SceneTest, ReparentingKeepsTheWorldPlacement) {
    GameObject& parent = scene.create("parent");
    parent.local.position = {1, 2, 3};
    parent.setEulerAngles({0, 0, 90});
    parent.local.scale = glm::vec3(2.0f);
    GameObject& child = scene.create("child");
    child.local.position = {5, 0, 0};
    child.setEulerAngles({0, 0, 180});

    // To stay at (5, 0, 0) the child's local position has to become (-1, -2, -1.5): subtracting
    // the parent's position gives (4, -2, -3), turning back by 90 degrees gives (-2, -4, -3), and
    // dividing by the scale of 2 gives the result.
    child.setParent(&parent, true);
    expectNear(child.position(), {5, 0, 0});
    expectNear(child.eulerAngles(), {0, 0, 180}, 1e-3f);
    expectNear(child.lossyScale(), {1, 1, 1});
    expectNear(child.local.scale, {0.5f, 0.5f, 0.5f});

    // Without keeping the world placement the local values stay.
    GameObject& other = scene.create("other");
    other.local.position = {1, 0, 0};
    other.setParent(&parent, false);
    expectNear(other.local.position, {1, 0, 0});
    // The local (1, 0, 0) is scaled to (2, 0, 0), turned by 90 degrees about Z to (0, 2, 0), then
    // moved by the parent's position.
    expectNear(other.position(), glm::vec3(1, 2, 3) + glm::vec3(0, 2, 0));
}

TEST_F(SceneTest, FindSkipsInactiveObjectsAndTheirChildren) {
    GameObject& hidden = scene.create("box");
    hidden.setActive(false);
    GameObject& inner = scene.create("inner", &hidden);
    inner.tag = "block";
    GameObject& shown = scene.create("box");
    EXPECT_EQ(scene.find("box"), &shown);
    EXPECT_EQ(scene.find("inner"), nullptr);
    // `inner` was never switched off itself; its inactive parent is enough to hide it from both
    // searches.
    EXPECT_EQ(scene.findWithTag("block"), nullptr);
    EXPECT_EQ(scene.findAllWithTag("block").size(), 1u);  // the tag list includes hidden objects
    // Looking down from an object in hand ignores activity, unlike the searches over the scene.
    EXPECT_EQ(hidden.findChild("inner"), &inner);
    hidden.setActive(true);
    EXPECT_EQ(scene.find("box"), &hidden);  // tree order: the first root comes first
}

TEST_F(SceneTest, DestructionWaitsForTheEndOfTheFrameOrTheDelayAndTakesChildren) {
    GameObject& a = scene.create("a");
    GameObject& child = scene.create("child", &a);
    GameObject& b = scene.create("b");
    // Copied while the objects exist, since `a`, `child` and `b` may not be used once a tick has
    // destroyed them.
    const ObjectId aId = a.id(), childId = child.id(), bId = b.id();

    scene.destroy(a);
    EXPECT_NE(scene.get(aId), nullptr);  // still there within the frame
    scene.destroy(b, 0.5f);
    scene.tick(1.0f / 60.0f);
    EXPECT_EQ(scene.get(aId), nullptr);
    EXPECT_EQ(scene.get(childId), nullptr);
    EXPECT_NE(scene.get(bId), nullptr);

    // A new object may reuse the slot, yet the old id still answers "gone".
    GameObject& reused = scene.create("reused");
    // Destroying `a` freed two slots, and the test doesn't depend on which is handed out first.
    EXPECT_EQ(reused.id().index == aId.index || reused.id().index == childId.index, true);
    // The index alone can't tell old from new here, so an id has to carry more than its slot for
    // this to be null.
    EXPECT_EQ(scene.get(aId), nullptr);
    EXPECT_EQ(scene.get(childId), nullptr);

    while (scene.time() < 0.45f) scene.tick(1.0f / 60.0f);
    EXPECT_NE(scene.get(bId), nullptr);
    // The loop above stops within one frame past 0.45 s; five more frames add about 0.083 s, which
    // carries the time beyond the 0.5 s delay.
    for (int i = 0; i < 5; ++i) scene.tick(1.0f / 60.0f);
    EXPECT_EQ(scene.get(bId), nullptr);
}

// Writes to a list it doesn't own. The list has to live until the last tick, but may go before the
// scene, since only start and update touch it.
struct Recorder : platform::Component {
    std::vector<std::string>* events;
    std::string label;
    Recorder(std::vector<std::string>* e, std::string l) : events(e), label(std::move(l)) {}
    void start() override { events->push_back(label + ".start"); }
    void update() override { events->push_back(label + ".update"); }
};

// Adds a component while the scene is in the middle of updating the same object. The flag keeps it
// to one addition over later frames.
struct Spawner : platform::Component {
    std::vector<std::string>* events;
    explicit Spawner(std::vector<std::string>* e) : events(e) {}
    void update() override {
        if (spawned) return;
        spawned = true;
        gameObject().addComponent<Recorder>(events, "late");
    }
    bool spawned = false;
};

TEST_F(SceneTest, ComponentsStartBeforeTheirFirstUpdateAndLateOnesOnTheNextFrame) {
    std::vector<std::string> events;
    GameObject& parent = scene.create("parent");
    GameObject& child = scene.create("child", &parent);
    // The child's component is added before the parent's on purpose: starts follow the order of
    // adding, updates follow the tree with the parent first, and the expected list tells the two
    // apart.
    child.addComponent<Recorder>(&events, "child");
    parent.addComponent<Recorder>(&events, "parent");
    parent.addComponent<Spawner>(&events);
    scene.tick(0.016f);
    // "late" was added during this tick's updates and is absent altogether: it neither starts nor
    // updates until the next frame.
    EXPECT_EQ(events, (std::vector<std::string>{"child.start", "parent.start", "parent.update", "child.update"}));
    events.clear();
    scene.tick(0.016f);
    EXPECT_EQ(events, (std::vector<std::string>{"late.start", "parent.update", "late.update", "child.update"}));
}

TEST_F(SceneTest, ComponentsOfHiddenObjectsStartWhenShown) {
    std::vector<std::string> events;
    GameObject& o = scene.create("o");
    o.setActive(false);
    o.addComponent<Recorder>(&events, "o");
    scene.tick(0.016f);
    EXPECT_TRUE(events.empty());
    o.setActive(true);
    scene.tick(0.016f);
    // The start was put off, not lost, and the first update follows it within the same tick.
    EXPECT_EQ(events, (std::vector<std::string>{"o.start", "o.update"}));
}

struct SelfRemover : platform::Component {
    int updates = 0;
    void update() override {
        // The removal is the last thing update does, so no member is used after the component has
        // left its object.
        if (++updates == 2) gameObject().removeComponent(*this);
    }
};

struct Hider : platform::Component {
    GameObject* target;
    explicit Hider(GameObject* t) : target(t) {}
    void update() override { target->setActive(false); }
};

TEST_F(SceneTest, AnObjectHiddenByAnEarlierUpdateRunsNoMoreComponentsThatFrame) {
    std::vector<std::string> events;
    GameObject& first = scene.create("first");
    GameObject& later = scene.create("later");
    GameObject& child = scene.create("child", &later);
    GameObject& self = scene.create("self");
    first.addComponent<Hider>(&later);
    later.addComponent<Recorder>(&events, "later");
    child.addComponent<Recorder>(&events, "child");
    // Added before the Recorder on the same object, so it runs first and cuts off the Recorder's
    // update.
    self.addComponent<Hider>(&self);
    self.addComponent<Recorder>(&events, "self");
    scene.tick(0.016f);
    // Every component started while all were shown; hidden ones then sat the update out: the
    // later object and its child by another's update, the rest of "self" by its own.
    EXPECT_EQ(events, (std::vector<std::string>{"later.start", "child.start", "self.start"}));
}

TEST_F(SceneTest, AComponentCanRemoveItself) {
    GameObject& o = scene.create("o");
    o.addComponent<SelfRemover>();
    // Removal happens in the second tick; the other three show that the scene carries on without
    // the component.
    for (int i = 0; i < 5; ++i) scene.tick(0.016f);
    EXPECT_EQ(o.getComponent<SelfRemover>(), nullptr);
}

}  // namespace
