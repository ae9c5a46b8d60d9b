#pragma once
// The main menu's "Deal of the day" button, on the button itself: its caption, the line "Done
// today" once a result of today's deal is counted, and the press that opens today's deal in the
// game scene (campaign/daily_deal.h). It may be played again the same day; only the first result
// counts toward the days in a row.
#include "ui/screen_component.h"

namespace menus {

class dailyDealButton : public ui::ScreenComponent {
public:
    platform::ObjectId caption;   // "Deal of the day"
    platform::ObjectId doneText;  // "Done today", shown once today's deal has a result
    platform::ObjectId Loading;
    platform::ObjectId ButtonClickSound;

    void fields(platform::FieldVisitor& v) override;
    void start() override;
    void update() override;

private:
    // Picks today's deal and leaves for the game; nothing when the catalogue holds no level.
    void playToday();

    platform::ObjectId myCamera;
    bool leaving = false;
};

}  // namespace menus
