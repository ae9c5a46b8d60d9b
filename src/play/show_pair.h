#pragma once
// The hint's spin: half a turn about the block's own z axis in 36 frames of 5 degrees, then the
// component removes itself and the block keeps its final angle.
#include "platform/scene/component.h"

namespace play {

class showPair : public platform::Component {
public:
    void update() override;

private:
    int iteration = 0;
};

}  // namespace play
