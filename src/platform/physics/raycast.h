#pragma once
// Ray casts against the box colliders of a scene.
#include <glm/glm.hpp>

#include "platform/scene/camera_math.h"
#include "platform/scene/object_id.h"

namespace platform {

class Scene;

struct RayHit {
    bool hit = false;
    ObjectId object;
    float distance = 0.0f;
    glm::vec3 point{0.0f};
};

// The nearest enabled collider of an active object that the ray meets in front of its origin.
RayHit raycast(const Scene& scene, const Ray& ray);

}  // namespace platform
