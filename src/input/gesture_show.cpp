#include "input/gesture_show.h"

#include "input/touch_control.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace input {

void GestureShow::start() {
    if (gameObject().clips) gameObject().clips->playState("GesturesShow");
}

void GestureShow::update() {
    platform::GameObject* camera = scene().find("Main Camera");
    touchControl* touch = camera ? camera->getComponent<touchControl>() : nullptr;
    if (!touch) return;
    const std::string word = touch->touchDetected();
    if (word == "tap" || word == "left" || word == "right") gameObject().setActive(false);
}

}  // namespace input
