#include "backend/gl/texture_cache.h"

#include "backend/gl/image.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace gl {

TextureCache::~TextureCache() {
    for (auto& [path, texture] : textures_) {
        if (texture) glDeleteTextures(1, &texture->id);
    }
}

Texture TextureCache::upload(const Image& image) {
    Texture texture{0, image.width, image.height};
    glGenTextures(1, &texture.id);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

const Texture* TextureCache::get(const std::string& path) {
    if (path.empty()) return nullptr;
    auto it = textures_.find(path);
    if (it == textures_.end()) {
        std::optional<Texture> loaded;
        std::string problem;
        if (std::optional<Image> image = loadImageResource(resources_, path, problem)) {
            loaded = upload(*image);
        } else {
            log_.write("texture " + path + ".png " + problem + "; drawing untextured");
        }
        it = textures_.emplace(path, loaded).first;
    }
    return it->second ? &*it->second : nullptr;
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
    if (!rect && it->second && !missingSprites_[texturePath + "#" + sprite]) {
        missingSprites_[texturePath + "#" + sprite] = true;
        log_.write(texturePath + ".json has no sprite \"" + sprite + "\"");
    }
    return rect;
}

}  // namespace gl
