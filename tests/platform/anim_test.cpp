// [Anim] clips sampled by time and played by name.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/anim/clip.h"
#include "platform/scene/scene.h"
#include "support/test_app.h"

namespace {

// Checks animation clips from JSON to a moving object: parsing, sampling at a time, the error text
// for refused data, and playback by name. turn() builds the clip that the sampling and playback
// tests share, with a half turn about z and a move of 2 along x, both over 0.5 s. Parsing returns
// an optional and fills the error string when it refuses, so the refusal tests check both.
platform::AnimationClip turn() {
    std::string error;
    auto clip = platform::AnimationClip::fromJson(
        nlohmann::json::parse(R"({"name": "turn", "rotation": [[0, 0, 0, 0], [0.25, 0, 0, 90], [0.5, 0, 0, 180]],
                                  "position": [[0, 0, 0, 0], [0.5, 2, 0, 0]]})"),
        error);
    EXPECT_TRUE(clip.has_value()) << error;
    return *clip;
}

TEST(Clip, SamplesInterpolateAndHoldAtTheEnds) {
    const platform::AnimationClip clip = turn();
    // The JSON gives no duration, so it comes from the last key time, 0.5.
    EXPECT_FLOAT_EQ(clip.duration, 0.5f);
    EXPECT_NEAR(clip.sample(0.25f).position->x, 1.0f, 1e-5f);
    // 0.125 s is halfway between the keys at 0 and 0.25 s, so the angle is halfway from 0 to 90
    // degrees.
    EXPECT_NEAR(platform::eulerFromQuat(*clip.sample(0.125f).rotation).z, 45.0f, 1e-3f);
    // A time past the end holds the last key and neither wraps round nor extrapolates.
    EXPECT_NEAR(platform::eulerFromQuat(*clip.sample(9.0f).rotation).z, 180.0f, 1e-3f);
    // A track that the clip lacks yields no value, which keeps it distinct from a real scale of
    // zero or one.
    EXPECT_FALSE(clip.sample(0.1f).scale.has_value());
}

TEST(Clip, MalformedDataIsRefusedWithAReason) {
    // In turn: no name and an empty track, a key of three numbers where four are needed, and key
    // times that run backwards from 0.5 to 0.1.
    const char* bad[] = {R"({"rotation": []})", R"({"name": "x", "position": [[0, 1, 2]]})",
                         R"({"name": "x", "scale": [[0.5, 1, 1, 1], [0.1, 1, 1, 1]]})"};
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(platform::AnimationClip::fromJson(nlohmann::json::parse(text), error).has_value()) << text;
        EXPECT_FALSE(error.empty());
    }
}

TEST(Clip, AFieldOfTheWrongKindOrOutOfRangeIsRefusedByName) {
    struct Case {
        const char* json;
        const char* error;
    };
    // A message names the clip and the field, and counts keys from 0, so "position[1]" is the
    // second key. 1e39 is a valid double but exceeds the largest float, about 3.4e38. A control
    // character in a name is written as an escape, so it cannot disturb the log line.
    const Case cases[] = {
        {R"({"name": "x", "loop": 1})", R"(clip "x": "loop" must be true or false)"},
        {R"({"name": "x", "duration": "0.2"})", R"(clip "x": "duration" must be a number that fits in a float)"},
        {R"({"name": "x", "duration": -1})", R"(clip "x": "duration" must not be negative)"},
        {R"({"name": "x", "ease": 2})", R"(clip "x": "ease" must be a string)"},
        {R"({"name": "x", "ease": "bounce"})", R"(clip "x": "ease" must be "linear" or "inOut")"},
        {R"({"name": "x", "scale": {"t": 1}})", R"(clip "x": "scale" must be a list of keys)"},
        {R"({"name": "x", "position": [[0, 0, 0, 0], [0.5, 1e39, 0, 0]]})",
         R"(clip "x": "position[1]" must be [time, x, y, z], numbers that fit in a float)"},
        {R"({"name": "x\r", "loop": 1})", R"(clip "x\x0d": "loop" must be true or false)"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(platform::AnimationClip::fromJson(nlohmann::json::parse(c.json), error).has_value()) << c.json;
        EXPECT_EQ(error, c.error) << c.json;
    }
    // A clip parsed without the depth bound is still read without walking its depth.
    const std::string deep = R"({"name": "x", "scale": [)" + std::string(100000, '[') + std::string(100000, ']') + "]}";
    std::string error;
    EXPECT_FALSE(platform::AnimationClip::fromJson(nlohmann::json::parse(deep), error).has_value());
    // The first key is itself a list of lists and not four numbers, so it is refused at the top
    // level.
    EXPECT_EQ(error, R"(clip "x": "scale[0]" must be [time, x, y, z], numbers that fit in a float)");
}

TEST(ClipPlayer, PlaysByNameUntilTheClipEnds) {
    testing_support::TestApp t;
    platform::GameObject& o = t.app.scene().create("LevelContainer");
    o.clips.emplace();
    o.clips->add(std::make_shared<const platform::AnimationClip>(turn()));
    // An unknown name is reported by the return value and leaves the player usable for the next
    // call.
    EXPECT_FALSE(o.clips->play("missing"));
    EXPECT_TRUE(o.clips->play("turn"));
    int frames = 0;
    // The limit of 100 frames ends the test if the clip never finishes.
    while (o.clips->isPlaying() && frames < 100) {
        t.app.scene().tick(1.0f / 60.0f);
        ++frames;
    }
    // 0.5 s at 60 frames a second is 30 ticks; one more or less would mean that the end is
    // detected late or early.
    EXPECT_EQ(frames, 30);
    // The object keeps the clip's final pose after playback stops.
    EXPECT_NEAR(o.localEulerAngles().z, 180.0f, 1e-3f);
    EXPECT_NEAR(o.local.position.x, 2.0f, 1e-5f);
}

}  // namespace
