// [gl][formats] The small file formats the backend reads itself: WAV clips and sprite sheets.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/gl/sprite_atlas.h"
#include "backend/gl/wav.h"
#include "platform/files.h"

namespace {

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void tag(std::vector<std::uint8_t>& out, const char* name) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(name[i]));
}

// A WAV file: RIFF header, an optional odd-sized chunk to skip, "fmt ", "data".
std::vector<std::uint8_t> wav(std::uint16_t format, std::uint16_t channels, std::uint16_t bits, std::uint32_t dataBytes,
                              std::uint32_t declaredBytes) {
    std::vector<std::uint8_t> out;
    tag(out, "RIFF");
    put32(out, 0);
    tag(out, "WAVE");
    tag(out, "LIST");
    put32(out, 3);
    tag(out, "abc");  // three bytes and the padding
    tag(out, "fmt ");
    put32(out, 16);
    put16(out, format);
    put16(out, channels);
    put32(out, 22050);
    put32(out, 22050u * channels * bits / 8);
    put16(out, static_cast<std::uint16_t>(channels * bits / 8));
    put16(out, bits);
    tag(out, "data");
    put32(out, declaredBytes);
    for (std::uint32_t i = 0; i < dataBytes; ++i) out.push_back(static_cast<std::uint8_t>(i));
    return out;
}

TEST(GlWav, ReadsPcmAndSkipsOtherChunks) {
    std::string error;
    std::optional<gl::PcmSound> sound = gl::parseWav(wav(1, 1, 16, 4410, 4410), error);
    ASSERT_TRUE(sound) << error;
    EXPECT_EQ(sound->channels, 1);
    EXPECT_EQ(sound->bitsPerSample, 16);
    EXPECT_EQ(sound->sampleRate, 22050);
    EXPECT_EQ(sound->samples.size(), 4410u);
    EXPECT_NEAR(sound->seconds(), 0.1, 1e-9);
    EXPECT_EQ(sound->samples[3], 3);

    // A file cut short keeps its whole sample frames.
    sound = gl::parseWav(wav(1, 2, 16, 103, 400), error);
    ASSERT_TRUE(sound) << error;
    EXPECT_EQ(sound->samples.size(), 100u);

    // The fixture's clip, as the generator writes them.
    auto bytes = platform::readFileBytes(
        std::string(PYRAMIDS_SOURCE_DIR) + "/tests/backend/gl/fixtures/assets/sounds/click.wav", platform::readCap::asset);
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(gl::parseWav(*bytes, error)) << error;
}

TEST(GlWav, RefusesWhatItCannotPlay) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    std::vector<std::uint8_t> noData = wav(1, 1, 16, 0, 0);
    noData.resize(noData.size() - 8);
    const Case cases[] = {
        {{}, "RIFF"},
        {{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}, "RIFF"},
        {wav(3, 1, 32, 64, 64), "PCM"},
        {wav(1, 6, 16, 64, 64), "mono or stereo"},
        {wav(1, 1, 24, 64, 64), "mono or stereo"},
        {wav(1, 1, 16, 0, 0), "no samples"},
        {noData, "no data"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(gl::parseWav(c.bytes, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(GlSpriteAtlas, TurnsPixelRectanglesIntoTextureRectangles) {
    std::string error;
    auto atlas = gl::parseSpriteAtlas(R"({"size": [200, 100], "sprites": {"frame": [20, 10, 50, 40]}})", error);
    ASSERT_TRUE(atlas) << error;
    const std::optional<glm::vec4> r = atlas->uvRect("frame");
    ASSERT_TRUE(r);
    // x from the left, y measured up from the bottom edge of the sprite.
    EXPECT_FLOAT_EQ(r->x, 0.1f);
    EXPECT_FLOAT_EQ(r->y, 0.5f);
    EXPECT_FLOAT_EQ(r->z, 0.25f);
    EXPECT_FLOAT_EQ(r->w, 0.4f);
    EXPECT_FALSE(atlas->uvRect("missing"));

    const char* bad[] = {"[]", R"({"sprites": {}})", R"({"size": [0, 5], "sprites": {}})", R"({"size": [2, 2]})",
                         R"({"size": [2, 2], "sprites": {"a": [1, 2, 3]}})", "not json",
                         // Numbers beyond a float's range are refused, not cast.
                         R"({"size": [1e39, 100], "sprites": {}})", R"({"size": [2, 2], "sprites": {"a": [1, 2, 3, -1e300]}})"};
    for (const char* text : bad) EXPECT_FALSE(gl::parseSpriteAtlas(text, error)) << text;
}

}  // namespace
