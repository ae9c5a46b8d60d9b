/*
 * Passes a game's start and end on to the statistics of the level named in started() or resumed().
 * Until one of them has run, levelFile_ is empty and won() and lost() do nothing.
 */
#include "play/game_record.h"

#include "campaign/daily_deal.h"
#include "catalogue/current_state.h"

namespace play {

using GameSettings::CurrentState;

void GameRecord::started(platform::App& app, levels::BoardKind kind, const std::string& levelFile) {
    resumed(kind, levelFile);
    CurrentState::levelStatistics(app).gameStarted(kind, levelFile);
}

void GameRecord::resumed(levels::BoardKind kind, const std::string& levelFile) {
    kind_ = kind;
    levelFile_ = levelFile;
}

void GameRecord::won(platform::App& app, float seconds) {
    if (winCounted_ || !levelFile_) return;
    winCounted_ = true;
    levels::LevelStatistics& statistics = CurrentState::levelStatistics(app);
    newBest_ = statistics.gameWon(kind_, *levelFile_, seconds);
    // Read after gameWon(), so that a best time set by this win is included.
    bestSeconds_ = statistics.record(kind_, *levelFile_).bestSeconds;
    countDaily(app, true, seconds);
}

void GameRecord::lost(platform::App& app) {
    if (!levelFile_) return;
    CurrentState::levelStatistics(app).gameLost(kind_, *levelFile_);
    countDaily(app, false, 0.0f);
}

void GameRecord::countDaily(platform::App& app, bool won, float seconds) {
    if (!dailyDay_) return;
    levels::LevelStatistics& statistics = CurrentState::levelStatistics(app);
    const levels::DailyRecord before = statistics.daily();
    const levels::DailyRecord after = campaign::withDailyResult(before, *dailyDay_, won, seconds);
    // An unchanged record is not written again.
    if (after != before) statistics.setDaily(after);
    // A loss leaves the streak at -1, even for a deal of the day.
    if (won) dailyStreak_ = campaign::streakOn(after, *dailyDay_);
}

}  // namespace play
