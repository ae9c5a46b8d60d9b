/*
 * Answers the buttons of the quit and rate dialogs. Each start finds the cameras and fills the
 * labels, and each update acts on the dialog's own button for that frame. Closing goes through the
 * main menu, found by way of the camera object.
 */
#include "menus/menu_dialogs.h"

#include "menus/main_menu.h"
#include "platform/app.h"

namespace menus {

using ui::DialogButton;

void MenuDialog::findCameras() {
    findCamera();
    camera = objectId("Main Camera");
}

// Looked up at each call, so a camera object that is gone gives nullptr and the callers skip the
// close.
mainMenu* MenuDialog::menu() const {
    platform::GameObject* c = scene().get(camera);
    return c ? c->getComponent<mainMenu>() : nullptr;
}

// --- quitting ---

void gameExitMessage::fields(platform::FieldVisitor& v) { v.field("headerText", headerText); }

void gameExitMessage::start() {
    findCameras();
    setLabelFromKey(headerText, "exitFromGame");
}

void gameExitMessage::update() {
    switch (ownButtonPressed()) {
        case DialogButton::No:
            // The dialog does not destroy itself: the main menu also has to clear its open flag
            // and release the blocker.
            if (mainMenu* m = menu()) m->closeGameExitMessage();
            break;
        case DialogButton::Ok:
            // A web page cannot close itself: there the game starts over from its splash.
            if (app().canQuit()) {
                app().quit();
            } else {
                app().loadScene("splash");
            }
            break;
        case DialogButton::None: break;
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
    setLabelFromKey(headerText, "likeApp");
    setLabelFromKey(rateAppPleaseText, "rateAppPleaseText", lineLength);
}

void rateMessage::update() {
    switch (ownButtonPressed()) {
        case DialogButton::No:
            if (mainMenu* m = menu()) m->closeGameRateMessage();
            break;
        case DialogButton::Ok: app().openUrl(app().storePage()); break;
        case DialogButton::None: break;
    }
}

}  // namespace menus
