#pragma once
// The input of one frame, filled by the backend before the frame runs: the touches with their
// phases, the primary pointer (a mouse button or a touch), the mouse wheel and the keys. Screen positions are in
// pixels with the origin at the lower left and y growing upward.
#include <set>
#include <vector>

#include <glm/glm.hpp>

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};
};

// Letters as on a US layout; Control and Shift either key of the two.
enum class Key { Escape, Left, Right, Up, Down, Enter, Space, Tab, T, H, S, Y, Z, Control, Shift };

class Input {
public:
    // --- read by the game ---
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
    // True in the frame in which the primary pointer went down.
    bool pointerPressed() const { return pointerPressed_; }
    glm::vec2 pointerPosition() const { return pointerPosition_; }
    // True while a mouse rests over the screen with its button up, moved since its last press:
    // the pointer may hover over something. Never so for a finger.
    bool hovering() const { return hovering_; }
    // True in the frame in which the key went down.
    bool keyPressed(Key key) const { return pressed_.count(key) > 0; }
    // True while the key is down.
    bool keyHeld(Key key) const { return held_.count(key) > 0; }
    // Notches the mouse wheel turned this frame: positive away from the player, negative toward.
    float wheel() const { return wheel_; }

    // --- written by the backend ---
    void setTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }
    void pressPointer(glm::vec2 position) {
        pointerPressed_ = true;
        pointerPosition_ = position;
    }
    void movePointer(glm::vec2 position) { pointerPosition_ = position; }
    void setHovering(bool hovering) { hovering_ = hovering; }
    void pressKey(Key key) {
        pressed_.insert(key);
        held_.insert(key);
    }
    void releaseKey(Key key) { held_.erase(key); }
    void turnWheel(float notches) { wheel_ += notches; }
    // Forgets what lasts one frame only (presses, the wheel); touches are set anew every frame.
    void endFrame() {
        pointerPressed_ = false;
        pressed_.clear();
        wheel_ = 0.0f;
    }

private:
    std::vector<Touch> touches_;
    bool pointerPressed_ = false;
    glm::vec2 pointerPosition_{0.0f};
    bool hovering_ = false;
    std::set<Key> pressed_;
    std::set<Key> held_;
    float wheel_ = 0.0f;
};

}  // namespace platform
