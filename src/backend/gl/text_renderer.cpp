/*
 * Turns label strings into textured triangles and draws them from one shared glyph atlas. Both
 * prepare() and draw() go through verticesFor(), which returns a cached layout or makes one, and
 * making one may bake new glyphs into the atlas. draw() then uploads the atlas if it changed and
 * streams the vertices into a single reused buffer. init() comes first, with a GL context current;
 * a change of language swaps the fallback fonts and empties the layout cache.
 */
#include "backend/gl/text_renderer.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "backend/gl/mipmaps.h"
#include "backend/gl/owned_memory.h"
#include "backend/gl/shaders.h"
#ifdef __EMSCRIPTEN__
#include "backend/gl/web_page.h"
#endif
#include "platform/files.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/scene/visuals.h"

namespace gl {

namespace {

constexpr std::size_t maxCachedLayouts = 256;  // a ticking clock must not grow the cache forever

}  // namespace

TextRenderer::~TextRenderer() {
    if (texture_) glDeleteTextures(1, &texture_);
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
    if (buffer_) glDeleteBuffers(1, &buffer_);
}

bool TextRenderer::init() {
    if (!program_.build("text", shaders::meshVertex, shaders::textFragment, log_)) return false;
    if (std::optional<std::string> main = resources_.locate("fonts/DejaVuSans", ".ttf")) {
        std::optional<std::vector<std::uint8_t>> bytes = platform::readFileBytes(*main, platform::readCap::asset);
        if (!bytes || !atlas_.addFont(std::move(*bytes))) log_.write(*main + ": not a font we can read; text labels are not drawn");
    } else {
        log_.write("fonts/DejaVuSans.ttf is missing; text labels are not drawn");
    }
    loadFallbacks();

    // The texture's storage is made at the first upload, when the first labels' glyphs are baked.
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto stride = static_cast<GLsizei>(sizeof(TextVertex));
    glEnableVertexAttribArray(0);
    // Two floats per position: GL fills the absent z with 0, which puts the quads in the label's
    // own XY plane.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(TextVertex, position)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(TextVertex, uv)));
    return true;
}

void TextRenderer::addFallback(const std::string& file) {
    std::optional<std::vector<std::uint8_t>> bytes = platform::readFileBytes(file, platform::readCap::asset);
    if (!bytes || !atlas_.addFont(std::move(*bytes))) log_.write(file + ": not a font we can read; skipped");
}

void TextRenderer::loadFallbacks() {
    if (!atlas_.hasFont()) return;
    atlas_.dropFallbacks();
    layouts_.clear();
    layoutHeight_ = atlas_.height();
    languageFontIn_ = false;
    if (!languageFont_.empty() && platform::fileExists(languageFont_)) {
        addFallback(languageFont_);
        // Set even if addFallback() rejected the file, so that fontArrived() stays false and a
        // broken font is not read again at every call.
        languageFontIn_ = true;
    }
    if (std::optional<std::string> names = resources_.locate("fonts/LanguageNames", ".otf")) addFallback(*names);
}

void TextRenderer::useLanguage(const std::string& language) {
    if (language == language_) {
        // With the language unchanged, the fonts are rebuilt only once a fetched one has landed.
        if (fontArrived()) loadFallbacks();
        return;
    }
    language_ = language;
    languageFont_ = language.empty() ? "" : resources_.root() + "/fonts/cjk/" + language + ".otf";
    fetchAsked_ = false;
    loadFallbacks();
}

bool TextRenderer::fontArrived() const {
    // Only a font asked of the page can arrive between frames; a packaged one is taken at once.
    return fetchAsked_ && !languageFontIn_ && platform::fileExists(languageFont_);
}

void TextRenderer::fetchMissingFont() {
#ifdef __EMSCRIPTEN__
    // Asked in the frame that lacked the glyph: a still screen draws no second frame to ask in.
    if (languageFont_.empty() || languageFontIn_ || fetchAsked_ || !atlas_.lacked()) return;
    // Set before an answer comes, so a choice of language sends one request at most; a fetch that
    // fails is not repeated until useLanguage() gets another name.
    fetchAsked_ = true;
    web::fetchFile("fonts/cjk/" + language_ + ".otf", languageFont_);
#endif
}

const std::vector<TextRenderer::TextVertex>& TextRenderer::verticesFor(const platform::TextLabel& label) {
    // Size and colour are left out of the key because draw() applies them as uniforms, so labels
    // differing only in those share one layout.
    const std::string key = label.align + '\n' + label.text;
    if (auto it = layouts_.find(key); it != layouts_.end()) return it->second;
    if (layouts_.size() >= maxCachedLayouts) layouts_.clear();
    const std::vector<GlyphQuad> quads = atlas_.layout(label.text, parseAlign(label.align));
    fetchMissingFont();
    // A taller atlas moves every texture rectangle laid out before.
    if (atlas_.height() != layoutHeight_) {
        // Texture coordinates are fractions of the height: row 64 lies at 0.25 in an atlas 256
        // high, but at 0.125 in one 512 high.
        layouts_.clear();
        layoutHeight_ = atlas_.height();
    }
    std::vector<TextVertex> vertices;
    for (const GlyphQuad& q : quads) {
        const TextVertex a{q.min, q.uvMin};
        const TextVertex b{{q.max.x, q.min.y}, {q.uvMax.x, q.uvMin.y}};
        const TextVertex c{q.max, q.uvMax};
        const TextVertex d{{q.min.x, q.max.y}, {q.uvMin.x, q.uvMax.y}};
        // Triangles a b c and a c d share the diagonal from min to max. At 16 bytes a vertex, a
        // label of 10 quads takes 960 bytes.
        for (const TextVertex& v : {a, b, c, a, c, d}) vertices.push_back(v);
    }
    if (atlas_.overflowed() && !overflowLogged_) {
        overflowLogged_ = true;
        log_.write("the glyph atlas is full; some characters are not drawn");
    }
    // An empty result is cached as well. The reference holds until the cache is next cleared,
    // which another verticesFor() or a change of language may do.
    return layouts_.emplace(key, std::move(vertices)).first->second;
}

void TextRenderer::uploadAtlas() {
    // Bound even when nothing is uploaded, since draw() relies on this call for its texture.
    glBindTexture(GL_TEXTURE_2D, texture_);
    if (!atlas_.dirty()) return;
    // The whole atlas with its mipmaps: it is small, and new glyphs come in bursts (a new scene's
    // labels, laid out together by prepare() before the first is drawn).
    uploadTexture(atlas_.pixels().data(), GlyphAtlas::width, atlas_.height(), GL_RED, true);
    textureBytes_ = textureBytes(GlyphAtlas::width, atlas_.height(), 1, true);
    atlas_.markUploaded();
}

void TextRenderer::prepare(const platform::TextLabel& label) {
    if (atlas_.hasFont()) verticesFor(label);
}

std::size_t TextRenderer::bytes() const { return textureBytes_ + atlas_.pixels().size() + bufferBytes_; }

void TextRenderer::draw(const platform::TextLabel& label, const glm::mat4& world, const glm::mat4& viewProjection) {
    if (!atlas_.hasFont()) return;
    const std::vector<TextVertex>& vertices = verticesFor(label);
    if (vertices.empty()) return;
    program_.use();
    glActiveTexture(GL_TEXTURE0);
    // Comes after verticesFor(), which may have just baked glyphs that this label needs.
    uploadAtlas();
    // The scale acts before world does: a line one unit tall with size 0.5 becomes half a unit
    // tall, then world places it.
    const glm::mat4 mvp = viewProjection * glm::scale(world, glm::vec3(label.size));
    glUniformMatrix4fv(program_.uniform("uMvp"), 1, GL_FALSE, glm::value_ptr(mvp));
    glUniform4fv(program_.uniform("uColor"), 1, glm::value_ptr(label.color));
    glUniform1i(program_.uniform("uGlyphs"), 0);
    glUniform4f(program_.uniform("uUvRect"), 0.0f, 0.0f, 1.0f, 1.0f);
    glBindVertexArray(vertexArray_);
    // The vertex array does not record the GL_ARRAY_BUFFER binding, so glBufferData needs it set
    // here.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const std::size_t size = vertices.size() * sizeof(TextVertex);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(size), vertices.data(), GL_STREAM_DRAW);
    // A peak, not the current size: glBufferData replaces the storage, so a short label after a
    // long one leaves this unchanged.
    bufferBytes_ = std::max(bufferBytes_, size);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
}

}  // namespace gl
