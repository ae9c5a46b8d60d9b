#pragma once
// The game's clock: the time played. It goes on with the scene's clock while the game is seen and
// stands while it is hidden (a page in the background, an iconified window); a game taken back
// starts it where it stood.
#include <cmath>

namespace play {

class PlayClock {
public:
    void startAt(float seconds) { seconds_ = seconds; }
    // Follows the scene's clock to `sceneTime`, counting the time since the last call only while
    // the game is `visible`.
    void follow(float sceneTime, bool visible) {
        if (visible) seconds_ += sceneTime - seen_;
        seen_ = sceneTime;
    }
    float seconds() const { return seconds_; }
    // The scene's time at which the clock reaches its next whole second.
    float nextSecondAt() const { return seen_ + (std::floor(seconds_) + 1.0f - seconds_); }

private:
    float seconds_ = 0.0f;
    float seen_ = 0.0f;  // the scene's time at the last follow()
};

}  // namespace play
