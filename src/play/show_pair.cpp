/*
 * Turns a block by a fixed step per update and requests the next frame itself.
 */
#include "play/show_pair.h"

#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace play {

void showPair::update() {
    platform::GameObject& block = gameObject();
    // Counts 0 to 35 turn the block; the 37th update only removes the component.
    if (iteration > 35) {
        block.removeComponent(*this);
        return;
    }
    block.setLocalEulerAngles({0.0f, 0.0f, block.localEulerAngles().z + 5.0f});
    ++iteration;
    scene().requestFrame();
}

}  // namespace play
