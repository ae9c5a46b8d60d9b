#pragma once
// What the two win dialogs share, the free game's (dialogs.h) and the campaign's
// (win_on_map_message.h): when one starts it shows "youWin", the solved-for line with the clock as
// it opens, and the best-time line of the win the game counts at that clock.
#include <string>

#include "ui/dialog.h"

namespace platform {
class Scene;
}

namespace play {

class GameRecord;

// The game clock's text now, as the controller on "Main Camera" shows it; empty without one.
std::string gameClock(const platform::Scene& scene);
// The win dialogs' time line: the localised "solved for", a space and `clock`.
std::string solvedForLine(const std::string& clock);
// The win dialogs' best-time line: the localised "best" and `record`'s best time, then "new best!"
// when this win set it; empty while no win is counted.
std::string bestTimeLine(const GameRecord& record);

class WinDialog : public ui::Dialog {
public:
    platform::ObjectId timeTextOutput;
    platform::ObjectId bestTextOutput;
    platform::ObjectId headerText;

    void fields(platform::FieldVisitor& v) override;
    void start() override;

protected:
    std::string timeValue;  // the clock as the dialog opened
};

}  // namespace play
