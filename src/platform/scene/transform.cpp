#include "platform/scene/transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace platform {

glm::mat4 Transform::matrix() const {
    glm::mat4 m = glm::mat4_cast(rotation);
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = glm::vec4(position, 1.0f);
    return m;
}

glm::quat quatFromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

namespace {
float wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // Values a hair below 360 come from rounding and read better as 0.
    if (d > 359.9995f) d = 0.0f;
    return d;
}
}  // namespace

glm::vec3 eulerFromQuat(const glm::quat& rotation) {
    // R = Ry * Rx * Rz; solve from the rotation matrix's entries.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // glm is column-major: m[col][row].
    const float sinX = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    if (std::fabs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: only y - z (or y + z) is defined; put it all into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {glm::degrees(x), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

}  // namespace platform
