/*
 * Turns UTF-8 text into textured quads, rasterising each character the first time it is met.
 * layout() drives the work: it decodes the text, asks glyph() for each code point, and places the
 * results along a pen. glyph() answers from a cache, or picks a font, reserves a rectangle on the
 * atlas's current shelf and draws the bitmap there. Measurements stay in bake pixels and texture
 * rectangles in atlas pixels until layout() divides them at the end. Fonts must be added before
 * the text that needs them, because cached glyphs are not looked up again.
 */
#include "backend/gl/glyph_atlas.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <stb/stb_truetype.h>

namespace gl {

struct GlyphAtlas::Font {
    // The font info points into these bytes instead of copying them, so they must live, unchanged,
    // as long as the info is used.
    std::vector<std::uint8_t> bytes;
    stbtt_fontinfo info{};
    float scale = 1.0f;   // font units to bake pixels
    float ascent = 0.0f;  // in bake pixels, up
    float descent = 0.0f; // in bake pixels, negative
    float lineGap = 0.0f;
};

namespace {

constexpr char32_t replacement = 0xFFFD;
constexpr int padding = 4;  // keeps neighbours apart at every mipmap level we sample

}  // namespace

std::vector<char32_t> decodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            cp = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            cp = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            cp = lead & 0x07;
        } else {
            out.push_back(replacement);
            ++i;
            continue;
        }
        // The last continuation byte must lie inside the text, so a sequence cut off at the end
        // fails here before anything past it is read.
        bool ok = i + static_cast<std::size_t>(extra) < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((c & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC, the
            // euro sign.
            cp = (cp << 6) | (c & 0x3F);
        }
        // Overlong forms, surrogates and values past Unicode are as bad as a broken sequence.
        static constexpr char32_t least[4] = {0, 0x80, 0x800, 0x10000};
        if (!ok || cp < least[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(replacement);
            // Only the lead byte is skipped, so a valid character right after a broken sequence
            // still decodes. The overlong pair C0 80 therefore gives two replacements, one for
            // each byte.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

TextAlign parseAlign(std::string_view align) {
    if (align == "left") return TextAlign::Left;
    if (align == "right") return TextAlign::Right;
    return TextAlign::Center;
}

GlyphAtlas::GlyphAtlas() : pixels_(static_cast<std::size_t>(width) * initialHeight, 0) {}
// Defined here because destroying the font pointers needs the complete Font type, which the header
// only declares.
GlyphAtlas::~GlyphAtlas() = default;

bool GlyphAtlas::addFont(std::vector<std::uint8_t> bytes) {
    auto font = std::make_unique<Font>();
    font->bytes = std::move(bytes);
    // The offset lookup reads the header bytes, so empty data is turned away first. Every failing
    // return leaves the loaded fonts as they were.
    const int offset = font->bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(font->bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&font->info, font->bytes.data(), offset)) return false;
    int ascent = 0;
    int descent = 0;
    int gap = 0;
    stbtt_GetFontVMetrics(&font->info, &ascent, &descent, &gap);
    // This difference divides the bake height below, so zero or a negative value cannot give a
    // usable scale.
    if (ascent - descent <= 0) return false;
    // The main font's line fills the bake height; a fallback's em matches the main font's em.
    font->scale = fonts_.empty() ? bakePixels / static_cast<float>(ascent - descent)
                                 : stbtt_ScaleForMappingEmToPixels(&font->info, bakePixels * emPerLine());
    font->ascent = static_cast<float>(ascent) * font->scale;
    font->descent = static_cast<float>(descent) * font->scale;
    font->lineGap = static_cast<float>(gap) * font->scale;
    fonts_.push_back(std::move(font));
    return true;
}

void GlyphAtlas::dropFallbacks() {
    if (fonts_.size() > 1) fonts_.resize(1);
    // Cached missing boxes must go too, or their characters would never be looked up in fallbacks
    // added later.
    glyphs_.clear();
    height_ = initialHeight;
    pixels_.assign(static_cast<std::size_t>(width) * initialHeight, 0);
    cursorX_ = cursorY_ = shelfHeight_ = 0;
    dirty_ = true;
    overflowed_ = lacked_ = false;
}

// The two scales reduce to units per em over ascent minus descent. With 1000 units per em and a
// line of 1250 this is 0.8, so a fallback's em is baked at 51.2 pixels.
float GlyphAtlas::emPerLine() const {
    if (fonts_.empty()) return 0.0f;
    const stbtt_fontinfo& info = fonts_.front()->info;
    return stbtt_ScaleForPixelHeight(&info, 1.0f) / stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
}

// Fills shelves left to right and opens a new one below the tallest glyph of the last. On an empty
// atlas a glyph 30 wide lands at x = 4 and the next at x = 38, leaving a gap of 4.
bool GlyphAtlas::reserve(int w, int h, int& x, int& y) {
    if (w + padding > width) return false;
    if (cursorX_ + w + padding > width) {
        cursorX_ = 0;
        cursorY_ += shelfHeight_ + padding;
        shelfHeight_ = 0;
    }
    const int needed = cursorY_ + h + padding;
    if (needed > maxHeight) return false;
    if (needed > height_) {
        // Rows are whole lines of the fixed width, so growing appends empty rows below.
        while (height_ < needed) height_ *= 2;
        pixels_.resize(static_cast<std::size_t>(width) * height_, 0);
    }
    x = cursorX_ + padding;
    y = cursorY_ + padding;
    cursorX_ += w + padding;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

std::pair<int, int> GlyphAtlas::find(char32_t codepoint) const {
    for (std::size_t f = 0; f < fonts_.size(); ++f) {
        const int index = stbtt_FindGlyphIndex(&fonts_[f]->info, static_cast<int>(codepoint));
        if (index) return {static_cast<int>(f), index};
    }
    // Index 0 is a font's missing-glyph box, which is why it also serves as "not found" above.
    return {0, 0};
}

bool GlyphAtlas::covers(char32_t codepoint) const { return find(codepoint).second != 0; }

// Needs at least one font, which layout() checks. The returned reference survives later
// insertions, since the map never moves its elements, but not dropFallbacks().
const GlyphAtlas::Glyph& GlyphAtlas::glyph(char32_t codepoint) {
    if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) return it->second;
    Glyph g;
    std::tie(g.font, g.index) = find(codepoint);
    if (g.index == 0) lacked_ = true;
    Font& font = *fonts_[static_cast<std::size_t>(g.font)];
    int advance = 0;
    int bearing = 0;
    stbtt_GetGlyphHMetrics(&font.info, g.index, &advance, &bearing);
    g.advance = static_cast<float>(advance) * font.scale;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&font.info, g.index, font.scale, font.scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0;
    const int h = y1 - y0;
    int ax = 0;
    int ay = 0;
    if (w > 0 && h > 0 && reserve(w, h, ax, ay)) {
        stbtt_MakeGlyphBitmap(&font.info, &pixels_[static_cast<std::size_t>(ay) * width + static_cast<std::size_t>(ax)], w, h,
                              width, font.scale, font.scale, g.index);
        // Bitmap rows run downward; the quad's top (max y) takes the first row (smaller v).
        g.min = glm::vec2(static_cast<float>(x0), static_cast<float>(-y1));
        // The font's box has y down and is negated here: y0 = -40 and y1 = 10 give a quad from -10
        // to 40.
        g.max = glm::vec2(static_cast<float>(x1), static_cast<float>(-y0));
        g.pixelMin = glm::vec2(static_cast<float>(ax), static_cast<float>(ay + h));
        g.pixelMax = glm::vec2(static_cast<float>(ax + w), static_cast<float>(ay));
        g.visible = true;
        dirty_ = true;
    } else if (w > 0 && h > 0) {
        // The glyph is still cached, invisible but with its advance, so the text keeps its spacing
        // and the glyph is not tried again. Blank characters such as spaces skip this, having no
        // box.
        overflowed_ = true;
    }
    return glyphs_.emplace(codepoint, g).first->second;
}

std::vector<GlyphQuad> GlyphAtlas::layout(std::string_view text, TextAlign align) {
    std::vector<GlyphQuad> quads;
    if (fonts_.empty()) return quads;
    const Font& main = *fonts_.front();
    const float lineHeight = main.ascent - main.descent;
    const float lineAdvance = lineHeight + main.lineGap;

    const std::vector<char32_t> codepoints = decodeUtf8(text);
    const auto lineCount = 1 + std::count(codepoints.begin(), codepoints.end(), U'\n');
    // The first baseline, so that the block of lines is centred on y = 0.
    float baseline = static_cast<float>(lineCount - 1) * lineAdvance * 0.5f - (main.ascent + main.descent) * 0.5f;

    std::size_t lineStart = 0;
    float pen = 0.0f;
    const Glyph* previous = nullptr;
    auto finishLine = [&]() {
        // The pen now holds the line's full width, known only once its last glyph is placed, so
        // alignment is applied afterwards to the quads since lineStart.
        const float shift = align == TextAlign::Left ? 0.0f : align == TextAlign::Right ? -pen : -pen * 0.5f;
        for (std::size_t q = lineStart; q < quads.size(); ++q) {
            quads[q].min = (quads[q].min + glm::vec2(shift, 0.0f)) / lineHeight;
            quads[q].max = (quads[q].max + glm::vec2(shift, 0.0f)) / lineHeight;
        }
        lineStart = quads.size();
        pen = 0.0f;
        previous = nullptr;
        baseline -= lineAdvance;
    };
    for (char32_t cp : codepoints) {
        if (cp == U'\n') {
            finishLine();
            continue;
        }
        if (cp == U'\r') continue;
        const Glyph& g = glyph(cp);
        // Kerning pairs are glyph indices within a single font, so neighbours from different fonts
        // get none.
        if (previous && previous->font == g.font) {
            const Font& font = *fonts_[static_cast<std::size_t>(g.font)];
            pen += static_cast<float>(stbtt_GetGlyphKernAdvance(&font.info, previous->index, g.index)) * font.scale;
        }
        if (g.visible) {
            quads.push_back({g.min + glm::vec2(pen, baseline), g.max + glm::vec2(pen, baseline), g.pixelMin, g.pixelMax});
        }
        pen += g.advance;
        previous = &g;
    }
    finishLine();
    // Texture rectangles from pixels once every glyph is baked, at the height the atlas ended with.
    const glm::vec2 extent(static_cast<float>(width), static_cast<float>(height_));
    // Dividing earlier would be wrong if a later glyph doubled the atlas: row 64 is v = 0.5 at 128
    // rows but 0.25 at 256.
    for (GlyphQuad& q : quads) {
        q.uvMin /= extent;
        q.uvMax /= extent;
    }
    return quads;
}

}  // namespace gl
