// [gl][text] UTF-8 decoding and the glyph atlas's layout, with the DejaVu Sans the fixture ships;
// and the packaged font, cut down to the characters the game shows, still drawing every one.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "backend/gl/glyph_atlas.h"
#include "platform/files.h"
#include "text/string_table.h"

namespace {

const std::string fontFile = std::string(PYRAMIDS_SOURCE_DIR) + "/tests/backend/gl/fixtures/assets/fonts/DejaVuSans.ttf";

TEST(GlText, DecodesUtf8AndReplacesWhatIsBroken) {
    struct Case {
        std::string text;
        std::u32string expected;
    };
    const Case cases[] = {
        {"Ok", U"Ok"},
        {"\xD0\x9F\xD1\x8F", U"Пя"},                  // Cyrillic, two bytes each
        {"\xE5\xB1\xB1", U"山"},                       // three bytes
        {"\xF0\x9F\x80\x84", U"\U0001F004"},          // four bytes (a mahjong tile)
        {"a\x80z", U"a\uFFFDz"},                       // a lone continuation byte
        {"\xD0", U"\uFFFD"},                           // cut short at the end
        {"\xE5\xB1z", U"\uFFFD\uFFFDz"},               // cut short inside
        {"\xC0\xAF", U"\uFFFD\uFFFD"},                 // overlong '/'
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},       // a surrogate
        {"\xFF", U"\uFFFD"},
    };
    for (const Case& c : cases) {
        const std::vector<char32_t> got = gl::decodeUtf8(c.text);
        EXPECT_EQ(std::u32string(got.begin(), got.end()), c.expected) << c.text;
    }
}

class GlGlyphAtlas : public ::testing::Test {
protected:
    void SetUp() override {
        auto bytes = platform::readFileBytes(fontFile, platform::readCap::asset);
        if (!bytes) GTEST_SKIP() << "no DejaVu Sans at " << fontFile;
        ASSERT_TRUE(atlas.addFont(std::move(*bytes)));
    }
    gl::GlyphAtlas atlas;
};

TEST_F(GlGlyphAtlas, AlignsLinesAroundTheOrigin) {
    auto extent = [](const std::vector<gl::GlyphQuad>& quads) {
        glm::vec4 box(1e9f, 1e9f, -1e9f, -1e9f);
        for (const gl::GlyphQuad& q : quads) box = glm::vec4(glm::min(glm::vec2(box), q.min), glm::max(glm::vec2(box.z, box.w), q.max));
        return box;
    };
    const glm::vec4 left = extent(atlas.layout("Hello", gl::TextAlign::Left));
    const glm::vec4 right = extent(atlas.layout("Hello", gl::TextAlign::Right));
    const glm::vec4 centre = extent(atlas.layout("Hello", gl::TextAlign::Center));
    EXPECT_GE(left.x, 0.0f);
    EXPECT_LE(right.z, 0.01f);
    EXPECT_NEAR(centre.x + centre.z, 0.0f, 0.1f);
    // One line is about one unit tall and centred on y = 0; a second line goes below the first.
    EXPECT_LT(centre.w - centre.y, 1.0f);
    EXPECT_NEAR(centre.y + centre.w, 0.0f, 0.4f);
    const glm::vec4 two = extent(atlas.layout("Hello\nHello", gl::TextAlign::Center));
    EXPECT_GT(two.w - two.y, 1.5f);
    EXPECT_NEAR(two.y + two.w, centre.y + centre.w, 0.1f);
}

TEST_F(GlGlyphAtlas, BakesLatinAndCyrillicOnceAndMarksTheRows) {
    EXPECT_FALSE(atlas.dirty());
    const auto quads = atlas.layout("Ab Пирамиды", gl::TextAlign::Left);
    EXPECT_EQ(quads.size(), 10u);  // the space has no picture
    EXPECT_TRUE(atlas.dirty());
    atlas.markUploaded();
    atlas.layout("Пирамиды", gl::TextAlign::Left);
    EXPECT_FALSE(atlas.dirty()) << "glyphs already baked must not be baked again";
    // A character no font has still takes a box, so the player sees that something is missing.
    EXPECT_EQ(atlas.layout("\U0001F004", gl::TextAlign::Left).size(), 1u);
    EXPECT_FALSE(atlas.overflowed());
}

// The atlas starts small and grows as glyphs come; every quad of a layout, those baked before the
// atlas grew among them, must point at its glyph's ink in the taller atlas.
TEST_F(GlGlyphAtlas, GrowsAsGlyphsComeAndKeepsEveryQuadOnItsInk) {
    EXPECT_EQ(atlas.height(), gl::GlyphAtlas::initialHeight);
    const auto first = atlas.layout("Ab", gl::TextAlign::Left);
    EXPECT_EQ(atlas.height(), gl::GlyphAtlas::initialHeight) << "two glyphs fit the first rows";
    std::string many;
    for (char c = 0x21; c < 0x7F; ++c) many += c;
    many += "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюя";
    const auto quads = atlas.layout(many, gl::TextAlign::Left);
    ASSERT_GT(atlas.height(), gl::GlyphAtlas::initialHeight);
    EXPECT_LE(atlas.height(), 512) << "the atlas grows only as far as its glyphs need";
    EXPECT_FALSE(atlas.overflowed());
    ASSERT_EQ(atlas.pixels().size(), static_cast<std::size_t>(gl::GlyphAtlas::width) * atlas.height());

    const glm::vec2 extent(gl::GlyphAtlas::width, atlas.height());
    auto inkUnder = [&](const gl::GlyphQuad& q) {
        const glm::ivec2 a(glm::min(q.uvMin, q.uvMax) * extent);
        const glm::ivec2 b(glm::max(q.uvMin, q.uvMax) * extent);
        int ink = 0;
        for (int y = a.y; y < b.y; ++y) {
            for (int x = a.x; x < b.x; ++x) ink += atlas.pixels()[static_cast<std::size_t>(y) * gl::GlyphAtlas::width + x] > 0;
        }
        return ink;
    };
    for (std::size_t i = 0; i < quads.size(); ++i) {
        EXPECT_GE(glm::min(quads[i].uvMin.y, quads[i].uvMax.y), 0.0f);
        EXPECT_LE(glm::max(quads[i].uvMin.y, quads[i].uvMax.y), 1.0f);
        EXPECT_GT(inkUnder(quads[i]), 0) << "quad " << i;
    }
    // "A" was laid out at the first height: laid out again now, it covers the same pixels.
    const auto again = atlas.layout("A", gl::TextAlign::Left);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(glm::ivec2(again[0].uvMin * extent),
              glm::ivec2(first[0].uvMin * glm::vec2(gl::GlyphAtlas::width, gl::GlyphAtlas::initialHeight)));
}

// The clock and the counters put digits beside ideographs ("12:34 時間"): the CJK fallback's glyphs
// must stand on the digits' baseline and be drawn at the main font's em, not shrunk to its own
// taller line. Measured on the inked pixels baked into the atlas.
TEST_F(GlGlyphAtlas, SetsIdeographsOnTheDigitsBaselineAtTheirSize) {
    const std::string cjkFile = std::string(PYRAMIDS_SOURCE_DIR) + "/tests/backend/gl/fixtures/assets/fonts/cjk/Japanese.otf";
    auto bytes = platform::readFileBytes(cjkFile, platform::readCap::asset);
    ASSERT_TRUE(bytes && atlas.addFont(std::move(*bytes)));
    ASSERT_TRUE(atlas.covers(U'時'));
    const auto quads = atlas.layout("12:34 時間", gl::TextAlign::Left);
    ASSERT_EQ(quads.size(), 7u);
    EXPECT_FALSE(atlas.lacked());

    // The inked rows of one quad, in line heights from the layout's origin (y up).
    const glm::vec2 extent(gl::GlyphAtlas::width, atlas.height());
    auto inkRows = [&](const gl::GlyphQuad& q) {
        const glm::ivec2 a(glm::min(q.uvMin, q.uvMax) * extent);
        const glm::ivec2 b(glm::max(q.uvMin, q.uvMax) * extent);
        int top = b.y, bottom = a.y - 1;
        for (int y = a.y; y < b.y; ++y) {
            for (int x = a.x; x < b.x; ++x) {
                if (atlas.pixels()[static_cast<std::size_t>(y) * gl::GlyphAtlas::width + x] > 127) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        // Atlas row a.y is the quad's top (max.y); a row is (max.y - min.y) / (b.y - a.y) high.
        const float row = (q.max.y - q.min.y) / static_cast<float>(b.y - a.y);
        return glm::vec2(q.max.y - static_cast<float>(bottom + 1 - a.y) * row, q.max.y - static_cast<float>(top - a.y) * row);
    };
    const glm::vec2 one = inkRows(quads[0]);
    const glm::vec2 time = inkRows(quads[5]);
    const glm::vec2 interval = inkRows(quads[6]);
    const float em = atlas.emPerLine();
    // An ideograph's ink sits a few hundredths of an em below the baseline, never a tenth.
    EXPECT_NEAR(time.x, one.x, 0.1f * em) << "時 stands on the digits' baseline";
    EXPECT_NEAR(interval.x, one.x, 0.1f * em) << "間 stands on the digits' baseline";
    // Digits are about 0.73 em tall, ideographs about 0.85 em.
    const float ratio = (time.y - time.x) / (one.y - one.x);
    EXPECT_GT(ratio, 1.05f) << "the ideograph is drawn at the digits' em, not shrunk";
    EXPECT_LT(ratio, 1.35f);
}

TEST(GlGlyphAtlasFonts, RefusesBytesThatAreNoFont) {
    gl::GlyphAtlas atlas;
    EXPECT_FALSE(atlas.addFont({}));
    EXPECT_FALSE(atlas.addFont({'n', 'o', 'p', 'e', 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(atlas.hasFont());
    EXPECT_TRUE(atlas.layout("text", gl::TextAlign::Center).empty());
}

// The packaged fonts draw every character of every localisation table and of printable ASCII
// (counters, the clock, level names), so no text shows a missing box: DejaVu Sans for every
// language, with a Chinese, Japanese or Korean table's own cut font behind it; and every table's
// own name in the language list, whatever the language shown, from DejaVu Sans and the language
// names' font.
TEST(GlPackagedFont, DrawsEveryCharacterOfEveryTable) {
    const std::string assets = std::string(PYRAMIDS_SOURCE_DIR) + "/assets";
    auto atlasFor = [&](const std::vector<std::string>& fallbacks) {
        auto atlas = std::make_unique<gl::GlyphAtlas>();
        for (const std::string& file : fallbacks) {
            if (file != "fonts/DejaVuSans.ttf" && !std::filesystem::exists(assets + "/" + file)) continue;
            auto bytes = platform::readFileBytes(assets + "/" + file, platform::readCap::asset);
            EXPECT_TRUE(bytes && atlas->addFont(std::move(*bytes))) << file;
        }
        return atlas;
    };
    auto lacking = [](gl::GlyphAtlas& atlas, const std::string& text) {
        std::set<char32_t> lacked;
        for (char32_t c : gl::decodeUtf8(text)) {
            if (c != U'\n' && c != U'\r' && c != U'\t' && !atlas.covers(c)) lacked.insert(c);
        }
        std::ostringstream missing;
        for (char32_t c : lacked) missing << " U+" << std::hex << static_cast<unsigned>(c);
        return missing.str();
    };

    std::string ascii;
    for (char c = 0x20; c < 0x7F; ++c) ascii += c;
    EXPECT_EQ(lacking(*atlasFor({"fonts/DejaVuSans.ttf"}), ascii), "") << "printable ASCII";
    std::size_t tables = 0;
    std::string ownNames;
    for (const auto& file : std::filesystem::directory_iterator(assets + "/Localization")) {
        std::optional<std::string> table = platform::readFileText(file.path().string(), platform::readCap::localisationTable);
        ASSERT_TRUE(table) << file.path();
        ++tables;
        const std::string language = file.path().stem().string();
        auto atlas = atlasFor({"fonts/DejaVuSans.ttf", "fonts/cjk/" + language + ".otf"});
        EXPECT_EQ(lacking(*atlas, *table), "")
            << file.path().filename().string() << " uses characters its fonts lack: run tools/assets/generate.sh";
        pugi::xml_document document;
        std::string error;
        if (std::optional<text::StringTable> entries = text::readStringTable(*table, document, error)) {
            if (auto name = entries->find("languageName"); name != entries->end()) ownNames += name->second;
        }
    }
    EXPECT_GE(tables, 20u) << "twenty tables";
    EXPECT_EQ(lacking(*atlasFor({"fonts/DejaVuSans.ttf", "fonts/LanguageNames.otf"}), ownNames), "")
        << "the language list's names: run tools/assets/generate.sh";
}

}  // namespace
