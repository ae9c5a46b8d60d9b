#pragma once
// The counters' backs (and the side shown's) are see-through over the sky, but a zoomed board runs
// under them and its tiles would show through the numbers: while the board is zoomed they are
// drawn opaque.
#include <array>
#include <string>

#include <glm/glm.hpp>

#include "platform/scene/object_id.h"
#include "play/board_framing.h"

namespace platform {
class Scene;
}

namespace play {

class CounterBacks {
public:
    static constexpr const char* opaqueSprite = "caption_solid";

    // Finds the counters' backs and keeps their looks as the scene has them.
    void attach(platform::Scene& scene);
    // Draws them opaque while the board is `zoomed`, as laid out otherwise.
    void follow(platform::Scene& scene, bool zoomed);

private:
    struct Back {
        platform::ObjectId object;
        std::string sprite;
        glm::vec4 tint{1.0f};
    };
    std::array<Back, BoardFraming::counterBacks.size()> backs_{};
    bool opaque_ = false;
};

}  // namespace play
