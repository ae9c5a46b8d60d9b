/*
 * Applies a camera's zoom as a 2D step, as a matrix for clip space and as a pair of inverse
 * mappings for screen points.
 */
#include "platform/scene/view_zoom.h"

#include "platform/scene/camera_math.h"
#include "platform/scene/object.h"

namespace platform {

glm::mat4 ViewZoom::clipMatrix() const {
    // x' = scale * (x - center.x * w): the offset is scaled by w so it survives the divide.
    glm::mat4 m(1.0f);
    m[0][0] = scale;
    m[1][1] = scale;
    // Column 3 is multiplied by w. With scale 2 and centre 0.5, x = 1.5 and w = 2 give 3 - 2 = 1,
    // which divides to 0.5.
    m[3][0] = -scale * center.x;
    m[3][1] = -scale * center.y;
    return m;
}

glm::vec2 ViewZoom::toZoomed(glm::vec2 point, glm::vec2 screenSize) const {
    const glm::vec2 ndc = point / screenSize * 2.0f - 1.0f;
    return ((ndc - center) * scale + 1.0f) * 0.5f * screenSize;
}

// Undoes toZoomed in reverse order, so scale must not be zero. With width 800, scale 2 and centre
// 0.5, pixel 600 goes back to 700.
glm::vec2 ViewZoom::toUnzoomed(glm::vec2 point, glm::vec2 screenSize) const {
    const glm::vec2 ndc = point / screenSize * 2.0f - 1.0f;
    return (ndc / scale + center + 1.0f) * 0.5f * screenSize;
}

bool ViewZoom::covers(const GameObject& object) const { return object.isUnder(subject); }

glm::vec2 shownAt(const GameObject& camera, const GameObject& object, glm::vec2 screenSize) {
    const glm::vec2 point(worldToScreenPoint(camera, object.position(), screenSize));
    if (!camera.camera || !camera.camera->zoom.covers(object)) return point;
    return camera.camera->zoom.toZoomed(point, screenSize);
}

}  // namespace platform
