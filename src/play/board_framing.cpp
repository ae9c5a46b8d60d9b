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

// The screen rectangle of an object's mesh quad.
struct ScreenBox {
    glm::vec2 low{1e30f};
    glm::vec2 high{-1e30f};
};
ScreenBox screenBox(const platform::GameObject& camera, const platform::GameObject& o, glm::vec2 screen) {
    ScreenBox box;
    const glm::mat4 world = o.worldMatrix();
    const glm::vec3 size = o.mesh ? o.mesh->size : glm::vec3(1.0f);
    for (float x : {-0.5f, 0.5f}) {
        for (float y : {-0.5f, 0.5f}) {
            const glm::vec3 p = platform::worldToScreenPoint(camera, glm::vec3(world * glm::vec4(x * size.x, y * size.y, 0.0f, 1.0f)), screen);
            box.low = glm::min(box.low, glm::vec2(p));
            box.high = glm::max(box.high, glm::vec2(p));
        }
    }
    return box;
}

}  // namespace


glm::vec3 framedCameraPosition(std::span<const glm::vec3> pile, const BoardViewport& view) {
    if (pile.empty()) return glm::vec3(0.0f);
    const float aspect = view.screen.x / view.screen.y;
    const float tanV = std::tan(0.5f * platform::verticalFieldOfView(*view.lens, aspect));
    const float tanH = tanV * aspect;
    // The band's edges as slopes (screen offset over depth) seen from the camera.
    const float left = tanH * (2.0f * view.bandLow.x / view.screen.x - 1.0f);
    const float right = tanH * (2.0f * view.bandHigh.x / view.screen.x - 1.0f);
    const float up = tanV * (2.0f * view.bandHigh.y / view.screen.y - 1.0f);
    const float down = tanV * (2.0f * view.bandLow.y / view.screen.y - 1.0f);

    // The points in the camera's axes (right, up, forward); the camera's own place is then
    // (x, y, z) in the same axes, and a point at depth d = cz - z shows inside the band when
    // x lies within cx + left * d .. cx + right * d and y within cy + down * d .. cy + up * d.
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
            x = {std::max(x.low, c.x - right * d), std::min(x.high, c.x - left * d)};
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
    float fits = nearest - view.lens->nearPlane - 10.0f * (size + 1.0f) / std::min(right - left, up - down);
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
    const platform::GameObject* root = scene.find(interfaceRoot);
    if (!root) {
        scene.app().log().write(std::string("the game scene has no \"") + interfaceRoot + "\"; the board is not framed");
        return;
    }
    interface_ = root->id();
    camera_ = cameraId;
    buttons_ = buttons;
    banner_ = banner;
    platform::GameObject* camera = scene.get(cameraId);
    const platform::GameObject* container = scene.get(board);
    if (!camera || !camera->camera || !container) return;
    camera->camera->overlay = interface_;
    laidOutEye_ = camera->position();

    // The pile as it stands and, for a double-sided one, as it stands turned over about the
    // container's axis, so that either side fits. Kept, so that a new shape of the screen frames
    // the same outline, whichever side shows and however far the pile turned.
    pile_.clear();
    const glm::vec3 axis = container->position();
    for (const platform::GameObject* block : scene.findAllWithTag("block")) {
        if (!block->collider) continue;
        const glm::mat4 world = block->worldMatrix();
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 sign(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
            const glm::vec3 p(world * glm::vec4(block->collider->center + block->collider->size * sign, 1.0f));
            pile_.push_back(p);
            if (turns) pile_.emplace_back(2.0f * axis.x - p.x, 2.0f * axis.y - p.y, p.z);
        }
    }
    fit(scene, screen);
}

bool BoardFraming::refit(platform::Scene& scene, glm::vec2 screen) {
    if (screen == framedFor_ || !scene.get(interface_) || screen.x <= 0.0f || screen.y <= 0.0f) return false;
    fit(scene, screen);
    return true;
}

void BoardFraming::fit(platform::Scene& scene, glm::vec2 screen) {
    platform::GameObject* root = scene.get(interface_);
    platform::GameObject* camera = scene.get(camera_);
    if (!root || !camera || !camera->camera) return;
    framedFor_ = screen;
    // Back to the scene as laid out, which the layout and the band are measured in.
    root->local.position = glm::vec3(0.0f);
    root->local.scale = glm::vec3(1.0f);
    camera->setPosition(laidOutEye_);
    layout_.arrange(scene, camera_, screen);
    if (pile_.empty()) return;

    // Upright, the band between the counters above and the buttons (and the swipe banner while
    // it shows) below; wide, between the counters' column and the buttons' column, the banner
    // laid over the pile's foot.
    const bool wide = wideScreen(screen);
    glm::vec2 low(sideMargin * screen.x, 0.0f);
    glm::vec2 high(screen.x - sideMargin * screen.x, screen.y);
    for (const char* name : BoardFraming::counterBacks) {
        if (const platform::GameObject* back = scene.find(name)) {
            const ScreenBox box = screenBox(*camera, *back, screen);
            if (wide) low.x = std::max(low.x, box.high.x + sideMargin * screen.x);
            else high.y = std::min(high.y, box.low.y);
        }
    }
    std::vector<const platform::GameObject*> pictures;
    if (const platform::GameObject* bar = scene.get(buttons_)) {
        for (platform::ObjectId id : bar->children()) {
            const platform::GameObject* button = scene.get(id);
            if (!button || !button->activeInHierarchy()) continue;
            if (wide && button->mesh) high.x = std::min(high.x, screenBox(*camera, *button, screen).low.x - sideMargin * screen.x);
            if (wide) continue;
            pictures.push_back(button);
            for (platform::ObjectId part : button->children()) pictures.push_back(scene.get(part));
        }
    }
    if (const platform::GameObject* banner = scene.get(banner_); !wide && banner && banner->activeInHierarchy()) {
        pictures.push_back(banner);
        for (platform::ObjectId id : banner->children()) pictures.push_back(scene.get(id));
    }
    for (const platform::GameObject* p : pictures) {
        if (p && p->mesh) low.y = std::max(low.y, screenBox(*camera, *p, screen).high.y);
    }
    const BoardViewport view{camera->rotation(), &*camera->camera, screen, low + glm::vec2(0.0f, bandMargin * screen.y),
                             high - glm::vec2(0.0f, bandMargin * screen.y)};
    if (view.bandHigh.y <= view.bandLow.y || view.bandHigh.x <= view.bandLow.x) return;

    const glm::vec3 from = camera->position();
    const glm::vec3 to = framedCameraPosition(pile_, view);
    const glm::vec3 forward = camera->rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    glm::vec3 lowest = pile_.front(), highest = pile_.front();
    for (const glm::vec3& p : pile_) {
        lowest = glm::min(lowest, p);
        highest = glm::max(highest, p);
    }
    const glm::vec3 centre = 0.5f * (lowest + highest);
    const float scale = glm::dot(centre - to, forward) / glm::dot(centre - from, forward);

    root->local.position = to - scale * from;
    root->local.scale = glm::vec3(scale);
    camera->setPosition(to);
}

void BoardFraming::holdDialog(platform::Scene& scene, platform::GameObject& dialog) const {
    if (platform::GameObject* root = scene.get(interface_)) dialog.setParent(root, false);
    dialog.local.scale *= layout_.dialogScale();
}

}  // namespace play
