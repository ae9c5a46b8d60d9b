#pragma once
// The description of a sprite sheet (ui.json beside ui.png): the sheet's size and each sprite's
// rectangle in pixels from the top left, turned into texture rectangles from the lower left.
#include <map>
#include <optional>
#include <string>

#include <glm/glm.hpp>

namespace gl {

struct SpriteAtlas {
    glm::vec2 size{0.0f};
    std::map<std::string, glm::vec4> sprites;  // x, y, w, h in pixels from the top left

    // The sprite's rectangle (x, y, w, h) in texture units from the lower left, or nothing.
    std::optional<glm::vec4> uvRect(const std::string& name) const;
};

// Reads {"size": [W, H], "sprites": {"name": [x, y, w, h], ...}}; on bad input returns nothing and
// says what is wrong in `error`.
std::optional<SpriteAtlas> parseSpriteAtlas(const std::string& text, std::string& error);

}  // namespace gl
