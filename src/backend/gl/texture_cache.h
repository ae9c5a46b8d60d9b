#pragma once
// Textures by resource path ("textures/tiles" is assets/textures/tiles.png), loaded on first use
// and kept for the life of the renderer, and the sprite sheets described beside them. A missing
// or broken picture is logged once and answers nullptr, so the mesh draws untextured; so, without
// a log line, does one the page fetches late (late_assets.h) until it arrives.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "backend/gl/gl_api.h"
#include "backend/gl/late_assets.h"
#include "backend/gl/sprite_atlas.h"

namespace platform {
class Log;
class ResourceLoader;
}  // namespace platform

namespace gl {

struct Image;

// RGBA pixels as 16-bit RGB 5:6:5, alpha dropped.
std::vector<std::uint16_t> packRgb565(const std::uint8_t* rgba, int width, int height);

struct Texture {
    GLuint id = 0;
    int width = 0;
    int height = 0;
    std::size_t bytes = 0;  // its levels' pixels, as counted in OwnedMemory
    bool drawn = false;     // asked for since the last markUndrawn()
};

// Whether a texture is ever drawn smaller than it is: a sky is always magnified, so it needs no
// mipmaps; everything else may be minified and gets them. A sky, a soft photograph, is also kept
// in 16-bit colour, half the memory, with no banding to see (each step is under 2 % of full scale).
enum class Minified { Yes, Never };

class TextureCache {
public:
    TextureCache(platform::ResourceLoader& resources, platform::Log& log)
        : resources_(resources), log_(log), late_(resources) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of that resource path, or nullptr when it cannot be loaded. Its first use
    // decides whether it has mipmaps.
    const Texture* get(const std::string& path, Minified minified = Minified::Yes);
    // Whether a late picture the scene asked for has arrived: a still screen must be drawn again
    // (whole, not from a kept picture) for it to show.
    bool arrived() const;
    // The same, and those that arrived are awaited no more: the draw that follows loads them if
    // the scene still shows them, so a picture left unshown asks for no more frames.
    bool takeArrived();
    // The rectangle of a named sprite of that texture's sheet (texture + ".json"), or nothing.
    std::optional<glm::vec4> spriteRect(const std::string& texturePath, const std::string& sprite);

    // The bytes of every texture loaded so far.
    std::size_t bytes() const;
    // A new scene starts: dropUndrawn() then deletes the textures it did not ask for, which a
    // later get() loads again, and the late pictures the last one waited for are awaited no more.
    void markUndrawn();
    void dropUndrawn();

    // Uploads a picture (with mipmaps, or as a sky when it is never minified), clamped at the
    // edges; the caller owns the texture.
    static Texture upload(const Image& image, Minified minified = Minified::Yes);

private:
    platform::ResourceLoader& resources_;
    platform::Log& log_;
    LateAssets late_;
    std::set<std::string> awaited_;  // late pictures this scene asked for that had not arrived
    std::map<std::string, std::optional<Texture>> textures_;
    std::map<std::string, std::optional<SpriteAtlas>> atlases_;
    std::map<std::string, bool> missingSprites_;  // logged once each
};

}  // namespace gl
