#include "platform/physics/raycast.h"

#include <algorithm>
#include <limits>

#include "platform/scene/scene.h"

namespace platform {

namespace {

// Distance along a local-space ray to a box, or a negative number when it misses (slab test).
float hitBox(const glm::vec3& origin, const glm::vec3& direction, const glm::vec3& lo, const glm::vec3& hi) {
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        if (direction[axis] == 0.0f) {
            if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) return -1.0f;
            continue;
        }
        float a = (lo[axis] - origin[axis]) / direction[axis];
        float b = (hi[axis] - origin[axis]) / direction[axis];
        if (a > b) std::swap(a, b);
        enter = std::max(enter, a);
        leave = std::min(leave, b);
        if (enter > leave) return -1.0f;
    }
    if (leave < 0.0f) return -1.0f;
    return std::max(enter, 0.0f);
}

}  // namespace

RayHit raycast(const Scene& scene, const Ray& ray, const std::function<bool(const GameObject&)>& accept) {
    RayHit best;
    best.distance = std::numeric_limits<float>::infinity();
    scene.visit([&](GameObject& o) {
        if (!o.collider || !o.collider->enabled || (accept && !accept(o))) return true;
        const glm::mat4 world = o.worldMatrix();
        const glm::mat4 toLocal = glm::inverse(world);
        const glm::vec3 origin = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f));
        const glm::vec3 direction = glm::vec3(toLocal * glm::vec4(ray.direction, 0.0f));
        const glm::vec3 half = o.collider->size * 0.5f;
        const float t = hitBox(origin, direction, o.collider->center - half, o.collider->center + half);
        if (t < 0.0f) return true;
        // t is in units of the local direction, which is the world direction mapped back, so the
        // world point is ray.origin + t * ray.direction.
        const glm::vec3 point = ray.origin + ray.direction * t;
        const float distance = glm::length(point - ray.origin);
        if (distance < best.distance) {
            best = {true, o.id(), distance, point};
        }
        return true;
    });
    if (!best.hit) best.distance = 0.0f;
    return best;
}

}  // namespace platform
