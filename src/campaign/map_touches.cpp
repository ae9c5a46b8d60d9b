/*
 * Turns the first finger's touches into scrolling, gliding and clicks on the map. Each frame,
 * update either runs the glide, when no finger is down, or follows touch 0 from Began to Ended.
 * Drags pass through worldY, which turns screen points into heights on the content's plane, and
 * then through scrollBy, which clamps. A click needs buttonAt to give the same button on coming
 * down and on lifting.
 */
#include "campaign/map_touches.h"

#include <algorithm>
#include <cmath>

#include "campaign/map_screen.h"
#include "platform/app.h"
#include "platform/physics/screen_pick.h"
#include "platform/scene/camera_math.h"

namespace campaign {

using platform::TouchPhase;

void MapTouches::fields(platform::FieldVisitor& v) {
    v.field("content", content);
    v.field("lowest", lowest);
    v.field("highest", highest);
}

void MapTouches::start() {
    if (platform::GameObject* camera = scene().firstCamera()) myCamera = camera->id();
}

void MapTouches::update() {
    const platform::Input& in = app().input();
    const float dt = scene().deltaTime();
    if (in.touchCount() == 0) {
        touching = false;
        if (velocity == 0.0f) return;
        scrollBy(velocity * dt);
        // The exponential makes the decay independent of the frame rate: two half steps multiply
        // to the same factor as one whole step. A speed of 10 is about 1.35 after half a second.
        velocity *= std::exp(-glideDecay * dt);
        if (std::abs(velocity) < 0.05f) velocity = 0.0f;
        return;
    }
    const platform::Touch& touch = in.touch(0);
    if (touch.phase == TouchPhase::Began) {
        touching = true;
        dragging = false;
        began = last = touch.position;
        velocity = 0.0f;
        pressed = buttonAt(touch.position);
        return;
    }
    if (!touching) return;  // a finger that came down before this scene
    if (touch.phase == TouchPhase::Canceled) {
        touching = false;
        return;
    }
    // Once set, this holds until the next Began, so a finger that strays and returns to its button
    // does not click.
    if (!dragging && glm::length(touch.position - began) > clickSlop) dragging = true;
    if (dragging) {
        const float dy = worldY(touch.position) - worldY(last);
        scrollBy(dy);
        // Lifting without a last move keeps the speed of the frame before.
        if (dt > 0.0f && (dy != 0.0f || touch.phase != TouchPhase::Ended)) velocity = dy / dt;
    }
    last = touch.position;
    if (touch.phase != TouchPhase::Ended) return;
    touching = false;
    if (!dragging && pressed && buttonAt(touch.position) == pressed) click(pressed);
}

void MapTouches::scrollBy(float dy) {
    platform::GameObject* scrolled = scene().get(content);
    if (!scrolled) return;
    const float y = scrolled->local.position.y + dy;
    const float kept = std::clamp(y, lowest, highest);
    // Reaching an end of the range stops the glide there.
    if (kept != y) velocity = 0.0f;
    scrolled->local.position.y = kept;
}

float MapTouches::worldY(glm::vec2 screenPoint) const {
    const platform::GameObject* camera = scene().get(myCamera);
    const platform::GameObject* scrolled = scene().get(content);
    if (!camera || !scrolled) return 0.0f;
    const platform::Ray ray = platform::screenPointToRay(*camera, screenPoint, app().screenSize());
    // A ray parallel to the plane would divide by almost zero below.
    if (std::abs(ray.direction.z) < 1e-6f) return ray.origin.y;
    const float t = (scrolled->position().z - ray.origin.z) / ray.direction.z;
    return ray.origin.y + ray.direction.y * t;
}

platform::ObjectId MapTouches::buttonAt(glm::vec2 screenPoint) const {
    // The collider hit may belong to a child of the button, so the search climbs the parents.
    for (platform::GameObject* o = platform::objectAt(scene(), myCamera, screenPoint); o; o = o->parent()) {
        if (o->getComponent<Level>() || o->getComponent<MapBackButton>()) return o->id();
    }
    return {};
}

void MapTouches::click(platform::ObjectId button) {
    platform::GameObject* o = scene().get(button);
    if (!o) return;
    if (Level* level = o->getComponent<Level>()) {
        if (level->closed()) {
            level->ShakeLock();
        } else {
            level->StartLevel();
        }
    } else if (MapBackButton* back = o->getComponent<MapBackButton>()) {
        back->GoToMainMenu();
    }
}

}  // namespace campaign
