#pragma once
// The game in progress as the kept-game file holds it (catalogue/kept_game.h): which level and
// game this is, its first deal and the cells of its last one, written after every move and when
// the game is hidden, until the game is decided or left, when the file goes.
#include <memory>
#include <string>

#include "catalogue/kept_game.h"

namespace board {
class Pile;
}
namespace campaign {
struct ChosenLevel;
}
namespace platform {
class App;
}

namespace play {

class UndoHistory;

class GameKeeper {
public:
    // Keeps the game of the `chosen` level (whose text is `levelText` and whose pile, all blocks
    // standing, is `level`).
    void start(platform::App& app, const campaign::ChosenLevel& chosen, const std::string& levelText,
               const board::Pile& level);
    // A deal of the game as played (with its free pair): the first is the one trying again plays.
    void dealt(const board::Pile& pile);
    // The game was taken back from `game`.
    void resumed(const levels::KeptGame& game);
    // Writes the game as it stands, unless it has ended.
    void keep(const board::Pile& pile, int shuffles, float seconds, const UndoHistory& undo);
    // The game is decided or left: the kept game goes, and nothing is written any more.
    void end();
    // The game's first deal, to be played from the start again.
    levels::KeptGame firstDeal() const;

private:
    std::unique_ptr<levels::KeptGameFile> file_;
    levels::KeptGame game_;   // which game it is, its first deal and the cells of its last
    std::string levelCells_;  // the level's cells, all blocks standing
    bool ended_ = false;
};

}  // namespace play
