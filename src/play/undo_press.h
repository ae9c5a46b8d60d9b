#pragma once
// Holding the undo button redoes: a press that began on it and is held for holdTime redoes once,
// and its release then does not undo. The phone's bar keeps its four buttons.
#include <optional>

namespace play {

class UndoPress {
public:
    static constexpr float holdTime = 0.5f;

    // A touch went down at time `now`, on the undo button or not.
    void began(bool onUndo, float now) {
        onUndo_ = onUndo;
        since_ = now;
        redid_ = false;
    }
    // True once, in the first frame at which the press has been held down long enough.
    bool holdDue(bool stillDown, float now) {
        if (!stillDown) onUndo_ = false;
        if (!onUndo_ || redid_ || now - since_ < holdTime) return false;
        redid_ = true;
        return true;
    }
    // While a press on the undo button is held and has not redone, the time it will: a screen
    // at rest must wake then, with no input to wake it.
    std::optional<float> dueAt() const {
        if (!onUndo_ || redid_) return std::nullopt;
        return since_ + holdTime;
    }
    // True when the press now ending has redone, so its tap is no undo.
    bool redid() const { return redid_; }

private:
    bool onUndo_ = false;
    bool redid_ = false;
    float since_ = 0.0f;
};

}  // namespace play
