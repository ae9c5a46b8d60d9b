#pragma once
// What every dialog shares, in the game scene and in the main menu: each is the root of its
// template, finds the scene's camera when it starts and reads the presses on its two buttons,
// "messageOkButton" and "messageNoButton".
#include "ui/screen_component.h"

namespace ui {

// The buttons a dialog reads; a press elsewhere is no button.
enum class DialogButton { None, Ok, No };

class Dialog : public ScreenComponent {
protected:
    // Finds the first camera; every dialog's start begins here.
    void findCamera();
    // The dialog button under a pointer press of this frame, whichever dialog it belongs to.
    DialogButton pressedButton() const;
    // The same, counting only the buttons of this dialog: where two dialogs stand one over the
    // other with buttons of the same names, one press acts on one dialog.
    DialogButton ownButtonPressed() const;

    platform::ObjectId myCamera;
};

}  // namespace ui
