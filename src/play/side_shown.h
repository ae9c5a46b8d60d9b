#pragma once
// Which side of a double-sided pile faces the player, shown by the counters without covering the
// board (both faces of a pile look alike): a small pile icon, upright for the front and upside
// down for the back, with the side's name; and a warm dot on the icon while the selected block
// can only be taken from the other side, where its rim may be out of sight.
#include <glm/gtc/quaternion.hpp>

#include "board/pile.h"
#include "platform/scene/object_id.h"

namespace platform {
class Scene;
}

namespace play {

class SideShown {
public:
    static constexpr const char* root = "sideShown";

    // Finds the indicator in the scene and shows it in a game whose pile `turns`.
    void attach(platform::Scene& scene, bool turns);
    // Shows `facing`, and whether the selected block is one taken from the other side.
    void show(platform::Scene& scene, board::Side facing, bool selectedOnOtherSide) const;

private:
    platform::ObjectId icon_;
    platform::ObjectId front_;
    platform::ObjectId back_;
    platform::ObjectId selected_;
    glm::quat upright_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace play
