#include "play/board_framing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/scene/camera_math.h"
#include "platform/scene/scene.h"
#include "platform/scene/visuals.h"

namespace play {

namespace {

struct Interval {
    float low, high;
};

constexpr float bandMargin = 0.015f;  // of the screen's height, above and below the pile
constexpr float sideMargin = 0.02f;   // of the screen's width, on each side

// The lowest and highest screen y of an object's mesh.
glm::vec2 screenSpan(const platform::GameObject& camera, const platform::GameObject& o, glm::vec2 screen) {
    glm::vec2 span(screen.y, 0.0f);
    const glm::mat4 world = o.worldMatrix();
    const glm::vec3 size = o.mesh ? o.mesh->size : glm::vec3(1.0f);
    for (float y : {-0.5f, 0.5f}) {
        const glm::vec3 p = platform::worldToScreenPoint(camera, glm::vec3(world * glm::vec4(0.0f, y * size.y, 0.0f, 1.0f)), screen);
        span = {std::min(span.x, p.y), std::max(span.y, p.y)};
    }
    return span;
}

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

void BoardFraming::frame(platform::Scene& scene, platform::ObjectId cameraId, platform::ObjectId board, glm::vec2 screen,
                         platform::ObjectId buttons, platform::ObjectId banner, bool turns) {
    platform::GameObject* root = scene.find(interfaceRoot);
    if (!root) {
        scene.app().log().write(std::string("the game scene has no \"") + interfaceRoot + "\"; the board is not framed");
        return;
    }
    interface_ = root->id();
    platform::GameObject* camera = scene.get(cameraId);
    const platform::GameObject* container = scene.get(board);
    if (!camera || !camera->camera || !container) return;

    // The pile as it stands and, for a double-sided one, as it stands turned over about the
    // container's axis, so that either side fits.
    std::vector<glm::vec3> pile;
    const glm::vec3 axis = container->position();
    for (const platform::GameObject* block : scene.findAllWithTag("block")) {
        if (!block->collider) continue;
        const glm::mat4 world = block->worldMatrix();
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 sign(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
            const glm::vec3 p(world * glm::vec4(block->collider->center + block->collider->size * sign, 1.0f));
            pile.push_back(p);
            if (turns) pile.emplace_back(2.0f * axis.x - p.x, 2.0f * axis.y - p.y, p.z);
        }
    }
    if (pile.empty()) return;

    // The band between the counters and the button bar (and the swipe banner while it shows).
    float top = screen.y;
    float bottom = 0.0f;
    for (const char* name : BoardFraming::counterBacks) {
        if (const platform::GameObject* back = scene.find(name)) top = std::min(top, screenSpan(*camera, *back, screen).x);
    }
    std::vector<const platform::GameObject*> below;
    if (const platform::GameObject* bar = scene.get(buttons)) {
        for (platform::ObjectId id : bar->children()) below.push_back(scene.get(id));
    }
    below.push_back(scene.get(banner));
    for (const platform::GameObject* o : below) {
        if (!o || !o->activeInHierarchy()) continue;
        std::vector<const platform::GameObject*> pictures{o};
        for (platform::ObjectId id : o->children()) pictures.push_back(scene.get(id));
        for (const platform::GameObject* p : pictures) {
            if (p && p->mesh) bottom = std::max(bottom, screenSpan(*camera, *p, screen).y);
        }
    }
    const BoardViewport view{camera->rotation(), &*camera->camera, screen, bottom + bandMargin * screen.y,
                             top - bandMargin * screen.y, sideMargin * screen.x};
    if (view.bandTop <= view.bandBottom) return;

    const glm::vec3 from = camera->position();
    const glm::vec3 to = framedCameraPosition(pile, view);
    const glm::vec3 forward = camera->rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    glm::vec3 low = pile.front(), high = pile.front();
    for (const glm::vec3& p : pile) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    const glm::vec3 centre = 0.5f * (low + high);
    const float scale = glm::dot(centre - to, forward) / glm::dot(centre - from, forward);

    root->local.position = to - scale * from;
    root->local.scale = glm::vec3(scale);
    camera->setPosition(to);
}

void BoardFraming::holdDialog(platform::Scene& scene, platform::GameObject& dialog) const {
    if (platform::GameObject* root = scene.get(interface_)) dialog.setParent(root, false);
}

}  // namespace play
