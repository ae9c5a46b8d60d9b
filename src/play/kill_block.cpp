#include "play/kill_block.h"

#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace play {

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
    x -= speed;
    y -= speed;
    z -= speed;
    block.rotateLocal({0.5f, 0.5f, 0.5f});
    block.local.scale = {x, y, z};
}

}  // namespace play
