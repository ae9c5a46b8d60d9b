// [gl][formats] The small file formats the backend reads itself: Ogg Vorbis clips and sprite
// sheets, and the packaged sheets holding every sprite the scenes name. The clip fixtures were encoded with oggenc: click.ogg a 0.1 s mono click at 22050 Hz,
// stereo.ogg 2205 frames of two tones at 44100 Hz.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "backend/gl/ogg_vorbis.h"
#include "backend/gl/sprite_atlas.h"
#include "platform/files.h"

namespace {

std::vector<std::uint8_t> fileBytes(const std::string& path) {
    return platform::readFileBytes(std::string(PYRAMIDS_SOURCE_DIR) + "/" + path, platform::readCap::asset)
        .value_or(std::vector<std::uint8_t>{});
}

TEST(GlOggVorbis, DecodesLengthChannelsAndRate) {
    struct Case {
        const char* file;
        int channels;
        int sampleRate;
        std::size_t frames;
    };
    const Case cases[] = {
        {"tests/backend/gl/fixtures/assets/sounds/click.ogg", 1, 22050, 2205},
        {"tests/backend/gl/fixtures/assets/sounds/stereo.ogg", 2, 44100, 2205},
        // The packaged theme loops: a frame more or less than its 24 seconds would break the beat.
        {"assets/sounds/menu_theme.ogg", 1, 22050, 24 * 22050},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::optional<gl::PcmSound> sound = gl::decodeOggVorbis(fileBytes(c.file), error);
        ASSERT_TRUE(sound) << c.file << ": " << error;
        EXPECT_EQ(sound->channels, c.channels) << c.file;
        EXPECT_EQ(sound->sampleRate, c.sampleRate) << c.file;
        EXPECT_EQ(sound->samples.size(), c.frames * static_cast<std::size_t>(c.channels)) << c.file;
        EXPECT_NEAR(sound->seconds(), static_cast<double>(c.frames) / c.sampleRate, 1e-9) << c.file;
    }
    // The two tones are interleaved left, right: the channels differ.
    std::string error;
    const std::optional<gl::PcmSound> stereo =
        gl::decodeOggVorbis(fileBytes("tests/backend/gl/fixtures/assets/sounds/stereo.ogg"), error);
    ASSERT_TRUE(stereo);
    long difference = 0;
    for (std::size_t i = 0; i + 1 < stereo->samples.size(); i += 2) difference += std::abs(stereo->samples[i] - stereo->samples[i + 1]);
    EXPECT_GT(difference, 1000L * static_cast<long>(stereo->samples.size() / 2));

    // A file cut short after its headers keeps the sound before the cut.
    std::vector<std::uint8_t> cut = fileBytes("assets/sounds/menu_theme.ogg");
    cut.resize(cut.size() / 2);
    const std::optional<gl::PcmSound> part = gl::decodeOggVorbis(cut, error);
    ASSERT_TRUE(part) << error;
    EXPECT_GT(part->seconds(), 8.0);
    EXPECT_LT(part->seconds(), 16.0);
}

// The click with a 32-bit field of its comment packet (on the second page, after the 58 bytes of
// the first) overwritten: at `field` 0 the vendor string's length, at 1 the count of comments.
std::vector<std::uint8_t> clickWithCommentField(int field, std::uint32_t value) {
    std::vector<std::uint8_t> bytes = fileBytes("tests/backend/gl/fixtures/assets/sounds/click.ogg");
    const std::size_t packet = 58 + 27 + bytes.at(58 + 26);
    const std::size_t vendor = bytes.at(packet + 7) | bytes.at(packet + 8) << 8;
    const std::size_t at = field == 0 ? packet + 7 : packet + 11 + vendor;
    for (int i = 0; i < 4; ++i) bytes.at(at + static_cast<std::size_t>(i)) = static_cast<std::uint8_t>(value >> (8 * i));
    return bytes;
}

TEST(GlOggVorbis, RefusesWhatItCannotDecode) {
    const std::vector<std::uint8_t> click = fileBytes("tests/backend/gl/fixtures/assets/sounds/click.ogg");
    ASSERT_GT(click.size(), 200u);
    std::string error;
    ASSERT_TRUE(gl::decodeOggVorbis(clickWithCommentField(1, 0), error)) << "the click has no comments: unchanged, it decodes";
    std::vector<std::uint8_t> headerOnly(click.begin(), click.begin() + 40);
    std::vector<std::uint8_t> scrambled = click;
    for (std::size_t i = 0; i < scrambled.size(); i += 3) scrambled[i] ^= 0x5A;
    const std::vector<std::uint8_t> riff = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", {}, "empty"},
        {"a WAV header", riff, "not an Ogg Vorbis file"},
        {"cut inside the headers", headerOnly, "not an Ogg Vorbis file"},
        {"scrambled", scrambled, "not an Ogg Vorbis file"},
        // Lengths past the packet's end, which stb_vorbis would trust and write past its memory.
        {"a huge vendor length", clickWithCommentField(0, 0xFFFFFFFFu), "damaged comment header"},
        {"a huge comment count", clickWithCommentField(1, 0x20000000u), "damaged comment header"},
        {"a comment count past the packet", clickWithCommentField(1, 1000), "damaged comment header"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(gl::decodeOggVorbis(c.bytes, error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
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

// A sprite the sheet lacks is drawn as the whole sheet: every sprite a packaged scene or template
// names is on its sheet.
TEST(GlSpriteAtlas, EverySpriteThePackagedScenesNameIsOnItsSheet) {
    std::map<std::string, std::optional<gl::SpriteAtlas>> sheets;
    int named = 0;
    std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& j, const std::string& file) {
        if (j.is_object() && j.contains("texture") && j.contains("sprite") && j["texture"].is_string() && j["sprite"].is_string()) {
            const std::string texture = j["texture"];
            auto [sheet, added] = sheets.try_emplace(texture);
            if (added) {
                const std::vector<std::uint8_t> bytes = fileBytes("assets/" + texture + ".json");
                std::string error;
                sheet->second = gl::parseSpriteAtlas(std::string(bytes.begin(), bytes.end()), error);
            }
            ASSERT_TRUE(sheet->second) << texture << ".json, named in " << file;
            EXPECT_TRUE(sheet->second->uvRect(j["sprite"])) << file << " names the sprite " << j["sprite"] << ", not on " << texture;
            ++named;
        }
        if (j.is_structured()) {
            for (const nlohmann::json& item : j) walk(item, file);
        }
    };
    for (const char* folder : {"assets/scenes", "assets/templates"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(PYRAMIDS_SOURCE_DIR) + "/" + folder)) {
            if (entry.path().extension() != ".json") continue;
            const std::vector<std::uint8_t> bytes = platform::readFileBytes(entry.path().string(), platform::readCap::asset).value_or(std::vector<std::uint8_t>{});
            walk(nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false), entry.path().filename().string());
        }
    }
    EXPECT_GT(named, 20);
}

}  // namespace
