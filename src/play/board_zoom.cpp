/*
 * Turns two fingers or the wheel into the scale and centre of the camera's zoom. The zoom itself
 * lives in the camera; this class keeps the pinch under way, the pile's bounds and the finger
 * flags. Both gestures pick an anchor, the unzoomed point under the fingers or pointer, and
 * zoomTo() solves for the centre that holds it there, then clampCenter() keeps the view on the
 * pile. follow() measures the bounds before it calls zoomTo(), which relies on them and on the
 * camera being there.
 */
#include "play/board_zoom.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/app.h"
#include "platform/input.h"
#include "platform/scene/camera_math.h"
#include "platform/scene/scene.h"

namespace play {

namespace {

using platform::TouchPhase;

// Null when the object is gone or has no camera. Looked up at each use, so no pointer into the
// scene is kept between frames.
platform::ViewZoom* zoomOf(const platform::Scene& scene, platform::ObjectId camera) {
    platform::GameObject* eye = scene.get(camera);
    return eye && eye->camera ? &eye->camera->zoom : nullptr;
}

glm::vec2 toDevice(glm::vec2 point, glm::vec2 screen) { return point / screen * 2.0f - 1.0f; }

}  // namespace

void BoardZoom::attach(platform::Scene& scene, platform::ObjectId camera, platform::ObjectId board) {
    camera_ = camera;
    board_ = board;
    if (platform::ViewZoom* zoom = zoomOf(scene, camera_)) zoom->subject = board;
    reset(scene);
}

void BoardZoom::reset(platform::Scene& scene) {
    pinch_.reset();
    if (platform::ViewZoom* zoom = zoomOf(scene, camera_)) {
        zoom->scale = 1.0f;
        zoom->center = glm::vec2(0.0f);
    }
}

float BoardZoom::scale(const platform::Scene& scene) const {
    const platform::ViewZoom* zoom = zoomOf(scene, camera_);
    return zoom ? zoom->scale : 1.0f;
}

glm::vec2 BoardZoom::center(const platform::Scene& scene) const {
    const platform::ViewZoom* zoom = zoomOf(scene, camera_);
    return zoom ? zoom->center : glm::vec2(0.0f);
}

void BoardZoom::follow(platform::Scene& scene, const platform::Input& input, bool zoomable) {
    std::vector<platform::Touch> down;
    for (int i = 0; i < input.touchCount(); ++i) {
        const platform::Touch& t = input.touch(i);
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) down.push_back(t);
    }
    // A touch after every finger was up starts afresh, even in the very next frame.
    if (allLifted_) fingersPinched_ = false;
    // Counts touches that end in this frame too, so this runs before the lifted ones are left out
    // of the decision.
    if (input.touchCount() >= 2) fingersPinched_ = true;
    // Acted on only at the next call, which keeps fingersPinched() true through the frame of the
    // last lift, when the gesture word may still come.
    allLifted_ = down.empty();

    platform::ViewZoom* zoom = zoomOf(scene, camera_);
    if (!zoom || !zoomable) {
        // Forgetting the pinch makes fingers that are still down start a new one later from where
        // they then are, so the view does not jump.
        pinch_.reset();
        return;
    }
    const glm::vec2 screen = scene.app().screenSize();
    if (down.size() != 2) {
        pinch_.reset();
    } else {
        const glm::vec2 middle = toDevice((down[0].position + down[1].position) * 0.5f, screen);
        const float distance = glm::distance(down[0].position, down[1].position);
        // A change of either finger, or of their order, begins a new pinch at the present scale.
        // The pile is measured only then, not at every move.
        if (!pinch_ || pinch_->fingers[0] != down[0].fingerId || pinch_->fingers[1] != down[1].fingerId) {
            pile_ = pileBounds(scene, camera_, board_);
            // A screen point p shows the unzoomed point p / scale + centre. The distance is at
            // least one pixel, since it becomes a divisor.
            pinch_ = Pinch{{down[0].fingerId, down[1].fingerId}, std::max(distance, 1.0f), zoom->scale,
                           middle / zoom->scale + zoom->center};
        }
        zoomTo(scene, pinch_->scale * distance / pinch_->distance, pinch_->anchor, middle);
        return;
    }
    if (input.wheel() != 0.0f) {
        pile_ = pileBounds(scene, camera_, board_);
        const glm::vec2 pointer = toDevice(input.pointerPosition(), screen);
        zoomTo(scene, zoom->scale * std::pow(wheelStep, input.wheel()), pointer / zoom->scale + zoom->center, pointer);
    }
}

void BoardZoom::zoomTo(platform::Scene& scene, float scale, glm::vec2 anchor, glm::vec2 at) {
    platform::ViewZoom* zoom = zoomOf(scene, camera_);
    zoom->scale = std::clamp(scale, 1.0f, maxScale);
    // The same relation solved for the centre, with the scale already limited. One wheel notch
    // from 1x at pointer 0.5: the anchor is 0.5, the scale 1.2, the centre 0.5 - 0.5 / 1.2 = 0.083
    // before clamping.
    zoom->center = clampCenter(anchor - at / zoom->scale, zoom->scale, pile_);
}

ScreenRect BoardZoom::pileBounds(const platform::Scene& scene, platform::ObjectId camera, platform::ObjectId board) {
    const platform::GameObject* eye = scene.get(camera);
    if (!eye) return {};
    const glm::vec2 screen = scene.app().screenSize();
    const platform::ViewZoom subtree{board};
    ScreenRect bounds{glm::vec2(1.0f), glm::vec2(-1.0f)};
    bool any = false;
    scene.visit([&](platform::GameObject& o) {
        // Returning true here skips the object but lets the visit go on to the others.
        if (!o.collider || !subtree.covers(o)) return true;
        const glm::mat4 world = o.worldMatrix();
        const glm::vec3 half = o.collider->size * 0.5f;
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
            const glm::vec3 at(world * glm::vec4(o.collider->center + half * sign, 1.0f));
            const glm::vec2 p = toDevice(glm::vec2(platform::worldToScreenPoint(*eye, at, screen)), screen);
            bounds.low = glm::min(bounds.low, p);
            bounds.high = glm::max(bounds.high, p);
        }
        any = true;
        return true;
    });
    if (!any) return {};
    return {glm::clamp(bounds.low, -1.0f, 1.0f), glm::clamp(bounds.high, -1.0f, 1.0f)};
}

glm::vec2 BoardZoom::clampCenter(glm::vec2 center, float scale, ScreenRect pile) {
    const float half = 1.0f / scale;  // half the view's extent, in unzoomed coordinates
    glm::vec2 kept;
    for (int axis = 0; axis < 2; ++axis) {
        const float low = pile.low[axis];
        const float high = pile.high[axis];
        // At scale 2, half is 0.5. A pile from -0.8 to 0.8 allows centres from -0.3 to 0.3; one
        // from -0.2 to 0.4 gives 0.3 and -0.1, which min and max put in order. The outer limits
        // are -0.5 and 0.5 here and both 0 at 1x.
        const float least = std::max(std::min(low + half, high - half), half - 1.0f);
        const float most = std::min(std::max(low + half, high - half), 1.0f - half);
        kept[axis] = std::min(std::max(center[axis], least), most);  // not std::clamp: rounding may cross them
    }
    return kept;
}

}  // namespace play
