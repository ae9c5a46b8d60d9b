#include "backend/gl/pointer_touch.h"

#include <optional>

namespace gl {

using platform::Touch;
using platform::TouchPhase;

void PointerTouch::apply(platform::Input& input) {
    bool moved = false;
    std::optional<TouchPhase> change;
    while (!events_.empty() && !change) {
        const Event e = events_.front();
        if (e.kind == Event::Press && down_) {
            events_.pop_front();  // a second press without a release: already down
            continue;
        }
        if (e.kind == Event::Release && !down_) {
            events_.pop_front();  // a release of a press we never saw (it began outside)
            continue;
        }
        // Moves after a change of phase wait for the next frame, so the release lands where it was.
        events_.pop_front();
        position_ = e.position;
        if (e.kind == Event::Move) {
            moved = true;
        } else if (e.kind == Event::Press) {
            change = TouchPhase::Began;
            down_ = true;
            input.pressPointer(position_);
        } else {
            change = TouchPhase::Ended;
            down_ = false;
        }
    }
    input.movePointer(position_);
    if (change) {
        input.setTouches({Touch{0, *change, position_}});
    } else if (down_) {
        input.setTouches({Touch{0, moved ? TouchPhase::Moved : TouchPhase::Stationary, position_}});
    } else {
        input.setTouches({});
    }
}

}  // namespace gl
