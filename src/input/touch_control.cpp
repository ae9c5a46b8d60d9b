/*
 * Reads the lone touch of a frame and names the gesture when the finger lifts. The press stores
 * its point and the zone under it, and the lift is measured from that stored point, so both frames
 * have to be read for a word to come out.
 */
#include "input/touch_control.h"

#include "platform/app.h"
#include "platform/physics/screen_pick.h"
#include "platform/scene/object.h"

namespace input {

using platform::TouchPhase;

void touchControl::start() {
    if (platform::GameObject* camera = scene().firstCamera()) myCamera = camera->id();
}

std::string touchControl::touchDetected() {
    const platform::Input& in = app().input();
    if (in.touchCount() != 1) return "notDetect";
    const platform::Touch& touch = in.touch(0);
    // The began frame records its point; asking again in the same frame records the same point.
    if (touch.phase == TouchPhase::Began) {
        BeganPosition = touch.position;
        DetectTouchZoneName(touch.position);
    }
    if (touch.phase == TouchPhase::Ended && BeganPosition) {
        EndedPosition = touch.position;
        const glm::vec2 change = EndedPosition - *BeganPosition;
        // Exactly 100 units is still a tap: a move of (60, 80) has length 100 and gives "tap",
        // while (60, 81) goes on to calcDirection and gives "up".
        if (glm::length(change) > static_cast<float>(swypeDistance)) return calcDirection(change);
        return "tap";
    }
    return "notDetect";
}

bool touchControl::touchBegan() const {
    const platform::Input& in = app().input();
    return in.touchCount() == 1 && in.touch(0).phase == TouchPhase::Began;
}

std::string touchControl::calcDirection(glm::vec2 CurrentChange) {
    const float dx = CurrentChange.x;
    const float dy = CurrentChange.y;
    if (dx == 0.0f && dy == 0.0f) return "notDetect";
    if (dx > 0.0f && dy > 0.0f) return dx >= dy ? "right" : "up";
    if (dx > 0.0f) return dx >= -dy ? "right" : "down";
    // From here dx is zero or negative. (-50, -80) gives "down" because -50 <= -80 is false; an
    // even split such as (-50, -50) gives "left", as ties go sideways in every branch.
    if (dy < 0.0f) return dx <= dy ? "left" : "down";
    return dx <= -dy ? "left" : "up";
}

void touchControl::DetectTouchZoneName(glm::vec2 tapPoint) {
    const platform::GameObject* object = platform::objectAt(scene(), myCamera, tapPoint);
    if (!object) return;  // nothing under the finger: the zone of the last touch stands
    touchZoneName = object->name == "TouchZone" ? "TouchZone" : "";
}

}  // namespace input
