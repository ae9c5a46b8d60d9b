#pragma once
// Textures by resource path ("textures/tiles" is assets/textures/tiles.png), loaded on first use
// and kept for the life of the renderer, and the sprite sheets described beside them. A missing
// or broken picture is logged once and answers nullptr, so the mesh draws untextured.
#include <map>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "backend/gl/gl_api.h"
#include "backend/gl/sprite_atlas.h"

namespace platform {
class Log;
class ResourceLoader;
}  // namespace platform

namespace gl {

struct Image;

struct Texture {
    GLuint id = 0;
    int width = 0;
    int height = 0;
};

class TextureCache {
public:
    TextureCache(platform::ResourceLoader& resources, platform::Log& log) : resources_(resources), log_(log) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of that resource path, or nullptr when it cannot be loaded.
    const Texture* get(const std::string& path);
    // The rectangle of a named sprite of that texture's sheet (texture + ".json"), or nothing.
    std::optional<glm::vec4> spriteRect(const std::string& texturePath, const std::string& sprite);

    // Uploads a picture with mipmaps, clamped at the edges; the caller owns the texture.
    static Texture upload(const Image& image);

private:
    platform::ResourceLoader& resources_;
    platform::Log& log_;
    std::map<std::string, std::optional<Texture>> textures_;
    std::map<std::string, std::optional<SpriteAtlas>> atlases_;
    std::map<std::string, bool> missingSprites_;  // logged once each
};

}  // namespace gl
