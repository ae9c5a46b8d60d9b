// [gl][audio] Sound sources follow the scene through OpenAL's silent "null" device: a play
// request starts the clip once, a one-shot's playing flag drops when it ends, a looping one plays
// on, and a clip that is missing or damaged (damaged.ogg: click.ogg cut inside its headers) is
// logged once and stays silent while the other clips play.
#include <chrono>
#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

#include "backend/gl/audio.h"
#include "fixture.h"
#include "platform/scene/scene.h"

namespace {

class GlAudio : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("ALSOFT_DRIVERS", "null", 1);
        app.log().capture();
        audio = std::make_unique<gl::Audio>(app.resources(), app.log());
        if (!audio->active()) GTEST_SKIP() << "OpenAL has no null device here";
        ASSERT_TRUE(app.startScene("glTest"));
        click = &*app.scene().find("click")->sound;
    }
    // Runs one frame of the scene and of the sound.
    void frame() {
        app.frame(1.0f / 60.0f);
        audio->update(app.scene());
    }
    platform::App app{gltest::fixtureConfig()};
    std::unique_ptr<gl::Audio> audio;
    platform::SoundSource* click = nullptr;
};

TEST_F(GlAudio, AOneShotPlaysOnceAndEnds) {
    click->play();
    frame();
    EXPECT_EQ(click->playRequests, 0) << "the request is consumed";
    EXPECT_TRUE(click->playing);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));  // the clip is 0.1 s long
    frame();
    EXPECT_FALSE(click->playing);
    EXPECT_EQ(app.log().count("sound"), 0);
}

TEST_F(GlAudio, ALoopPlaysOnUntilStopped) {
    click->loop = true;
    click->play();
    frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    frame();
    EXPECT_TRUE(click->playing);
    click->stop();
    frame();
    EXPECT_FALSE(click->playing);
}

TEST_F(GlAudio, AClipThatCannotBeReadIsLoggedOnceAndSilent) {
    struct Case {
        const char* clip;
        const char* line;
    };
    const Case cases[] = {
        {"sounds/none", "sound sounds/none.ogg is missing; it stays silent"},
        {"sounds/damaged", "sound sounds/damaged.ogg is not an Ogg Vorbis file"},
    };
    for (const Case& c : cases) {
        click->clip = c.clip;
        click->play();
        frame();
        click->play();
        frame();
        EXPECT_FALSE(click->playing) << c.clip;
        EXPECT_EQ(app.log().count(c.line), 1) << c.clip;
    }
    click->clip = "sounds/click";
    click->play();
    frame();
    EXPECT_TRUE(click->playing) << "a good clip still plays";
}

}  // namespace
