/*
 * Looks the camera up by its id on every call, casts a ray from it through the point at the
 * current screen size, and resolves the hit's id in the same scene.
 */
#include "campaign/screen_hit.h"

#include "platform/app.h"
#include "platform/physics/raycast.h"
#include "platform/scene/camera_math.h"

namespace campaign {

platform::GameObject* objectAt(const platform::Scene& scene, platform::ObjectId camera, glm::vec2 point) {
    const platform::GameObject* eye = scene.get(camera);
    if (!eye) return nullptr;
    const platform::RayHit hit =
        platform::raycast(scene, platform::screenPointToRay(*eye, point, scene.app().screenSize()));
    return hit.hit ? scene.get(hit.object) : nullptr;
}

}  // namespace campaign
