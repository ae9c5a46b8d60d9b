#pragma once
// What every dialog shares, in the game scene and in the main menu: each is the root of its
// template, finds the scene's camera when it starts and reads the presses on its two buttons,
// "messageOkButton" and "messageNoButton", by pointer or by keys: the arrows pick one of the two
// (drawn larger), Enter or Space presses the one picked, and Escape is "No".
#include "ui/screen_component.h"

namespace ui {

// The buttons a dialog reads; a press elsewhere is no button.
enum class DialogButton { None, Ok, No };

class Dialog : public ScreenComponent {
protected:
    // Finds the first camera; every dialog's start begins here.
    void findCamera();
    // The dialog button under a pointer press of this frame, whichever dialog it belongs to, or
    // the one the keys pressed.
    DialogButton pressedButton();
    // The same, counting only the buttons of this dialog: where two dialogs stand one over the
    // other with buttons of the same names, one press acts on one dialog.
    DialogButton ownButtonPressed();

    platform::ObjectId myCamera;

private:
    // The button this frame's keys pressed, after moving the pick for the arrows.
    DialogButton keyedButton();
    // Draws the picked button larger, the other as laid out.
    void showPicked(DialogButton picked);
    // True when no dialog of the scene opened after this one.
    bool topmost() const;

    DialogButton picked_ = DialogButton::None;
    static unsigned nextOrder();
    unsigned openedOrder_ = nextOrder();  // counted as made, so one made this frame is already on top
};

}  // namespace ui
