// [Sequence] timed sequences bound to their owner.
#include <gtest/gtest.h>

#include "platform/scene/scene.h"
#include "support/test_app.h"

namespace {

struct Timed : platform::Component {
    std::vector<long> ranAt;
    void fire(float seconds) {
        after(seconds, [this] { ranAt.push_back(scene().frameCount()); });
    }
};

TEST(Sequence, WaitsAreMeasuredFromTheFrameThatStartedThem) {
    testing_support::TestApp t;
    platform::Scene& scene = t.app.scene();
    Timed& timed = scene.create("o").addComponent<Timed>();
    scene.tick(0.1f);
    timed.fire(0.3f);  // started between frames 0 and 1
    for (int i = 0; i < 5; ++i) scene.tick(0.1f);
    ASSERT_EQ(timed.ranAt.size(), 1u);
    EXPECT_EQ(timed.ranAt[0], 3);  // frames 1, 2 and 3 add up 0.3 s
}

TEST(Sequence, LeftoverTimePassesToTheNextWait) {
    testing_support::TestApp t;
    platform::Scene& scene = t.app.scene();
    platform::GameObject& o = scene.create("o");
    std::vector<long> steps;
    scene.tick(0.25f);
    scene.startSequence(o.id())
        .wait(0.375f)
        .then([&] { steps.push_back(scene.frameCount()); })
        .wait(0.125f)
        .then([&] { steps.push_back(scene.frameCount()); });
    // Frames of 0.25 s: 0.375 s is reached in frame 2 (0.5 s), leaving 0.125 s, which covers the
    // second wait at once.
    for (int i = 0; i < 4; ++i) scene.tick(0.25f);
    EXPECT_EQ(steps, (std::vector<long>{2, 2}));
}

TEST(Sequence, DiesWithItsOwner) {
    testing_support::TestApp t;
    platform::Scene& scene = t.app.scene();
    platform::GameObject& parent = scene.create("parent");
    platform::GameObject& owner = scene.create("owner", &parent);
    bool ran = false;
    scene.startSequence(owner.id()).wait(0.1f).then([&] { ran = true; });
    scene.destroy(parent);  // the owner goes with its parent at the end of the next frame
    for (int i = 0; i < 10; ++i) scene.tick(0.05f);
    EXPECT_FALSE(ran);
    EXPECT_EQ(scene.sequenceCount(), 0u);
}

}  // namespace
