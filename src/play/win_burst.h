#pragma once
// The celebration of a won game: a ring of stars bursts out of the middle of the emptied pile,
// spinning, slowing and fading, and is gone in under a second. It is drawn over the blocker but
// under the dialogs, and starts on the frame the game is won, one frame before the win dialog,
// which keeps its own timing.
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/component.h"

namespace platform {
class Scene;
}

namespace play {

class winBurst : public platform::Component {
public:
    static constexpr float duration = 0.8f;
    static constexpr int starCount = 18;

    // Makes the object "winBurst" with its stars at `centre` (the pile's middle in the world).
    static platform::GameObject& launch(platform::Scene& scene, const glm::vec3& centre);

    void update() override;

private:
    float elapsed = 0.0f;
};

}  // namespace play
