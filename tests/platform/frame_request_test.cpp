// [Scene][Frames] a frame is drawn only when the scene's look changed or something asked for it;
// a scene at rest lets the backend sleep until its wake time.
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "platform/scene/scene.h"
#include "platform/scene/scene_look.h"
#include "platform/sequence.h"
#include "support/test_app.h"

namespace {

struct FrameRequests : ::testing::Test {
    testing_support::TestApp t;
    platform::Scene& scene = t.app.scene();
    platform::GameObject& camera = scene.create("Main Camera");
    platform::GameObject& panel = scene.create("panel");
    platform::GameObject& label = scene.create("label", &panel);

    FrameRequests() {
        camera.camera.emplace();
        camera.light.emplace();
        panel.mesh.emplace().texture = "textures/panel";
        label.text.emplace().text = "00:00:01";
    }
    // Runs one frame and, like a backend, draws it when it must; true when it did.
    bool frame(float dt = 1.0f / 60.0f) {
        scene.tick(dt);
        const bool drawn = scene.needsFrame();
        if (drawn) scene.frameDrawn();
        return drawn;
    }
};

TEST_F(FrameRequests, AnythingThatChangesThePictureNeedsAFrameAndAStillSceneNone) {
    const struct {
        const char* what;
        std::function<void(FrameRequests&)> change;
    } changes[] = {
        {"a move", [](FrameRequests& f) { f.label.local.position.x += 0.01f; }},
        {"a turn", [](FrameRequests& f) { f.panel.rotateLocal({0.0f, 1.0f, 0.0f}); }},
        {"a scale", [](FrameRequests& f) { f.panel.local.scale *= 0.5f; }},
        {"a tint", [](FrameRequests& f) { f.panel.mesh->tint.a = 0.5f; }},
        {"a texture", [](FrameRequests& f) { f.panel.mesh->texture = "textures/other"; }},
        {"a label's text", [](FrameRequests& f) { f.label.text->text = "00:00:02"; }},
        {"a label's colour", [](FrameRequests& f) { f.label.text->color.r = 0.0f; }},
        {"hiding", [](FrameRequests& f) { f.label.setActive(false); }},
        {"a new object", [](FrameRequests& f) { f.scene.create("star", &f.panel); }},
        {"the camera", [](FrameRequests& f) { f.camera.camera->fieldOfView = 50.0f; }},
        {"the zoom", [](FrameRequests& f) { f.camera.camera->zoom.scale = 2.0f; }},
        {"a light", [](FrameRequests& f) { f.camera.light->intensity = 0.5f; }},
        {"a request", [](FrameRequests& f) { f.scene.requestFrame(); }},
    };
    EXPECT_TRUE(frame()) << "a new scene's first frame";
    for (const auto& c : changes) {
        EXPECT_FALSE(frame()) << "before " << c.what;
        EXPECT_TRUE(scene.atRest()) << "before " << c.what;
        c.change(*this);
        EXPECT_TRUE(frame()) << c.what;
        EXPECT_FALSE(frame()) << "the frame after " << c.what;
    }
    // Writing the same values again shows nothing new.
    label.text->text = std::string(label.text->text);
    panel.local.position = panel.local.position;
    EXPECT_FALSE(frame());
}

TEST_F(FrameRequests, ClipsAndSequencesKeepFramesComingButDrawOnlyWhatMoves) {
    frame();
    platform::Sequence& s = scene.startSequence(panel.id());
    s.wait(0.5f).then([&] { panel.mesh->tint.r = 0.0f; });
    int drawn = 0, awake = 0;
    for (int i = 0; i < 60; ++i) {
        drawn += frame();
        awake += !scene.atRest();
    }
    EXPECT_EQ(drawn, 1) << "the waiting draws nothing, its step once";
    EXPECT_GE(awake, 29) << "the wait keeps the scene from resting";
    EXPECT_TRUE(scene.atRest());
}

TEST_F(FrameRequests, AWakeIsAskedAnewEveryFrameAndTheRestPassesWholeOnTheClock) {
    scene.wakeAt(2.0f);
    scene.wakeAt(1.0f);
    frame();
    EXPECT_FLOAT_EQ(scene.nextWake(), 1.0f) << "the earliest wake";
    frame();
    EXPECT_EQ(scene.nextWake(), std::numeric_limits<float>::infinity()) << "not asked again";

    // A backend that slept 3 s at rest: the clock moves on 3 s, the frame itself a capped step.
    const float before = scene.time();
    t.app.frame(3.2f, 3.0f);
    EXPECT_NEAR(scene.time() - before, 3.0f + platform::App::maxFrameTime, 1e-4f);
    EXPECT_FLOAT_EQ(scene.deltaTime(), platform::App::maxFrameTime);
}

TEST_F(FrameRequests, ANewScreenSizeNeedsAFrame) {
    frame();
    t.app.setScreenSize(t.app.screenSize());
    EXPECT_FALSE(frame());
    t.app.setScreenSize({720.0f, 1280.0f});
    EXPECT_TRUE(frame());
}

// The look of what lies behind an overlay ignores the overlay's subtree and nothing else.
TEST_F(FrameRequests, TheLookBehindAnOverlayChangesOnlyWithWhatLiesOutsideIt) {
    const std::uint64_t behind = platform::lookOf(scene, panel.id());
    EXPECT_NE(behind, platform::lookOf(scene));
    label.text->text = "00:00:02";
    panel.local.position.x = 1.0f;
    EXPECT_EQ(platform::lookOf(scene, panel.id()), behind);
    camera.local.position.x = 1.0f;
    EXPECT_NE(platform::lookOf(scene, panel.id()), behind);
}

}  // namespace
