#pragma once
// A removed block's exit: it shrinks by 0.15 per frame on each axis and tumbles half a degree
// about each of its own axes until its scale is nearly gone; the scene destroys it 0.5 s after
// the match whatever the animation has reached.
#include "platform/scene/component.h"

namespace play {

class killBlock : public platform::Component {
public:
    platform::ObjectId DualsideGame;  // "Main Camera"

    void start() override;
    void update() override;

private:
    float speed = 0.15f;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

}  // namespace play
