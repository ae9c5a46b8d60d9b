#pragma once
// The sign of a tap on a block that is not free. The tap stays silent, but so that it is not lost
// on the player the block shakes sideways and darkens for a quarter of a second; then the
// component puts the block back where and as it was and removes itself.
#include <glm/glm.hpp>

#include "platform/scene/component.h"

namespace platform {
class GameObject;
}

namespace play {

class blockedTap : public platform::Component {
public:
    static constexpr float duration = 0.25f;

    // Starts the sign on `block`; one already running there starts again from its beginning.
    static void show(platform::GameObject& block);

    void update() override;

private:
    float elapsed = 0.0f;
    glm::vec3 restPosition{0.0f};
    glm::vec4 restTint{1.0f};
};

}  // namespace play
