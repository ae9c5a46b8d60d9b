#pragma once
// Text as textured quads: UTF-8 is decoded, each character is found in the first loaded font that
// has it (DejaVu Sans for Latin, Greek and Cyrillic, then the fallbacks such as a CJK subset),
// baked once with stb_truetype into one greyscale atlas, and laid out in lines. A fallback is
// scaled to the main font's em and shares its baseline, so an ideograph beside a digit stands on
// the digit's line at the digit's size. CPU only: the renderer uploads the atlas when it changed.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace gl {

// The code points of UTF-8 text; a malformed byte becomes U+FFFD and decoding goes on.
std::vector<char32_t> decodeUtf8(std::string_view text);

enum class TextAlign { Left, Center, Right };
// "left", "center" or "right" (anything else centres).
TextAlign parseAlign(std::string_view align);

// One glyph placed in a line of text: positions in line heights, texture rectangle in [0, 1].
struct GlyphQuad {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
};

class GlyphAtlas {
public:
    // The atlas is `width` pixels wide, one byte a pixel, and as tall as its glyphs need: it starts
    // at `initialHeight` rows and doubles when a glyph does not fit, up to `maxHeight`.
    static constexpr int width = 1024;
    static constexpr int initialHeight = 128;
    static constexpr int maxHeight = 2048;
    static constexpr float bakePixels = 64.0f;  // line height at which glyphs are baked

    GlyphAtlas();
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Adds a font after those loaded (the first is the main one); false when the bytes are not a font.
    bool addFont(std::vector<std::uint8_t> bytes);
    // Keeps the main font only and forgets every glyph baked, so that the next layouts bake their
    // characters again from the fallbacks added then (earlier layouts no longer hold).
    void dropFallbacks();
    // True once a layout met a character no loaded font has.
    bool lacked() const { return lacked_; }
    bool hasFont() const { return !fonts_.empty(); }
    // True when a loaded font has the character; any other shows as the main font's missing box.
    bool covers(char32_t codepoint) const;
    // The main font's em (what a CSS font size measures) in line heights; 0 without a font.
    float emPerLine() const;

    // Lays out text, one line per '\n', in units of the line height: the block of lines is centred
    // vertically on y = 0 and placed left of, around or right of x = 0 by `align`. Bakes the glyphs
    // not yet in the atlas; when that makes the atlas taller, earlier layouts' texture rectangles
    // no longer hold.
    std::vector<GlyphQuad> layout(std::string_view text, TextAlign align);

    // The rows the atlas has now.
    int height() const { return height_; }
    // The atlas pixels (width x height, row 0 at v = 0), and whether glyphs were baked since the
    // last markUploaded().
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    bool dirty() const { return dirty_; }
    void markUploaded() { dirty_ = false; }
    // True once a glyph did not fit (logged by the caller once).
    bool overflowed() const { return overflowed_; }

private:
    struct Font;
    struct Glyph {
        int font = 0;
        int index = 0;       // glyph index inside its font
        float advance = 0;   // in bake pixels
        glm::vec2 min{0.0f}, max{0.0f};      // box relative to the pen, y up, bake pixels
        glm::vec2 pixelMin{0.0f}, pixelMax{0.0f};  // its rectangle in the atlas, in pixels
        bool visible = false;
    };
    const Glyph& glyph(char32_t codepoint);
    // The first font that has the character and its glyph there, or font 0 and glyph 0 (the box).
    std::pair<int, int> find(char32_t codepoint) const;
    bool reserve(int width, int height, int& x, int& y);

    std::vector<std::unique_ptr<Font>> fonts_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    int height_ = initialHeight;
    std::vector<std::uint8_t> pixels_;
    int cursorX_ = 0;
    int cursorY_ = 0;
    int shelfHeight_ = 0;
    bool dirty_ = false;
    bool overflowed_ = false;
    bool lacked_ = false;
};

}  // namespace gl
