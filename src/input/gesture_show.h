#pragma once
// The swipe tutorial of the game scene: plays its animation until the player's first tap or
// horizontal swipe, then hides itself for the rest of the scene.
#include "platform/scene/component.h"

namespace input {

class GestureShow : public platform::Component {
public:
    void start() override;
    void update() override;
};

}  // namespace input
