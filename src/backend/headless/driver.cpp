/*
 * Plays an app frame by frame from queued input. The single touch, pointer and key methods change
 * just the app's input or the driver's lists, and frame() then runs the app on them and ages the
 * touches for the next frame. The gestures tap, swipe and pinch call frame() themselves.
 */
#include "backend/headless/driver.h"

namespace headless {

using platform::Touch;
using platform::TouchPhase;

void Driver::frame() {
    platform::Input& input = app_.input();
    input.setTouches(touches_);
    app_.frame(step_);
    input.endFrame();
    if (app_.scene().needsFrame()) {
        ++framesDrawn_;
        app_.scene().frameDrawn();
    }
    // Keys go up after the app's frame has run, so the app sees them held during it.
    for (platform::Key key : releaseAfterFrame_) input.releaseKey(key);
    releaseAfterFrame_.clear();
    // A finger that ended or was cancelled is gone; one that began or moved now rests.
    std::vector<Touch> remaining;
    // Without this step a finger would report Began or Moved again in the next frame; one left
    // alone stays down until it is ended or the list is replaced.
    for (Touch t : touches_) {
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        t.phase = TouchPhase::Stationary;
        remaining.push_back(t);
    }
    touches_ = std::move(remaining);
}

void Driver::frames(int count) {
    for (int i = 0; i < count; ++i) frame();
}

void Driver::runFor(float seconds) {
    // Half a step of slack absorbs rounding in the summed time: at 1/60 a step, one second ends
    // after 60 frames even if the clock then reads slightly under 1.
    const float end = app_.scene().time() + seconds;
    while (app_.scene().time() < end - step_ * 0.5f) frame();
}

void Driver::touchBegin(glm::vec2 point) {
    // Replaces the whole list, so fingers set earlier are dropped without an Ended phase.
    touches_ = {Touch{0, TouchPhase::Began, point}};
    app_.input().pressPointer(point);
    app_.input().setHovering(false);
}

void Driver::touchMove(glm::vec2 point) {
    touches_ = {Touch{0, TouchPhase::Moved, point}};
    app_.input().movePointer(point);
}

void Driver::touchEnd(glm::vec2 point) {
    touches_ = {Touch{0, TouchPhase::Ended, point}};
    app_.input().movePointer(point);
}

void Driver::tap(glm::vec2 point) {
    touchBegin(point);
    frame();
    touchEnd(point);
    frame();
}

void Driver::swipe(glm::vec2 from, glm::vec2 to, int steps) {
    touchBegin(from);
    frame();
    for (int i = 1; i <= steps; ++i) {
        // Dividing by steps + 1 keeps the last move short of `to`: 3 steps give 1/4, 1/2 and 3/4,
        // and the lift covers the rest.
        touchMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps + 1)));
        frame();
    }
    touchEnd(to);
    frame();
}

void Driver::pinch(std::array<glm::vec2, 2> from, std::array<glm::vec2, 2> to, int steps) {
    touches_ = {Touch{0, TouchPhase::Began, from[0]}, Touch{1, TouchPhase::Began, from[1]}};
    app_.input().pressPointer(from[0]);
    frame();
    for (int i = 1; i <= steps; ++i) {
        // Here the last move does reach `to`: 4 steps give 1/4, 1/2, 3/4 and 1, so the fingers
        // lift where they already are.
        const float f = static_cast<float>(i) / static_cast<float>(steps);
        touches_ = {Touch{0, TouchPhase::Moved, from[0] + (to[0] - from[0]) * f}, Touch{1, TouchPhase::Moved, from[1] + (to[1] - from[1]) * f}};
        frame();
    }
    touches_ = {Touch{0, TouchPhase::Ended, to[0]}, Touch{1, TouchPhase::Ended, to[1]}};
    frame();
}

void Driver::turnWheel(glm::vec2 point, float notches) {
    app_.input().movePointer(point);
    app_.input().turnWheel(notches);
}

void Driver::click(glm::vec2 point) {
    app_.input().pressPointer(point);
    app_.input().setHovering(false);
}

void Driver::hover(glm::vec2 point) {
    app_.input().movePointer(point);
    app_.input().setHovering(true);
}

void Driver::pressKey(platform::Key key) {
    app_.input().pressKey(key);
    releaseAfterFrame_.push_back(key);
}

}  // namespace headless
