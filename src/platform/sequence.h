#pragma once
// A timed sequence: a list of steps ("wait N seconds", "do this") owned by the scene and bound to
// the object that started it. The scene resumes it once per frame after the components' updates;
// it dies with its owner. A wait that ends mid-frame passes its leftover time to the next wait.
#include <functional>
#include <vector>

#include "platform/scene/object_id.h"

namespace platform {

class Sequence {
public:
    explicit Sequence(ObjectId owner, long startFrame) : owner_(owner), startFrame_(startFrame) {}

    // Appends a wait of `seconds`.
    Sequence& wait(float seconds);
    // Appends a step that runs `action`.
    Sequence& then(std::function<void()> action);

    // The object the sequence dies with.
    ObjectId owner() const { return owner_; }
    // True when every step has run.
    bool finished() const { return next_ >= steps_.size(); }
    // Moves time on by `dt` and runs the steps that are due. Not on the frame it was made in.
    void resume(float dt, long frame);

private:
    struct Step {
        float wait = 0.0f;
        std::function<void()> action;  // empty for a wait
    };
    ObjectId owner_;
    long startFrame_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    float waited_ = 0.0f;  // time spent in the current wait, carried over between waits
};

}  // namespace platform
