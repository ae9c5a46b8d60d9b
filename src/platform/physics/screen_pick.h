#pragma once
// What a finger or the pointer touches on the screen: the object of the first collider on the ray
// from a camera through a screen point. Every button, block and zone of the game is picked so.
#include <glm/glm.hpp>

#include "platform/scene/object_id.h"

namespace platform {

class GameObject;
class Scene;

// The object hit at `point` (pixels from the lower left) as `camera` sees it; nullptr when the ray
// meets no collider or the camera is gone.
GameObject* objectAt(const Scene& scene, ObjectId camera, glm::vec2 point);

// The object under this frame's pointer press; nullptr when the pointer did not go down.
GameObject* pressedObject(const Scene& scene, ObjectId camera);

}  // namespace platform
