#include "platform/physics/screen_pick.h"

#include "platform/app.h"
#include "platform/physics/raycast.h"
#include "platform/scene/camera_math.h"

namespace platform {

GameObject* objectAt(const Scene& scene, ObjectId camera, glm::vec2 point) {
    const GameObject* eye = scene.get(camera);
    if (!eye) return nullptr;
    const RayHit hit = raycast(scene, screenPointToRay(*eye, point, scene.app().screenSize()));
    return hit.hit ? scene.get(hit.object) : nullptr;
}

GameObject* pressedObject(const Scene& scene, ObjectId camera) {
    const Input& input = scene.app().input();
    return input.pointerPressed() ? objectAt(scene, camera, input.pointerPosition()) : nullptr;
}

}  // namespace platform
