#pragma once
// The game scene's three dialogs of a free game: the win, the loss and the exit. Each is the root
// of its template, fills its labels from the localisation tables when it starts, and every frame
// looks for a press on its two buttons "messageOkButton" and "messageNoButton"; the loss dialog
// has a third, "messageRetryButton", which plays the same deal again. The campaign's win dialog
// stands beside them (win_on_map_message.h).
#include "play/win_dialog.h"
#include "ui/dialog.h"

namespace play {

class winMessage : public WinDialog {
public:
    platform::ObjectId playAgainText;

    void fields(platform::FieldVisitor& v) override;
    void start() override;
    void update() override;

private:
    // Marks the level solved in the catalogue and writes the settings file.
    void markLevelSolved();
};

class looseMessage : public ui::Dialog {
public:
    platform::ObjectId headerText;
    platform::ObjectId playAgainText;

    void fields(platform::FieldVisitor& v) override;
    void start() override;
    void update() override;
};

class levelExitMessage : public ui::Dialog {
public:
    platform::ObjectId headerText;
    platform::ObjectId ifYouStopGameText;
    int lineLength = 0;  // the warning's longest line in characters (0: one line)

    void fields(platform::FieldVisitor& v) override;
    void start() override;
    void update() override;

private:
    platform::ObjectId camera;  // "Main Camera", whose controller closes this dialog
};

}  // namespace play
