/*
 * Turns pointer events that arrive between frames into at most one touch per finger per frame.
 * push files each event under its source's finger, and apply drains each queue up to its first
 * change of phase, leaving the remainder for the next call. Hovering is settled as events are
 * pushed or the mouse leaves, while ids, positions and the primary pointer change only in apply.
 */
#include "backend/gl/pointer_touch.h"

#include <algorithm>
#include <optional>

namespace gl {

using platform::Touch;
using platform::TouchPhase;

void PointerTouch::push(long source, Event::Kind kind, glm::vec2 position) {
    if (source != mouse) {
        hovering_ = false;
    } else if (kind == Event::Move) {
        hovering_ = !mouseDown_;
    } else {
        mouseDown_ = kind == Event::Press;
        hovering_ = false;
    }
    auto finger = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.source == source; });
    if (finger == fingers_.end()) {
        fingers_.push_back(Finger{});
        finger = fingers_.end() - 1;
        finger->source = source;
    }
    finger->events.push_back({kind, position});
}

int PointerTouch::freeId(const std::vector<Touch>& reported) const {
    for (int id = 0;; ++id) {
        // A finger lifted earlier in this apply is no longer down, but its last touch still
        // carries its id; looking through `reported` keeps a new press from sharing that id within
        // the frame.
        const bool taken = std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.down && f.id == id; }) ||
                           std::any_of(reported.begin(), reported.end(), [&](const Touch& t) { return t.fingerId == id; });
        if (!taken) return id;
    }
}

void PointerTouch::apply(platform::Input& input) {
    std::vector<Touch> touches;
    for (Finger& f : fingers_) {
        bool moved = false;
        std::optional<TouchPhase> change;
        // With Press, Move, Release queued, this frame stops after Press and reports Began; the
        // next takes both others and reports Ended at the release position.
        while (!f.events.empty() && !change) {
            const Event e = f.events.front();
            f.events.pop_front();
            if (e.kind == Event::Press && f.down) continue;  // a second press without a release: already down
            if (e.kind != Event::Press && e.kind != Event::Move && !f.down) continue;  // the end of a press we never saw
            // Moves after a change of phase wait for the next frame, so the release lands where it was.
            f.position = e.position;
            if (e.kind == Event::Move) {
                moved = f.down;
            } else if (e.kind == Event::Press) {
                change = TouchPhase::Began;
                f.id = freeId(touches);
                // Asked before this finger is marked down, or it would count itself and no press
                // could become the primary.
                const bool alone = std::none_of(fingers_.begin(), fingers_.end(), [](const Finger& other) { return other.down; });
                f.down = true;
                if (alone) {
                    primary_ = f.source;
                    primaryDown_ = true;
                    input.pressPointer(f.position);
                }
            } else {
                change = e.kind == Event::Release ? TouchPhase::Ended : TouchPhase::Canceled;
                f.down = false;
            }
            if (!primaryDown_ || primary_ == f.source) pointer_ = f.position;
            // Follows the pointer update, so the primary's release position still reaches the
            // pointer.
            if (change && !f.down && primary_ == f.source) primaryDown_ = false;
        }
        if (change) {
            touches.push_back(Touch{f.id, *change, f.position});
        } else if (f.down) {
            touches.push_back(Touch{f.id, moved ? TouchPhase::Moved : TouchPhase::Stationary, f.position});
        }
    }
    // A lifted finger with events left stays, so its queued press is not lost.
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return !f.down && f.events.empty(); }),
                   fingers_.end());
    input.movePointer(pointer_);
    input.setHovering(hovering_);
    input.setTouches(std::move(touches));
}

}  // namespace gl
