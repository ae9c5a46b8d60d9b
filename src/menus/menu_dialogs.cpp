#include "menus/menu_dialogs.h"

#include "text/line_breaks.h"
#include "menus/main_menu.h"
#include "platform/app.h"
#include "platform/physics/screen_pick.h"
#include "text/localization.h"

namespace menus {

using Velmora::Localization;

std::string storeLink() { return PYRAMIDS_STORE_LINK; }

void MenuDialog::findCameras() {
    findCamera();
    if (platform::GameObject* c = scene().find("Main Camera")) camera = c->id();
}

mainMenu* MenuDialog::menu() const {
    platform::GameObject* c = scene().get(camera);
    return c ? c->getComponent<mainMenu>() : nullptr;
}

play::DialogButton MenuDialog::ownButtonPressed() const {
    const platform::GameObject* button = platform::pressedObject(scene(), myCamera);
    bool own = false;
    for (const platform::GameObject* o = button; o && !own; o = o->parent()) own = o == &gameObject();
    if (!own) return play::DialogButton::None;
    if (button->name == "messageNoButton") return play::DialogButton::No;
    if (button->name == "messageOkButton") return play::DialogButton::Ok;
    return play::DialogButton::None;
}

// --- quitting ---

void gameExitMessage::fields(platform::FieldVisitor& v) { v.field("headerText", headerText); }

void gameExitMessage::start() {
    findCameras();
    setText(headerText, Localization::GetString("exitFromGame"));
}

void gameExitMessage::update() {
    switch (ownButtonPressed()) {
        case play::DialogButton::No:
            if (mainMenu* m = menu()) m->closeGameExitMessage();
            break;
        case play::DialogButton::Ok: app().quit(); break;
        case play::DialogButton::None: break;
    }
}

// --- rating ---

void rateMessage::fields(platform::FieldVisitor& v) {
    v.field("headerText", headerText);
    v.field("rateAppPleaseText", rateAppPleaseText);
    v.field("lineLength", lineLength);
}

void rateMessage::start() {
    findCameras();
    setText(headerText, Localization::GetString("likeApp"));
    setText(rateAppPleaseText, text::breakLines(Localization::GetString("rateAppPleaseText"), lineLength));
}

void rateMessage::update() {
    switch (ownButtonPressed()) {
        case play::DialogButton::No:
            if (mainMenu* m = menu()) m->closeGameRateMessage();
            break;
        case play::DialogButton::Ok: app().openUrl(storeLink()); break;
        case play::DialogButton::None: break;
    }
}

}  // namespace menus
