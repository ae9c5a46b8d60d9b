#pragma once
// 3D text labels: each label's string is laid out once (cached by its text and alignment) into
// glyph quads in its object's XY plane, facing -Z, one line `size` scene units tall, and drawn
// from the shared glyph atlas in one call per label.
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "backend/gl/gl_api.h"
#include "backend/gl/glyph_atlas.h"
#include "backend/gl/shader.h"

namespace platform {
class Log;
class ResourceLoader;
struct TextLabel;
}  // namespace platform

namespace gl {

class TextRenderer {
public:
    TextRenderer(platform::ResourceLoader& resources, platform::Log& log) : resources_(resources), log_(log) {}
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Loads the main font, fonts/DejaVuSans.ttf, with the fallback that draws the languages' own
    // names in the language list (fonts/LanguageNames.otf), and makes the GL objects; false when
    // the program does not build. Without the main font, labels are skipped after one log line.
    bool init();
    // Draws from now on with the fonts of `language` (a table's name): its own font
    // fonts/cjk/LANGUAGE.otf where it has one. In the page that file is not packaged: it is
    // fetched beside the page as soon as a text of that language lacks a glyph, and taken up by
    // the first draw after it arrives (fontArrived says when that draw is due).
    void useLanguage(const std::string& language);
    // Whether the language's fetched font has arrived and is not drawn with yet: a still screen
    // must be drawn again for its labels to show their glyphs. Always false outside the page.
    bool fontArrived() const;
    // Lays the label out ahead of drawing, so that the glyphs of all of a frame's labels reach the
    // texture in one upload.
    void prepare(const platform::TextLabel& label);
    // Draws one label placed by `world`; blending is set up by the caller.
    void draw(const platform::TextLabel& label, const glm::mat4& world, const glm::mat4& viewProjection);

    // The bytes held for text: the atlas's texture with its mipmaps, its CPU copy, the vertex buffer.
    std::size_t bytes() const;

private:
    struct TextVertex {
        glm::vec2 position;
        glm::vec2 uv;
    };
    const std::vector<TextVertex>& verticesFor(const platform::TextLabel& label);
    void uploadAtlas();
    void addFallback(const std::string& file);
    void loadFallbacks();
    // The page's side of useLanguage: asks for the language's font once, when a label lacked a glyph.
    void fetchMissingFont();

    platform::ResourceLoader& resources_;
    platform::Log& log_;
    GlyphAtlas atlas_;
    ShaderProgram program_;
    GLuint texture_ = 0;
    GLuint vertexArray_ = 0;
    GLuint buffer_ = 0;
    std::size_t textureBytes_ = 0;
    std::size_t bufferBytes_ = 0;
    std::unordered_map<std::string, std::vector<TextVertex>> layouts_;
    int layoutHeight_ = GlyphAtlas::initialHeight;  // the atlas height the cached layouts were made at
    bool overflowLogged_ = false;
    std::string language_;
    std::string languageFont_;     // where the language's own font is, or would be fetched to
    bool fetchAsked_ = false;      // the page was asked for languageFont_
    bool languageFontIn_ = false;  // languageFont_ is among the atlas's fonts
};

}  // namespace gl
