#include "platform/physics/screen_pick.h"

#include "platform/app.h"
#include "platform/physics/raycast.h"
#include "platform/scene/camera_math.h"

namespace platform {

GameObject* objectAt(const Scene& scene, ObjectId camera, glm::vec2 point) {
    const GameObject* eye = scene.get(camera);
    if (!eye) return nullptr;
    const glm::vec2 screen = scene.app().screenSize();
    const Ray ray = screenPointToRay(*eye, point, screen);
    if (!eye->camera || !eye->camera->zoom.active()) {
        const RayHit hit = raycast(scene, ray);
        return hit.hit ? scene.get(hit.object) : nullptr;
    }
    // The zoomed part is picked where it shows, through the zoom's inverse, the rest as it is;
    // the zoom leaves depths alone, so the hit nearer the eye is the one drawn in front.
    const ViewZoom& zoom = eye->camera->zoom;
    const RayHit plain = raycast(scene, ray, [&](const GameObject& o) { return !zoom.covers(o); });
    const RayHit zoomed = raycast(scene, screenPointToRay(*eye, zoom.toUnzoomed(point, screen), screen),
                                  [&](const GameObject& o) { return zoom.covers(o); });
    const glm::vec3 forward = eye->rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    const auto depth = [&](const RayHit& hit) { return glm::dot(hit.point - eye->position(), forward); };
    const RayHit* nearest = plain.hit ? &plain : nullptr;
    if (zoomed.hit && (!nearest || depth(zoomed) < depth(plain))) nearest = &zoomed;
    return nearest ? scene.get(nearest->object) : nullptr;
}

GameObject* pressedObject(const Scene& scene, ObjectId camera) {
    const Input& input = scene.app().input();
    return input.pointerPressed() ? objectAt(scene, camera, input.pointerPosition()) : nullptr;
}

}  // namespace platform
