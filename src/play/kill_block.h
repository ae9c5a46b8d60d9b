#pragma once
// A removed block's exit: it shrinks by 0.15 per frame on each axis and tumbles half a degree
// about each of its own axes until its scale is nearly gone; the scene destroys it 0.5 s after
// the match whatever the animation has reached. An undone block plays the same exit backwards.
#include "platform/scene/component.h"
#include "platform/scene/transform.h"

namespace play {

class killBlock : public platform::Component {
public:
    // The shrink of each axis per frame, and the tumble about each axis per frame in degrees.
    static constexpr float shrinkStep = 0.15f;
    static constexpr float tumbleStep = 0.5f;

    platform::ObjectId DualsideGame;  // "Main Camera"

    void start() override;
    void update() override;

private:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// A block put back by undo: killBlock's frames in reverse, from where they would have left it
// back to the place it had, after which the component removes itself.
class restoreBlock : public platform::Component {
public:
    // Takes the block's local transform as its place and sets it where the exit would end;
    // call it right after adding the component, before the frame draws.
    void rewind();
    void update() override;

private:
    void pose();

    platform::Transform place;
    int framesLeft = 0;
};

}  // namespace play
