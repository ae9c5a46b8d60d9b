/*
 * Builds the view and projection matrices from a camera object and uses their product both ways:
 * forwards to place a world point on the screen, inverted to turn a screen point into a ray. Both
 * mappings go through projectionMatrix, which reads the object's camera part unchecked, so the
 * object must have one.
 */
#include "platform/scene/camera_math.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/object.h"

namespace platform {

glm::mat4 viewMatrix(const GameObject& camera) {
    // Scale does not apply to a camera.
    const glm::mat4 rotation = glm::mat4_cast(camera.rotation());
    const glm::mat4 translation = glm::translate(glm::mat4(1.0f), camera.position());
    return glm::inverse(translation * rotation);
}

float verticalFieldOfView(const Camera& c, float aspect) {
    const float fov = glm::radians(c.fieldOfView);
    // A narrower screen widens the vertical angle: 90 degrees with a designAspect of 1.5 on an
    // aspect of 0.75 gives tan 45° * 2, so about 126.9 degrees. A designAspect of 0 turns this
    // off.
    if (c.designAspect > 0.0f && aspect < c.designAspect) {
        // Keep the horizontal extent of the design: tan(h/2) = tan(v/2) * aspect.
        return 2.0f * std::atan(std::tan(fov * 0.5f) * c.designAspect / aspect);
    }
    return fov;
}

glm::mat4 projectionMatrix(const GameObject& camera, glm::vec2 screenSize) {
    const Camera& c = *camera.camera;
    const float aspect = screenSize.y > 0.0f ? screenSize.x / screenSize.y : 1.0f;
    return glm::perspectiveLH_NO(verticalFieldOfView(c, aspect), aspect, c.nearPlane, c.farPlane);
}

Ray screenPointToRay(const GameObject& camera, glm::vec2 point, glm::vec2 screenSize) {
    const glm::mat4 inverse = glm::inverse(projectionMatrix(camera, screenSize) * viewMatrix(camera));
    const glm::vec2 ndc = point / screenSize * 2.0f - 1.0f;
    // The same pixel at both ends of the depth range; the ray therefore starts on the near plane,
    // not at the camera's position.
    glm::vec4 near = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 far = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    near /= near.w;
    far /= far.w;
    return {glm::vec3(near), glm::normalize(glm::vec3(far - near))};
}

glm::vec3 worldToScreenPoint(const GameObject& camera, const glm::vec3& world, glm::vec2 screenSize) {
    const glm::vec4 view = viewMatrix(camera) * glm::vec4(world, 1.0f);
    glm::vec4 clip = projectionMatrix(camera, screenSize) * view;
    clip /= clip.w;
    // z comes from view space, before the divide by w, so it stays a distance and is negative
    // behind the camera.
    return {(glm::vec2(clip) + 1.0f) * 0.5f * screenSize, view.z};
}

}  // namespace platform
