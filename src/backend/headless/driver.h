#pragma once
// The headless backend: runs frames with a fixed time step and injects touches (one finger or a
// pinch of two), clicks, the wheel and keys, so tests and tools play whole scenes without a window.
// It counts the frames a window would draw: those whose scene needs a frame.
#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "platform/app.h"

namespace headless {

class Driver {
public:
    explicit Driver(platform::App& app, float step = 1.0f / 60.0f) : app_(app), step_(step) {}

    // Runs one frame with the input queued for it.
    void frame();
    // Runs `count` frames.
    void frames(int count);
    // Runs frames until `seconds` of scene time have passed.
    void runFor(float seconds);

    // A finger touching down at `point` (the primary pointer goes down with it), for the next frame.
    void touchBegin(glm::vec2 point);
    // The finger moving to `point` in the next frame.
    void touchMove(glm::vec2 point);
    // The finger lifting at `point` in the next frame.
    void touchEnd(glm::vec2 point);
    // A whole tap at `point`: touch down in one frame, up in the next (two frames are run).
    void tap(glm::vec2 point);
    // A swipe from `from` to `to`: down, `steps` moves, up (runs steps + 2 frames).
    void swipe(glm::vec2 from, glm::vec2 to, int steps = 3);
    // A mouse press at `point` in the next frame (no touch).
    void click(glm::vec2 point);
    // The mouse moved to `point` with its button up, hovering there until a touch or a click.
    void hover(glm::vec2 point);
    // A key going down in the next frame and up after it.
    void pressKey(platform::Key key);
    // Several fingers down at once in the next frame (for multi-touch cases).
    void setTouches(std::vector<platform::Touch> touches) { touches_ = std::move(touches); }
    // Two fingers coming down together at `from`, moving in `steps` frames to `to` and lifting
    // together there (runs steps + 2 frames).
    void pinch(std::array<glm::vec2, 2> from, std::array<glm::vec2, 2> to, int steps = 4);
    // The mouse wheel turned by `notches` (positive away from the player) with the pointer at
    // `point`, in the next frame.
    void turnWheel(glm::vec2 point, float notches);

    float step() const { return step_; }
    // Frames that needed drawing since the driver was made.
    int framesDrawn() const { return framesDrawn_; }

private:
    platform::App& app_;
    float step_;
    int framesDrawn_ = 0;
    std::vector<platform::Touch> touches_;
    std::vector<platform::Key> releaseAfterFrame_;
};

}  // namespace headless
