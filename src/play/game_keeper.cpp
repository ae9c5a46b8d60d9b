/*
 * Builds the kept-game record in two parts: game_ holds what stays fixed between moves, and keep()
 * copies it and adds the changing state before writing. start() comes first; then dealt() or
 * resumed() supplies the deal.
 */
#include "play/game_keeper.h"

#include "board/pile.h"
#include "campaign/chosen_level.h"
#include "catalogue/current_state.h"
#include "platform/app.h"
#include "play/undo_history.h"

namespace play {

using GameSettings::CurrentState;

void GameKeeper::start(platform::App& app, const campaign::ChosenLevel& chosen, const std::string& levelText,
                       const board::Pile& level) {
    levelCells_ = level.cellDigits();
    file_ = std::make_unique<levels::KeptGameFile>(app.data(), app.log());
    game_.kind = chosen.kind;
    game_.levelFile = *chosen.file;
    game_.levelDigest = levels::levelDigest(levelText);
    game_.levelNumber = chosen.number;
    game_.campaign = chosen.campaign;
    game_.campaignLevel = chosen.campaign ? chosen.number : 0;
    game_.scale = chosen.size;
    game_.nightSkin = CurrentState::gui_switcher1;
    if (chosen.daily) game_.dailyDay = chosen.daily->day;
}

void GameKeeper::dealt(const board::Pile& pile) {
    game_.dealtCells = pile.cellDigits();
    // Later deals change only the cells; the first deal's tiles stay for trying again.
    if (!game_.firstTiles.empty()) return;
    for (int n = 0; n < pile.dealtCount(); ++n) game_.firstTiles.push_back(pile.tile(n));
}

void GameKeeper::resumed(const levels::KeptGame& game) {
    game_.firstTiles = game.firstTiles;
    game_.dealtCells = game.dealtCells;
}

void GameKeeper::keep(const board::Pile& pile, int shuffles, float seconds, const UndoHistory& undo) {
    if (ended_ || !file_) return;
    levels::KeptGame game = game_;
    game.tiles.clear();
    for (int n = 0; n < pile.dealtCount(); ++n) game.tiles.push_back(pile.tile(n));
    game.facing = pile.facing;
    game.shuffles = shuffles;
    game.seconds = seconds;
    game.taken = undo.takenPairs();
    game.undone = undo.undonePairs();
    file_->write(game);
}

void GameKeeper::end() {
    // Runs once: ended_ also stops keep(), so a later write cannot bring the file back.
    if (ended_ || !file_) return;
    ended_ = true;
    file_->remove();
}

levels::KeptGame GameKeeper::firstDeal() const {
    levels::KeptGame game = game_;
    // The first deal had all blocks standing, so the level's own cells replace those of the last
    // deal. Facing, shuffles, time and move lists keep game_'s values, which keep() never alters.
    game.dealtCells = levelCells_;
    game.tiles = game_.firstTiles;
    return game;
}

}  // namespace play
