#include "ui/button_tip.h"

#include <algorithm>

#include "platform/app.h"
#include "platform/input.h"
#include "platform/physics/screen_pick.h"
#include "platform/scene/camera_math.h"
#include "platform/scene/scene.h"
#include "text/line_breaks.h"

namespace ui {

namespace {

// A column of text is about this much of the label's size wide (DejaVu Sans' mean advance).
constexpr float columnWidth = 0.55f;
// The tip keeps this many pixels from the screen's edges.
constexpr float screenMargin = 4.0f;

}  // namespace

void buttonTip::update() {
    const platform::Input& input = app().input();
    if (!input.hovering() && !input.pointerPressed()) {
        restingSince_.reset();
        hide();
        return;
    }
    const bool onButton = platform::objectAt(scene(), firstCameraId(), input.pointerPosition()) == &gameObject();
    if (input.pointerPressed() && onButton) pressed_ = true;
    if (!input.hovering() || !onButton) {
        if (input.hovering()) pressed_ = false;  // seen elsewhere: the next rest may show it again
        restingSince_.reset();
        hide();
        return;
    }
    if (pressed_) return;
    const float now = scene().time();
    if (!restingSince_) restingSince_ = now;
    if (now >= *restingSince_ + delay) {
        if (!showing_) show();
    } else {
        scene().wakeAt(*restingSince_ + delay);
    }
}

void buttonTip::show() {
    platform::GameObject* tipObject = scene().get(tip);
    const platform::GameObject* camera = scene().get(firstCameraId());
    if (!tipObject || !camera) return;
    platform::GameObject* back = tipObject->findChild("buttonTipBack");
    platform::GameObject* label = back ? back->findChild("buttonTipText") : nullptr;
    if (!back->mesh || !label || !label->text) return;
    setLabelFromKey(label->id(), key);
    const glm::vec2 size(static_cast<float>(text::columnsOf(label->text->text)) * columnWidth * label->text->size + 2.0f * padding,
                         label->text->size + 2.0f * padding);
    back->mesh->size = glm::vec3(size, 1.0f);

    // Under the button, in its own units: the button is the unit square about its origin.
    tipObject->setParent(&gameObject(), false);
    tipObject->local.rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    tipObject->local.scale = glm::vec3(1.0f);
    const glm::vec2 screen = app().screenSize();
    const glm::mat4 world = gameObject().worldMatrix();
    auto onScreen = [&](glm::vec2 local) { return glm::vec2(platform::worldToScreenPoint(*camera, glm::vec3(world * glm::vec4(local, 0.0f, 1.0f)), screen)); };
    const glm::vec2 middle = onScreen({0.0f, 0.0f});
    glm::vec2 at(0.0f);
    if (screen.x > screen.y) at.x = (middle.x > 0.5f * screen.x ? -1.0f : 1.0f) * (0.5f + gap + 0.5f * size.x);
    else at.y = (middle.y < 0.5f * screen.y ? 1.0f : -1.0f) * (0.5f + gap + 0.5f * size.y);
    // Pulled back inside the screen, a button near a corner having no room on one side of it.
    const glm::vec2 pixelsPerUnit = glm::abs(onScreen({1.0f, 1.0f}) - middle);
    const glm::vec2 low = onScreen(at - 0.5f * size), high = onScreen(at + 0.5f * size);
    for (int axis = 0; axis < 2; ++axis) {
        const float lo = std::min(low[axis], high[axis]), hi = std::max(low[axis], high[axis]);
        float shift = 0.0f;
        if (lo < screenMargin) shift = screenMargin - lo;
        else if (hi > screen[axis] - screenMargin) shift = screen[axis] - screenMargin - hi;
        if (pixelsPerUnit[axis] > 0.0f) at[axis] += shift / pixelsPerUnit[axis];
    }
    tipObject->local.position = glm::vec3(at, -0.05f);
    setActive(tip, true);
    showing_ = true;
}

void buttonTip::hide() {
    if (!showing_) return;
    showing_ = false;
    // Another button's tip may be showing by now; only this one's is taken down.
    const platform::GameObject* tipObject = scene().get(tip);
    if (tipObject && tipObject->parent() == &gameObject()) setActive(tip, false);
}

}  // namespace ui
