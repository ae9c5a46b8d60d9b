#pragma once
// The swipe tutorial of the game scene: a banner above the button bar that plays its animation
// until the player's first tap or horizontal swipe, or until it has been read for a few seconds
// and faded out, then hides itself for the rest of the scene.
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/object_id.h"

namespace input {

class GestureShow : public platform::Component {
public:
    float showSeconds = 6.0f;  // shown at full strength this long
    float fadeSeconds = 0.6f;  // then fades out over this long

    void fields(platform::FieldVisitor& v) override;
    void start() override;
    void update() override;

private:
    // Sets every picture and label of the banner to its own opacity times `strength`.
    void fade(float strength);

    struct Opacity {
        platform::ObjectId object;
        float mesh = 1.0f;
        float text = 1.0f;
    };
    std::vector<Opacity> opacities;
    float shownFor = 0.0f;
};

}  // namespace input
