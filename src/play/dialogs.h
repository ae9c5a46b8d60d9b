#pragma once
// The game scene's three dialogs of a free game: the win, the loss and the exit. Each is the root
// of its template, fills its labels from the localisation tables when it starts, and every frame
// looks for a press on its two buttons "messageOkButton" and "messageNoButton". The campaign's win
// dialog stands beside them (win_on_map_message.h).
#include <string>

#include "ui/dialog.h"

namespace platform {
class Scene;
}

namespace play {

// The game clock's text now, as the controller on "Main Camera" shows it; empty without one. The
// win dialogs keep the moment they open.
std::string gameClock(const platform::Scene& scene);
// The win dialogs' time line: the localised "solved for", a space and `clock`.
std::string solvedForLine(const std::string& clock);
// The win dialogs' best-time line from the controller on "Main Camera", which counts the win at the
// clock's time as the dialog reads it: the localised "best" and the level's best time, then
// "new best!" when this win set it; empty when no win is counted.
std::string bestTimeLine(platform::Scene& scene);

class winMessage : public ui::Dialog {
public:
    platform::ObjectId timeTextOutput;
    platform::ObjectId bestTextOutput;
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
