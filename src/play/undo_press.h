#pragma once
// Holding the undo button redoes: a press that began on it and is held for holdTime redoes once,
// and its release then does not undo. The phone's bar keeps its four buttons.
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
        if (!onUndo_ || redid_ || !stillDown || now - since_ < holdTime) return false;
        redid_ = true;
        return true;
    }
    // True when the press now ending has redone, so its tap is no undo.
    bool redid() const { return redid_; }

private:
    bool onUndo_ = false;
    bool redid_ = false;
    float since_ = 0.0f;
};

}  // namespace play
