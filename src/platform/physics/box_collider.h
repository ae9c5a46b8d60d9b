#pragma once
// An axis-aligned box in its object's local space; rays hit it only while it is enabled and its
// object is active.
#include <glm/glm.hpp>

namespace platform {

struct BoxCollider {
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    bool enabled = true;
};

}  // namespace platform
