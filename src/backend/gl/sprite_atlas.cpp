#include "backend/gl/sprite_atlas.h"

#include <nlohmann/json.hpp>

namespace gl {

namespace {

// A list of `n` numbers, or false.
template <int N>
bool readNumbers(const nlohmann::json& value, glm::vec<N, float>& out) {
    if (!value.is_array() || value.size() != N) return false;
    for (int i = 0; i < N; ++i) {
        if (!value[static_cast<std::size_t>(i)].is_number()) return false;
        out[i] = value[static_cast<std::size_t>(i)].get<float>();
    }
    return true;
}

}  // namespace

std::optional<glm::vec4> SpriteAtlas::uvRect(const std::string& name) const {
    auto it = sprites.find(name);
    if (it == sprites.end() || size.x <= 0.0f || size.y <= 0.0f) return std::nullopt;
    const glm::vec4 px = it->second;
    return glm::vec4(px.x / size.x, 1.0f - (px.y + px.w) / size.y, px.z / size.x, px.w / size.y);
}

std::optional<SpriteAtlas> parseSpriteAtlas(const std::string& text, std::string& error) {
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    SpriteAtlas atlas;
    if (!document.contains("size") || !readNumbers(document["size"], atlas.size) || atlas.size.x <= 0.0f ||
        atlas.size.y <= 0.0f) {
        error = "\"size\" must be [width, height] in pixels";
        return std::nullopt;
    }
    if (!document.contains("sprites") || !document["sprites"].is_object()) {
        error = "\"sprites\" must be an object of name: [x, y, w, h]";
        return std::nullopt;
    }
    for (const auto& [name, rect] : document["sprites"].items()) {
        glm::vec4 r(0.0f);
        if (!readNumbers(rect, r)) {
            error = "sprite \"" + name + "\" must be [x, y, w, h]";
            return std::nullopt;
        }
        atlas.sprites[name] = r;
    }
    return atlas;
}

}  // namespace gl
