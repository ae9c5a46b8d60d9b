#include "play/kill_block.h"

#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace play {

namespace {

const glm::vec3 tumble{killBlock::tumbleStep};

}  // namespace

void killBlock::start() {
    if (platform::GameObject* camera = scene().find("Main Camera")) DualsideGame = camera->id();
    const glm::vec3 scale = gameObject().local.scale;
    x = scale.x;
    y = scale.y;
    z = scale.z;
}

void killBlock::update() {
    platform::GameObject& block = gameObject();
    if (block.local.scale.x < 0.01f) return;
    x -= shrinkStep;
    y -= shrinkStep;
    z -= shrinkStep;
    block.rotateLocal(tumble);
    block.local.scale = {x, y, z};
}

void restoreBlock::rewind() {
    place = gameObject().local;
    // As many frames as the exit takes to bring this scale under its stop.
    framesLeft = 0;
    for (float x = place.scale.x; x >= 0.01f; x -= killBlock::shrinkStep) ++framesLeft;
    pose();
}

void restoreBlock::update() {
    if (--framesLeft > 0) {
        pose();
        return;
    }
    gameObject().local = place;
    gameObject().removeComponent(*this);
}

void restoreBlock::pose() {
    // Where the exit has the block after framesLeft frames, the scale held at nothing or more.
    platform::GameObject& block = gameObject();
    block.local.rotation = place.rotation;
    for (int n = 0; n < framesLeft; ++n) block.rotateLocal(tumble);
    block.local.scale = glm::max(place.scale - glm::vec3(killBlock::shrinkStep * static_cast<float>(framesLeft)), glm::vec3(0.0f));
}

}  // namespace play
