#pragma once
// Ray casts against the box colliders of a scene.
#include <functional>

#include <glm/glm.hpp>

#include "platform/scene/camera_math.h"
#include "platform/scene/object_id.h"

namespace platform {

class GameObject;
class Scene;

struct RayHit {
    bool hit = false;
    ObjectId object;
    float distance = 0.0f;
    glm::vec3 point{0.0f};
};

// The nearest enabled collider of an active object that the ray meets in front of its origin;
// with `accept`, only among the objects it accepts.
RayHit raycast(const Scene& scene, const Ray& ray, const std::function<bool(const GameObject&)>& accept = nullptr);

}  // namespace platform
