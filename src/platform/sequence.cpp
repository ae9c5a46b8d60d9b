#include "platform/sequence.h"

namespace platform {

Sequence& Sequence::wait(float seconds) {
    steps_.push_back({seconds, {}});
    return *this;
}

Sequence& Sequence::then(std::function<void()> action) {
    steps_.push_back({0.0f, std::move(action)});
    return *this;
}

void Sequence::resume(float dt, long frame) {
    if (frame == startFrame_) return;
    waited_ += dt;
    while (next_ < steps_.size()) {
        Step& step = steps_[next_];
        if (!step.action) {
            if (waited_ < step.wait) return;
            waited_ -= step.wait;
            ++next_;
            continue;
        }
        ++next_;
        // The action may destroy the owner or start other sequences; the scene checks afterwards.
        std::function<void()> action = std::move(step.action);
        action();
    }
}

}  // namespace platform
