#pragma once
// What a finger or the pointer touches: the object of the first collider on the ray from a camera
// through a screen point.
#include <glm/glm.hpp>

#include "platform/scene/object_id.h"

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace campaign {

// The object hit at `point` (pixels from the lower left) as seen by `camera`; nullptr when the ray
// meets no collider or the camera is gone.
platform::GameObject* objectAt(const platform::Scene& scene, platform::ObjectId camera, glm::vec2 point);

}  // namespace campaign
