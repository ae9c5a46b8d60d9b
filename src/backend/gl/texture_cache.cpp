/*
 * Loads pictures and sprite sheets by resource path and remembers failures too, so that a broken
 * one is not tried and logged at every use. get() answers from the map, or loads and uploads on a
 * miss; a picture still being fetched gets no entry, only a place in awaited_, which arrived() and
 * takeArrived() check. Calls to get() between markUndrawn() and dropUndrawn() flag what the new
 * scene uses, and the other textures are deleted.
 */
#include "backend/gl/texture_cache.h"

#include <algorithm>

#include "backend/gl/image.h"
#include "backend/gl/mipmaps.h"
#include "backend/gl/owned_memory.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace gl {

std::vector<std::uint16_t> packRgb565(const std::uint8_t* rgba, int width, int height) {
    std::vector<std::uint16_t> out(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::uint8_t* p = rgba + i * 4;
        // Rounded to the nearest of the 32 or 64 steps, not truncated, so the picture does not darken.
        const auto to = [](unsigned value, unsigned steps) { return (value * steps + 127) / 255; };
        // Red takes the top 5 bits, green the middle 6, blue the low 5. A red of 128 gives (128 *
        // 31 + 127) / 255 = 16, where truncation would give 15; 255 gives 31, so no field spills
        // into its neighbour.
        out[i] = static_cast<std::uint16_t>(to(p[0], 31) << 11 | to(p[1], 63) << 5 | to(p[2], 31));
    }
    return out;
}

TextureCache::~TextureCache() {
    for (auto& [path, texture] : textures_) {
        if (texture) glDeleteTextures(1, &texture->id);
    }
}

std::size_t TextureCache::bytes() const {
    std::size_t sum = 0;
    for (const auto& [path, texture] : textures_) sum += texture ? texture->bytes : 0;
    return sum;
}

void TextureCache::markUndrawn() {
    awaited_.clear();
    for (auto& [path, texture] : textures_) {
        if (texture) texture->drawn = false;
    }
}

void TextureCache::dropUndrawn() {
    // Pictures that failed stay, so that their log line is not written again.
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second && !it->second->drawn) {
            // The id lives in the entry, so this precedes the erase. Pointers that get() returned
            // for this path are dead afterwards.
            glDeleteTextures(1, &it->second->id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

Texture TextureCache::upload(const Image& image, Minified minified) {
    const bool mipmapped = minified == Minified::Yes;
    const bool sky = minified == Minified::Never;
    Texture texture{0, image.width, image.height, textureBytes(image.width, image.height, sky ? 2 : 4, mipmapped)};
    glGenTextures(1, &texture.id);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    if (sky) {
        const std::vector<std::uint16_t> packed = packRgb565(image.rgba.data(), image.width, image.height);
        // Rows are tightly packed 16-bit pixels: one 5 pixels wide is 10 bytes, which the default
        // alignment of 4 would step over as 12, shearing the picture.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB565, image.width, image.height, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, packed.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        uploadTexture(image.rgba.data(), image.width, image.height, GL_RGBA, mipmapped);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

const Texture* TextureCache::get(const std::string& path, Minified minified) {
    if (path.empty()) return nullptr;
    auto it = textures_.find(path);
    if (it == textures_.end()) {
        // Asked before loading: otherwise the absent file would be logged and stored as a failure,
        // and not tried again once it came.
        if (late_.awaited(path)) {
            awaited_.insert(path);
            return nullptr;
        }
        awaited_.erase(path);
        std::optional<Texture> loaded;
        std::string problem;
        if (std::optional<Image> image = loadImageResource(resources_, path, problem)) {
            loaded = upload(*image, minified);
        } else {
            log_.write("texture " + path + " (.png or .jpg) " + problem + "; drawing untextured");
        }
        // A failed load is stored as an empty optional. Map entries do not move, so the pointer
        // returned below holds until dropUndrawn() removes the entry.
        it = textures_.emplace(path, loaded).first;
    }
    if (!it->second) return nullptr;
    it->second->drawn = true;
    return &*it->second;
}

bool TextureCache::arrived() const {
    return std::any_of(awaited_.begin(), awaited_.end(), [&](const std::string& path) { return !late_.awaited(path); });
}

bool TextureCache::takeArrived() {
    const std::size_t before = awaited_.size();
    // With three awaited and one arrived, two are left and the answer is true; the next call says
    // false unless another has come.
    std::erase_if(awaited_, [&](const std::string& path) { return !late_.awaited(path); });
    return awaited_.size() != before;
}

std::optional<glm::vec4> TextureCache::spriteRect(const std::string& texturePath, const std::string& sprite) {
    auto it = atlases_.find(texturePath);
    if (it == atlases_.end()) {
        std::optional<SpriteAtlas> atlas;
        const std::string description = texturePath + ".json";
        if (std::optional<std::string> text = resources_.loadText(description)) {
            std::string error;
            atlas = parseSpriteAtlas(*text, error);
            if (!atlas) log_.write(description + ": " + error);
        } else {
            log_.write(description + " is missing; sprites of " + texturePath + " show the whole texture");
        }
        it = atlases_.emplace(texturePath, atlas).first;
    }
    std::optional<glm::vec4> rect = it->second ? it->second->uvRect(sprite) : std::nullopt;
    // A sheet that could not be loaded was logged above, so only a parsed one gets here. The
    // lookup inserts false for a new key, which makes the first miss the one that is logged.
    if (!rect && it->second && !missingSprites_[texturePath + "#" + sprite]) {
        missingSprites_[texturePath + "#" + sprite] = true;
        log_.write(texturePath + ".json has no sprite \"" + sprite + "\"");
    }
    return rect;
}

}  // namespace gl
