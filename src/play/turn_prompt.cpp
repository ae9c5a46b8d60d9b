#include "play/turn_prompt.h"

#include "platform/scene/fields.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace play {

void turnPrompt::fields(platform::FieldVisitor& v) { v.field("showSeconds", showSeconds); }

void turnPrompt::show() {
    hideAt = scene().time() + showSeconds;
    setShown(true);
}

void turnPrompt::hide() { setShown(false); }

void turnPrompt::update() {
    if (!shown_) return;
    // On the scene's clock, which runs on while nothing moves, with a frame asked for at the end.
    if (scene().time() >= hideAt) hide();
    else scene().wakeAt(hideAt);
}

void turnPrompt::setShown(bool shown) {
    shown_ = shown;
    for (platform::ObjectId child : gameObject().children()) {
        if (platform::GameObject* part = scene().get(child)) part->setActive(shown);
    }
}

}  // namespace play
