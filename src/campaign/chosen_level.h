#pragma once
// Which level the game scene plays, decided in one place. A free game plays the new-game screen's
// selection of the board kind switched on (CurrentState); a campaign game the level the map or
// the campaign's win dialog started (StaticSettingsForMap); the deal of the day the level the
// main menu picked for the date (daily_deal.h). Either way the game ends back on the screen the
// level came from.
#include <optional>
#include <string>

#include "campaign/daily_deal.h"
#include "catalogue/level_statistics.h"

namespace platform {
class Log;
}

namespace campaign {

struct ChosenLevel {
    levels::BoardKind kind = levels::BoardKind::DoubleSided;
    // A free game: the index into its kind's catalogue list; a campaign game: the campaign level,
    // from 1.
    int number = 0;
    std::optional<std::string> file;  // "d3", "s12"; none when nothing is chosen
    float size = 1.0f;                // the board's scale
    bool campaign = false;
    std::optional<DailyChoice> daily;  // the deal of the day, with its day and seed

    bool singleSided() const { return kind == levels::BoardKind::SingleSided; }
    // The screen the level came from, which a finished or abandoned game goes back to.
    const char* backScene() const;
};

// The level to play now. A free game's number outside its catalogue list is clamped into it with
// a line to `log`, and the selection follows, so the board, its scale and the level marked solved
// agree. Without a catalogue (a screen opened directly) a free game keeps the scale 1.
ChosenLevel chosenLevel(platform::Log& log);

}  // namespace campaign
