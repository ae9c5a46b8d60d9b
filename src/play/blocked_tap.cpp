#include "play/blocked_tap.h"

#include <cmath>

#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace play {

namespace {

constexpr float shakeWidth = 0.05f;  // in the pile's own units, some 7 % of a block's width
constexpr float shakes = 3.0f;       // to and fro this many times
constexpr float darkest = 0.55f;     // the colour kept at the start of the flash

}  // namespace

void blockedTap::show(platform::GameObject& block) {
    if (blockedTap* running = block.getComponent<blockedTap>()) {
        running->elapsed = 0.0f;
        return;
    }
    blockedTap& sign = block.addComponent<blockedTap>();
    sign.restPosition = block.local.position;
    if (block.mesh) sign.restTint = block.mesh->tint;
}

void blockedTap::update() {
    platform::GameObject& block = gameObject();
    elapsed += scene().deltaTime();
    scene().requestFrame();
    const float left = 1.0f - elapsed / duration;
    if (left <= 0.0f) {
        block.local.position = restPosition;
        if (block.mesh) block.mesh->tint = restTint;
        block.removeComponent(*this);
        return;
    }
    // Sideways in the pile's plane, dying out, so the block ends where it began.
    const float swing = std::sin((1.0f - left) * shakes * 2.0f * 3.14159265f) * shakeWidth * left;
    block.local.position = restPosition + glm::vec3(swing, 0.0f, 0.0f);
    if (block.mesh) block.mesh->tint = glm::vec4(glm::vec3(restTint) * (1.0f - (1.0f - darkest) * left), restTint.a);
}

}  // namespace play
