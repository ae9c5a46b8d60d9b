#pragma once
// The campaign's win dialog, cloned by the game scene when a campaign level is cleared. When it
// starts it records the win in "CompletedLevels" and shows the solve time and the best time; its
// buttons lead back to the map ("messageMapButton"), replay the level ("messageReplayButton") or
// go on to the next campaign level ("messageNextButton", removed after the last level). Unlike the free game's win
// it marks nothing in the catalogue and writes no settings file.
//
// It belongs to the game scene, whose clock it reads; the campaign's rules it follows (recording
// progress, starting a level from the table) are the campaign's own.
#include <string>

#include "play/win_dialog.h"

namespace play {

class winOnMapMessage : public WinDialog {
public:
    platform::ObjectId NextLevelButton;  // holds "messageNextButton"

    void fields(platform::FieldVisitor& v) override;
    void start() override;
    void update() override;

private:
    // Starts the campaign level after this one from its table row.
    void startNextLevel();
};

}  // namespace play
