/*
 * Turns pointer presses and keys into a dialog's answer. Presses are looked up through the camera
 * findCamera stored, so it must run before either reader; the keys are read only when the press
 * hits no object that counts. Each dialog takes a rising number when made, and only the highest
 * hears the keys.
 */
#include "ui/dialog.h"

#include <utility>

#include "platform/app.h"
#include "platform/input.h"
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

unsigned Dialog::nextOrder() {
    static unsigned opened = 0;
    return ++opened;
}

void Dialog::findCamera() { myCamera = firstCameraId(); }

bool Dialog::topmost() const {
    bool later = false;
    scene().visit([&](platform::GameObject& o) {
        const Dialog* other = o.getComponent<Dialog>();
        later = other && other != this && other->openedOrder_ > openedOrder_;
        return !later;
    });
    return !later;
}

DialogButton Dialog::pressedButton() {
    // A press on some other object gives None and leaves the keys unread.
    const platform::GameObject* o = platform::pressedObject(scene(), myCamera);
    return o ? buttonNamed(o->name) : keyedButton();
}

DialogButton Dialog::ownButtonPressed() {
    const platform::GameObject* button = platform::pressedObject(scene(), myCamera);
    // Climbing the parents tells whether the pressed object lies within this dialog; a press
    // outside falls through to the keys.
    for (const platform::GameObject* o = button; o; o = o->parent()) {
        if (o == &gameObject()) return buttonNamed(button->name);
    }
    return keyedButton();
}

DialogButton Dialog::keyedButton() {
    using platform::Key;
    // Keys answer the dialog opened last, as the one on top takes the presses.
    if (!topmost()) return DialogButton::None;
    const platform::Input& keys = app().input();
    if (keys.keyPressed(Key::Escape)) return DialogButton::No;
    // Until an arrow has picked a button, picked_ is None and these keys answer nothing.
    if (keys.keyPressed(Key::Enter) || keys.keyPressed(Key::Space)) return picked_;
    // "Yes" stands left of (or above) "No".
    if (keys.keyPressed(Key::Left) || keys.keyPressed(Key::Up)) showPicked(DialogButton::Ok);
    if (keys.keyPressed(Key::Right) || keys.keyPressed(Key::Down)) showPicked(DialogButton::No);
    return DialogButton::None;
}

void Dialog::showPicked(DialogButton picked) {
    constexpr float larger = 1.15f;
    for (const auto& [button, name] : {std::pair{DialogButton::Ok, "messageOkButton"}, std::pair{DialogButton::No, "messageNoButton"}}) {
        platform::GameObject* o = gameObject().findChild(name);
        if (!o) continue;
        // This needs the old picked_, so it is updated after the loop: Ok at 1.15 returns to 1 as
        // No grows to 1.15. Picking the same button twice divides, then multiplies, keeping its
        // size.
        if (picked_ == button) o->local.scale /= larger;
        if (picked == button) o->local.scale *= larger;
    }
    picked_ = picked;
}

}  // namespace ui
