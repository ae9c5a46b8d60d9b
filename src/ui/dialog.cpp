/*
 * Turns a pointer press into a dialog button by the pressed object's name. Both readers cast from
 * myCamera, so findCamera has to run first.
 */
#include "ui/dialog.h"

#include "platform/physics/screen_pick.h"
#include "platform/scene/object.h"

namespace ui {

namespace {

DialogButton buttonNamed(const std::string& name) {
    if (name == "messageNoButton") return DialogButton::No;
    if (name == "messageOkButton") return DialogButton::Ok;
    return DialogButton::None;
}

}  // namespace

void Dialog::findCamera() { myCamera = firstCameraId(); }

DialogButton Dialog::pressedButton() const {
    const platform::GameObject* o = platform::pressedObject(scene(), myCamera);
    return o ? buttonNamed(o->name) : DialogButton::None;
}

DialogButton Dialog::ownButtonPressed() const {
    const platform::GameObject* button = platform::pressedObject(scene(), myCamera);
    // Climbs from the pressed object through its parents; meeting this dialog's own object proves
    // the press was inside it.
    for (const platform::GameObject* o = button; o; o = o->parent()) {
        if (o == &gameObject()) return buttonNamed(button->name);
    }
    return DialogButton::None;
}

}  // namespace ui
