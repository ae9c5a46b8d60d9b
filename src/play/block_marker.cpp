/*
 * Places, turns and scales a clone of the template in scene terms first, and only then ties it to
 * the block.
 */
#include "play/block_marker.h"

#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace play {

platform::GameObject& addBlockMarker(platform::Scene& scene, platform::GameObject& block, const platform::Prefab& look,
                                     const char* name, float boardScale) {
    platform::GameObject& marker = scene.instantiate(look, block.position(), block.rotation());
    // Multiplied, not assigned, so the clone's own proportions stay: 2 at a board scale of 0.5
    // gives 1.
    marker.local.scale *= boardScale;
    marker.setParent(&block, true);
    marker.name = name;
    return marker;
}

}  // namespace play
