#pragma once
// The map's touches, standing in for a scroll view with buttons: a finger that moves more than a
// few pixels drags the content up and down (and lets it glide on a little when it lifts); one
// that lifts where it came down clicks the button it touched, a level button (a closed one shakes
// its lock) or the back button.
// Clicks come on lifting, not on touching, so that a drag that begins on a button only scrolls.
#include <glm/glm.hpp>

#include "platform/scene/component.h"

namespace campaign {

class MapTouches : public platform::Component {
public:
    // Pixels a finger may wander and still click.
    static constexpr float clickSlop = 12.0f;
    // How fast a glide dies away, per second.
    static constexpr float glideDecay = 4.0f;

    platform::ObjectId content;  // the scrolled content; its parent must be neither turned nor scaled
    float lowest = 0.0f;         // the range of the content's local y
    float highest = 0.0f;

    void fields(platform::FieldVisitor& v) override;
    void start() override;
    void update() override;

    // The content's scroll speed left after the finger lifted (scene units per second).
    float glideSpeed() const { return velocity; }

private:
    // Moves the content by `dy`, kept inside its range.
    void scrollBy(float dy);
    // The world height at which a screen point meets the content's plane.
    float worldY(glm::vec2 screenPoint) const;
    // The level or back button under a screen point, or no object.
    platform::ObjectId buttonAt(glm::vec2 screenPoint) const;
    void click(platform::ObjectId button);

    platform::ObjectId myCamera;
    platform::ObjectId pressed;  // the button the finger came down on
    glm::vec2 began{0.0f};
    glm::vec2 last{0.0f};
    bool touching = false;  // a finger came down in this scene and has not lifted
    bool dragging = false;
    float velocity = 0.0f;
};

}  // namespace campaign
