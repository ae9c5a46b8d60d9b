#include "play/win_burst.h"

#include <cmath>
#include <string>

#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace play {

namespace {

constexpr float pi = 3.14159265f;
constexpr float height = 2.0f;        // above the board's plane, below the blocker's
constexpr float starSize = 0.42f;
constexpr int order = 6;              // over the blocker (5), under the dialogs (10 and up)
const glm::vec3 facingCamera{84.0f, 0.0f, 0.0f};  // as the board's buttons and dialogs

// A fixed spread of reaches, so every win looks the same and no random number is drawn.
float reachOf(int star) {
    const float jitter = std::fmod(static_cast<float>(star) * 0.618034f, 1.0f);
    return 1.3f + 1.1f * jitter;
}

}  // namespace

platform::GameObject& winBurst::launch(platform::Scene& scene, const glm::vec3& centre) {
    platform::GameObject& burst = scene.create("winBurst");
    burst.local.position = centre + glm::vec3(0.0f, height, 0.0f);
    for (int i = 0; i < starCount; ++i) {
        platform::GameObject& star = scene.create("star" + std::to_string(i), &burst);
        star.setLocalEulerAngles(facingCamera);
        platform::MeshRenderer look;
        look.mesh = "quad";
        look.texture = "textures/ui";
        look.sprite = "star";
        look.transparent = true;
        look.order = order;
        look.tint = i % 3 == 0 ? glm::vec4(1.0f, 1.0f, 0.85f, 1.0f) : glm::vec4(1.0f, 0.8f, 0.3f, 1.0f);
        star.mesh = look;
        star.local.scale = glm::vec3(0.0f);
    }
    burst.addComponent<winBurst>();
    return burst;
}

void winBurst::update() {
    platform::GameObject& burst = gameObject();
    elapsed += scene().deltaTime();
    scene().requestFrame();
    const float u = elapsed / duration;
    if (u >= 1.0f) {
        scene().destroy(burst);
        return;
    }
    const float out = 1.0f - (1.0f - u) * (1.0f - u);  // fast at first, slowing down
    int i = 0;
    for (platform::ObjectId id : burst.children()) {
        platform::GameObject* star = scene().get(id);
        if (!star || !star->mesh) continue;
        const float angle = 2.0f * pi * static_cast<float>(i) / starCount;
        const float reach = reachOf(i) * out;
        star->local.position = glm::vec3(std::cos(angle) * reach, 0.0f, std::sin(angle) * reach);
        star->setLocalEulerAngles(facingCamera + glm::vec3(0.0f, 0.0f, 240.0f * u + 20.0f * static_cast<float>(i)));
        star->local.scale = glm::vec3(starSize * (0.6f + 0.8f * out) * (1.0f - 0.4f * u));
        star->mesh->tint.a = 1.0f - u * u;
        ++i;
    }
}

}  // namespace play
