/*
 * Parses a JSON sheet description into named pixel rectangles and converts them to texture
 * rectangles on request. Parsing is all or nothing: one bad entry and no atlas comes back. The
 * rectangles stay in pixels as read, and the flip to a lower-left origin happens at lookup.
 */
#include "backend/gl/sprite_atlas.h"

#include "platform/json_reading.h"
#include "platform/quoted.h"

namespace gl {

std::optional<glm::vec4> SpriteAtlas::uvRect(const std::string& name) const {
    auto it = sprites.find(name);
    // A default atlas has size zero, which must not reach the divisions below.
    if (it == sprites.end() || size.x <= 0.0f || size.y <= 0.0f) return std::nullopt;
    const glm::vec4 px = it->second;
    // px.y + px.w is the sprite's bottom edge. In a 100 x 200 sheet, [10, 20, 30, 40] gives (0.1,
    // 0.7, 0.3, 0.2).
    return glm::vec4(px.x / size.x, 1.0f - (px.y + px.w) / size.y, px.z / size.x, px.w / size.y);
}

std::optional<SpriteAtlas> parseSpriteAtlas(const std::string& text, std::string& error) {
    const std::optional<nlohmann::json> document = platform::parseJsonData(text, error);
    if (!document) return std::nullopt;
    if (!document->is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    platform::JsonFields fields(*document, error);
    SpriteAtlas atlas;
    const nlohmann::json* size = fields.find("size");
    if (!size || !platform::readValue(*size, atlas.size) || atlas.size.x <= 0.0f || atlas.size.y <= 0.0f) {
        error = "\"size\" must be [width, height] in pixels";
        return std::nullopt;
    }
    const nlohmann::json* sprites = fields.find("sprites");
    if (!sprites || !sprites->is_object()) {
        error = "\"sprites\" must be an object of name: [x, y, w, h]";
        return std::nullopt;
    }
    for (const auto& [name, rect] : sprites->items()) {
        glm::vec4 r(0.0f);
        if (!platform::readValue(rect, r)) {
            error = "sprite " + platform::quoted(name) + " must be [x, y, w, h]";
            return std::nullopt;
        }
        atlas.sprites[name] = r;
    }
    return atlas;
}

}  // namespace gl
