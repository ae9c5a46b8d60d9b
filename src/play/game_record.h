#pragma once
// The game in the level's statistics: counted as started once it is dealt, then as won at the
// time the clock shows (once) or as lost. After the win it holds the level's best time and
// whether this game set it, for the win dialog to show. A deal of the day also counts its first
// result of the day toward the days in a row won.
#include <optional>
#include <string>

#include "catalogue/level_statistics.h"

namespace platform {
class App;
}

namespace play {

class GameRecord {
public:
    // Counts a game of `levelFile` started; the win or loss below counts toward the same level.
    void started(platform::App& app, levels::BoardKind kind, const std::string& levelFile);
    // A kept game taken back: counted as started when it was dealt, it counts its end the same.
    void resumed(levels::BoardKind kind, const std::string& levelFile);
    // Counts the game won in `seconds`, once. Neither this nor lost() counts a game never started.
    void won(platform::App& app, float seconds);
    void lost(platform::App& app);
    // Counts this game's result as the deal of the day of `day` too.
    void playsDaily(int day) { dailyDay_ = day; }

    // The level's best time in whole seconds once the win is counted (-1 before), and whether
    // this win set it.
    int bestSeconds() const { return bestSeconds_; }
    bool newBest() const { return newBest_; }
    // The days in a row won once a deal of the day's win is counted; -1 for any other game.
    int dailyStreak() const { return dailyStreak_; }

private:
    levels::BoardKind kind_ = levels::BoardKind::DoubleSided;
    std::optional<std::string> levelFile_;
    int bestSeconds_ = -1;
    bool newBest_ = false;
    bool winCounted_ = false;
    std::optional<int> dailyDay_;
    int dailyStreak_ = -1;
    void countDaily(platform::App& app, bool won, float seconds);
};

}  // namespace play
