#pragma once
// Plays the clips of one object by name. The player owns the time; the clips are shared,
// immutable data. Animator states are named clips that loop until another state is played.
#include <map>
#include <memory>
#include <string>

#include "platform/anim/clip.h"

namespace platform {

class ClipPlayer {
public:
    // Makes `clip` playable under its name.
    void add(std::shared_ptr<const AnimationClip> clip);
    // Starts the clip of that name from its beginning; false when there is none.
    bool play(const std::string& name);
    // Starts the clip of that name at its end, so the next advance gives its last pose and ends
    // it: what the clip leads to, without the way there. False when there is none.
    bool playEnd(const std::string& name);
    // Starts the clip bound to an animator state; false when the state is unknown.
    bool playState(const std::string& state);
    // Binds an animator state to a clip.
    void addState(const std::string& state, const std::string& clip) { states_[state] = clip; }
    // True while a clip runs (a looping clip runs until stopped).
    bool isPlaying() const { return current_ != nullptr; }
    // The name of the clip running, empty when none.
    const std::string& playing() const;
    // Stops the running clip where it is.
    void stop() { current_ = nullptr; }
    // Moves the time on by `dt` and returns the pose to apply (empty when nothing plays).
    ClipPose advance(float dt);

private:
    std::map<std::string, std::shared_ptr<const AnimationClip>> clips_;
    std::map<std::string, std::string> states_;
    std::shared_ptr<const AnimationClip> current_;
    float time_ = 0.0f;
};

}  // namespace platform
