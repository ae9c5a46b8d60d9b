#pragma once
// The game screen's interface for the shape of the screen. Upright, the scene as laid out: the
// four counters in a row above the pile and the four round buttons in a row below it. Wider than
// tall, the counters stand in a column at the left edge and the buttons in one at the right, so
// that the pile takes the whole height between them; the swipe banner lies over the foot of that
// band. On a wide screen the camera's lens keeps its height, so everything is drawn larger by the
// factor that keeps it the size it has upright on the same screen's short side.
//
// It works in the scene as laid out (the camera at its laid-out place, the interface root as
// loaded); BoardFraming then frames the pile in what it leaves free.
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/object_id.h"
#include "platform/scene/transform.h"

namespace platform {
class Scene;
}

namespace play {

// True for a screen wider than tall, which gets the side columns.
bool wideScreen(glm::vec2 screen);

class InterfaceLayout {
public:
    // Places the counters, the buttons, the swipe banner and the blocker for `screen` as `camera`
    // sees them from its laid-out place. The first call keeps the scene's own places, which an
    // upright screen gets back.
    void arrange(platform::Scene& scene, platform::ObjectId camera, glm::vec2 screen);
    // How much larger than laid out a dialog is drawn on the screen last arranged for.
    float dialogScale() const { return dialogScale_; }

private:
    struct Kept {
        platform::ObjectId id;
        platform::Transform local;
    };
    std::vector<Kept> laidOut_;
    float dialogScale_ = 1.0f;
};

}  // namespace play
