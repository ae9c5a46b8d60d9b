#pragma once
// The perspective camera's matrices and the mapping between screen pixels (origin at the lower
// left) and the world. The camera looks along its local +Z (left-handed world, see transform.h).
#include <glm/glm.hpp>

namespace platform {

class GameObject;
struct Camera;

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

// The vertical field of view in radians that the camera shows on a screen of that width / height.
float verticalFieldOfView(const Camera& camera, float aspect);
// World to camera space (camera at the origin looking along +Z).
glm::mat4 viewMatrix(const GameObject& camera);
// Camera space to clip space for a screen of that size, depth mapped to [-1, 1].
glm::mat4 projectionMatrix(const GameObject& camera, glm::vec2 screenSize);
// The ray from the camera through a screen point.
Ray screenPointToRay(const GameObject& camera, glm::vec2 point, glm::vec2 screenSize);
// The screen point at which a world point appears (z is the distance along the view direction).
glm::vec3 worldToScreenPoint(const GameObject& camera, const glm::vec3& world, glm::vec2 screenSize);

}  // namespace platform
