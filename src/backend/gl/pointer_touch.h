#pragma once
// Fingers and a mouse as the game's touches: each press, drag and release of a finger (a browser
// touch, or the mouse's primary button) becomes a touch beginning, moving and ending, and the
// primary pointer goes down with a press made while no other finger is down. Events arrive between
// frames in any number; each finger takes at most one change of phase per frame, so a tap shorter
// than a frame still begins in one frame and ends in the next. Fingers are told apart by the
// caller's source id; the game sees each touch under the lowest finger number free when it began,
// in the order the sources were first seen. The mouse hovers once it moves with its button up, and
// stops at a press, a finger's touch or leaving. Positions are pixels from the lower left.
#include <deque>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input.h"

namespace gl {

class PointerTouch {
public:
    // The mouse's source id; a browser's touch identifiers are never negative.
    static constexpr long mouse = -1;

    // The finger `source` went down at `position`.
    void press(glm::vec2 position, long source = mouse) { push(source, Event::Press, position); }
    // The finger moved; the mouse also moves with its button up, and the pointer follows it.
    void move(glm::vec2 position, long source = mouse) { push(source, Event::Move, position); }
    // The finger went up at `position`.
    void release(glm::vec2 position, long source = mouse) { push(source, Event::Release, position); }
    // The system took the finger away (a call, a gesture of its own).
    void cancel(glm::vec2 position, long source) { push(source, Event::Cancel, position); }
    // The mouse left the window or the page: it hovers over nothing until it moves in again.
    void leave() { hovering_ = false; }

    // Writes the frame's touches and pointer into the input, before App::frame.
    void apply(platform::Input& input);

private:
    struct Event {
        enum Kind { Press, Move, Release, Cancel } kind;
        glm::vec2 position;
    };
    struct Finger {
        long source = mouse;
        int id = 0;            // the game's fingerId while down
        bool down = false;
        glm::vec2 position{0.0f};
        std::deque<Event> events;
    };
    void push(long source, Event::Kind kind, glm::vec2 position);
    int freeId(const std::vector<platform::Touch>& reported) const;

    std::vector<Finger> fingers_;  // in the order their touches began
    long primary_ = mouse;         // the finger that pressed the pointer
    bool primaryDown_ = false;     // while it is down, the pointer follows it alone
    glm::vec2 pointer_{0.0f};
    bool mouseDown_ = false;
    bool hovering_ = false;
};

}  // namespace gl
