#pragma once
// A mouse as one finger: the primary button's press, drag and release become touch 0 beginning,
// moving and ending, and the primary pointer goes down with the press. Events arrive between
// frames in any number; each frame takes at most one change of phase, so a click shorter than a
// frame still begins in one frame and ends in the next. Positions are pixels from the lower left.
#include <deque>

#include <glm/glm.hpp>

#include "platform/input.h"

namespace gl {

class PointerTouch {
public:
    // The primary button went down at `position`.
    void press(glm::vec2 position) { events_.push_back({Event::Press, position}); }
    // The pointer moved, button down or not.
    void move(glm::vec2 position) { events_.push_back({Event::Move, position}); }
    // The primary button went up at `position`.
    void release(glm::vec2 position) { events_.push_back({Event::Release, position}); }

    // Writes the frame's touch and pointer into the input, before App::frame.
    void apply(platform::Input& input);

private:
    struct Event {
        enum Kind { Press, Move, Release } kind;
        glm::vec2 position;
    };
    std::deque<Event> events_;
    bool down_ = false;
    glm::vec2 position_{0.0f};
};

}  // namespace gl
