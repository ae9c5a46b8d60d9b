#include "play/game_record.h"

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
    bestSeconds_ = statistics.record(kind_, *levelFile_).bestSeconds;
}

void GameRecord::lost(platform::App& app) {
    if (levelFile_) CurrentState::levelStatistics(app).gameLost(kind_, *levelFile_);
}

}  // namespace play
