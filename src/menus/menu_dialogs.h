#pragma once
// The main menu's two dialogs, each the root of its template, cloned by the main menu and closed
// through it: the quit dialog ("messageOkButton" quits, or on a web page goes back to the splash;
// "messageNoButton" closes) and the rate dialog ("messageOkButton" opens the game's store page
// and leaves the dialog open, "messageNoButton" closes). They fill their labels from the
// localisation tables when they start.
//
// Escape can open the quit dialog over the rate dialog, and both carry buttons of the same names:
// a dialog answers only presses on its own buttons, so one press never acts on both.
#include <string>

#include "ui/dialog.h"

namespace menus {

class mainMenu;

// What the menu dialogs share: the main menu on "Main Camera" that closes them.
class MenuDialog : public ui::Dialog {
protected:
    // Finds the camera and "Main Camera"; every menu dialog's start begins here.
    void findCameras();
    // The main menu controller, or nullptr when "Main Camera" carries none.
    mainMenu* menu() const;

    platform::ObjectId camera;  // "Main Camera"
};

class gameExitMessage : public MenuDialog {
public:
    platform::ObjectId headerText;

    void fields(platform::FieldVisitor& v) override;
    void start() override;
    void update() override;
};

class rateMessage : public MenuDialog {
public:
    platform::ObjectId headerText;
    platform::ObjectId rateAppPleaseText;
    int lineLength = 0;  // the request's line width in characters; 0 leaves it unbroken

    void fields(platform::FieldVisitor& v) override;
    void start() override;
    void update() override;
};

}  // namespace menus
