#pragma once
// The game scene's three dialogs: the win of a free game, the loss and the exit. Each is the root
// of its template, fills its labels from the localisation tables when it starts, and every frame
// looks for a press on its two buttons "messageOkButton" and "messageNoButton".
#include <string>

#include "platform/scene/component.h"

namespace play {

// The buttons a dialog reads; a press elsewhere is no button.
enum class DialogButton { None, Ok, No };

class Dialog : public platform::Component {
protected:
    // Finds the first camera; every dialog's start begins here.
    void findCamera();
    // The dialog button under a pointer press of this frame.
    DialogButton pressedButton() const;
    // The game clock's text now, as the controller on "Main Camera" shows it (the win dialogs
    // keep the moment they open).
    std::string gameClock() const;
    // Writes `text` into the label of the object `label`.
    void setText(platform::ObjectId label, const std::string& text);

    platform::ObjectId myCamera;
};

class winMessage : public Dialog {
public:
    platform::ObjectId timeTextOutput;
    platform::ObjectId headerText;
    platform::ObjectId playAgainText;

    void fields(platform::FieldVisitor& v) override;
    void start() override;
    void update() override;

private:
    // Marks the level solved in the catalogue and writes the settings file.
    void recordWin();

    std::string timeValue;
};

class looseMessage : public Dialog {
public:
    platform::ObjectId headerText;
    platform::ObjectId playAgainText;

    void fields(platform::FieldVisitor& v) override;
    void start() override;
    void update() override;
};

class levelExitMessage : public Dialog {
public:
    platform::ObjectId headerText;
    platform::ObjectId ifYouStopGameText;

    void fields(platform::FieldVisitor& v) override;
    void start() override;
    void update() override;

private:
    platform::ObjectId camera;  // "Main Camera", whose controller closes this dialog
};

}  // namespace play
