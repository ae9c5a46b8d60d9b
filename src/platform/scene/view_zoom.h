#pragma once
// A zoom of part of the picture, laid over the camera's own framing. The objects under `subject`
// are projected by the camera as usual, then scaled by `scale` about the screen's centre so that
// the point `center` of the unzoomed picture shows there. Both are in normalised device
// coordinates (-1 to 1 across the screen). Being a 2D step after the projection, it leaves the
// camera's framing alone and changes no depth: what was in front of the board stays in front, and
// a pick finds what the finger sees by going back through the inverse.
#include <glm/glm.hpp>

#include "platform/scene/object_id.h"

namespace platform {

class GameObject;

struct ViewZoom {
    ObjectId subject;  // the root of what is zoomed; none zooms nothing
    float scale = 1.0f;
    glm::vec2 center{0.0f};

    // True when the zoom changes the picture.
    bool active() const { return subject && (scale != 1.0f || center != glm::vec2(0.0f)); }
    // Clip space to zoomed clip space: applied after the camera's projection.
    glm::mat4 clipMatrix() const;
    // Where a screen point (pixels from the lower left) of the unzoomed picture shows when zoomed.
    glm::vec2 toZoomed(glm::vec2 point, glm::vec2 screenSize) const;
    // The point of the unzoomed picture shown at a screen point: the inverse of toZoomed.
    glm::vec2 toUnzoomed(glm::vec2 point, glm::vec2 screenSize) const;
    // True when `object` is the subject or lies under it.
    bool covers(const GameObject& object) const;
};

// Where `camera` shows `object`'s position on the screen, its zoom included (pixels from the lower
// left).
glm::vec2 shownAt(const GameObject& camera, const GameObject& object, glm::vec2 screenSize);

}  // namespace platform
