/*
 * Swaps the sprite and alpha of the counters' backs as the zoom comes and goes. attach() must run
 * first, since follow() works from the looks saved there.
 */
#include "play/counter_backs.h"

#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace play {

void CounterBacks::attach(platform::Scene& scene) {
    for (std::size_t i = 0; i < backs_.size(); ++i) {
        const platform::GameObject* back = scene.find(BoardFraming::counterBacks[i]);
        if (back && back->mesh) backs_[i] = {back->id(), back->mesh->sprite, back->mesh->tint};
    }
}

void CounterBacks::follow(platform::Scene& scene, bool zoomed) {
    // Only a change of zoom touches the meshes.
    if (zoomed == opaque_) return;
    opaque_ = zoomed;
    for (const Back& b : backs_) {
        platform::GameObject* back = scene.get(b.object);
        if (!back || !back->mesh) continue;
        back->mesh->sprite = zoomed ? opaqueSprite : b.sprite;
        back->mesh->tint = zoomed ? glm::vec4(glm::vec3(b.tint), 1.0f) : b.tint;
    }
}

}  // namespace play
