#include "play/board_framing.h"

#include <algorithm>
#include <vector>
#include <cmath>

#include "platform/scene/camera_math.h"
#include "platform/scene/visuals.h"

namespace play {

namespace {

struct Interval {
    float low, high;
};

}  // namespace

glm::vec3 framedCameraPosition(std::span<const glm::vec3> pile, const BoardViewport& view) {
    if (pile.empty()) return glm::vec3(0.0f);
    const float aspect = view.screen.x / view.screen.y;
    const float tanV = std::tan(0.5f * platform::verticalFieldOfView(*view.lens, aspect));
    const float tanH = tanV * aspect;
    // The band's edges as slopes (screen offset over depth) seen from the camera.
    const float across = tanH * (1.0f - 2.0f * view.sideMargin / view.screen.x);
    const float up = tanV * (2.0f * view.bandTop / view.screen.y - 1.0f);
    const float down = tanV * (2.0f * view.bandBottom / view.screen.y - 1.0f);

    // The points in the camera's axes (right, up, forward); the camera's own place is then
    // (x, y, z) in the same axes, and a point at depth d = cz - z shows inside the band when
    // x lies within cx -+ across * d and y within cy - up * d .. cy - down * d.
    const glm::quat toCamera = glm::inverse(view.rotation);
    std::vector<glm::vec3> corners;
    corners.reserve(pile.size());
    for (const glm::vec3& p : pile) corners.push_back(toCamera * p);
    // For a camera depth z, the camera x and y that keep every corner in: an empty interval when
    // the camera stands too near.
    auto allowed = [&](float z, Interval& x, Interval& y) {
        x = {-1e30f, 1e30f};
        y = {-1e30f, 1e30f};
        for (const glm::vec3& c : corners) {
            const float d = c.z - z;
            x = {std::max(x.low, c.x - across * d), std::min(x.high, c.x + across * d)};
            y = {std::max(y.low, c.y - up * d), std::min(y.high, c.y - down * d)};
        }
        return x.low <= x.high && y.low <= y.high;
    };
    // Far enough back every pile fits; halve the gap to the nearest place that still does.
    float nearest = corners[0].z;
    float size = 0.0f;
    for (const glm::vec3& c : corners) {
        nearest = std::min(nearest, c.z);
        size = std::max(size, glm::length(c - corners[0]));
    }
    float fits = nearest - view.lens->nearPlane - 10.0f * (size + 1.0f) / std::min(across, up - down);
    float tooNear = nearest - view.lens->nearPlane;
    Interval x{}, y{};
    for (int step = 0; step < 40; ++step) {
        const float z = 0.5f * (fits + tooNear);
        (allowed(z, x, y) ? fits : tooNear) = z;
    }
    allowed(fits, x, y);
    return view.rotation * glm::vec3(0.5f * (x.low + x.high), 0.5f * (y.low + y.high), fits);
}

}  // namespace play
