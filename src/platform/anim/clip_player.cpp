/*
 * Holds clips and states by name and runs one clip at a time: play picks it and zeroes the clock,
 * then each advance moves the clock and samples.
 */
#include "platform/anim/clip_player.h"

namespace platform {

void ClipPlayer::add(std::shared_ptr<const AnimationClip> clip) {
    const std::string name = clip->name;
    // A clip already running under this name plays on, since current_ shares its ownership.
    clips_[name] = std::move(clip);
}

bool ClipPlayer::play(const std::string& name) {
    auto it = clips_.find(name);
    if (it == clips_.end()) return false;
    current_ = it->second;
    time_ = 0.0f;
    return true;
}

bool ClipPlayer::playEnd(const std::string& name) {
    if (!play(name)) return false;
    time_ = current_->duration;
    return true;
}

bool ClipPlayer::playState(const std::string& state) {
    auto it = states_.find(state);
    return it != states_.end() && play(it->second);
}

const std::string& ClipPlayer::playing() const {
    static const std::string none;
    return current_ ? current_->name : none;
}

ClipPose ClipPlayer::advance(float dt) {
    if (!current_) return {};
    time_ += dt;
    ClipPose pose = current_->sample(time_);
    // Tested after sampling, so a finishing clip still gives its end pose: duration 1, time 0.9
    // and dt 0.2 sample at 1.1, then stop.
    if (!current_->loop && time_ >= current_->duration) current_ = nullptr;
    return pose;
}

}  // namespace platform
