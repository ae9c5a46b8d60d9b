/*
 * Hides a banner at once on a tap or sideways swipe, or fades it out after a set time. The start
 * step records the opacity of the object and its descendants, and the fade scales those records,
 * so it has to run first; the update step keeps the clock.
 */
#include "input/gesture_show.h"

#include "input/touch_control.h"
#include "platform/scene/fields.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace input {

void GestureShow::fields(platform::FieldVisitor& v) {
    v.field("showSeconds", showSeconds);
    v.field("fadeSeconds", fadeSeconds);
}

void GestureShow::start() {
    if (gameObject().clips) gameObject().clips->playState("GesturesShow");
    // The list grows while it is walked, which reaches descendants at every depth. The loop uses
    // an index because push_back may invalidate iterators.
    std::vector<platform::GameObject*> banner{&gameObject()};
    for (std::size_t i = 0; i < banner.size(); ++i) {
        platform::GameObject& o = *banner[i];
        opacities.push_back({o.id(), o.mesh ? o.mesh->tint.a : 1.0f, o.text ? o.text->color.a : 1.0f});
        for (platform::ObjectId child : o.children()) {
            if (platform::GameObject* c = scene().get(child)) banner.push_back(c);
        }
    }
}

void GestureShow::fade(float strength) {
    for (const Opacity& o : opacities) {
        platform::GameObject* object = scene().get(o.object);
        if (!object) continue;
        // Scaling the recorded opacity, not the current one, keeps repeated calls from
        // compounding.
        if (object->mesh) object->mesh->tint.a = o.mesh * strength;
        if (object->text) object->text->color.a = o.text * strength;
    }
}

void GestureShow::update() {
    platform::GameObject* camera = scene().find("Main Camera");
    touchControl* touch = camera ? camera->getComponent<touchControl>() : nullptr;
    if (!touch) return;
    const std::string word = touch->touchDetected();
    if (word == "tap" || word == "left" || word == "right") {
        gameObject().setActive(false);
        return;
    }
    shownFor += scene().deltaTime();
    scene().requestFrame();  // it fades out on time, with nothing else moving
    // With the default times, 6.3 seconds gives 0.3 into the fade and a strength of 0.5. A fade
    // time of zero takes the hiding branch, so the division is never by zero.
    const float fading = shownFor - showSeconds;
    if (fading < 0.0f) return;
    if (fading >= fadeSeconds) {
        gameObject().setActive(false);
    } else {
        fade(1.0f - fading / fadeSeconds);
    }
}

}  // namespace input
