// Keeping the game in progress: it is written after every removal, undo, redo, shuffle and turn
// and when the game is hidden, taken back instead of a deal when "Continue" or trying the deal
// again asks for it, and forgotten once the game is decided or left.
#include "catalogue/kept_game.h"
#include "platform/app.h"
#include "platform/scene/scene.h"
#include "play/level_build.h"
#include "ui/scene_names.h"

namespace play {

void levelBuild::keepGame() { keeper_.keep(LoadedLevel->pile, shuffleCount, clock_.seconds(), undo_); }

void levelBuild::visibilityChanged(bool visible) {
    if (!visible && LoadedLevel) keepGame();
}

bool levelBuild::takeBack(const levels::KeptGame& game) {
    std::string error;
    std::optional<board::Pile> pile = levels::keptPile(game, LoadedLevel->pile, error);
    if (!pile) {
        app().log().write("the kept game of " + game.levelFile + " cannot be taken back: " + error + "; it is dealt anew");
        return false;
    }
    // The blocks of the last deal are built all standing, so that undo knows the places of the
    // pairs taken since; those pairs then leave the board at once, in the order they were taken.
    LoadedLevel->pile = *pile;
    for (auto pair = game.taken.rbegin(); pair != game.taken.rend(); ++pair) LoadedLevel->pile.restorePair((*pair)[0], (*pair)[1]);
    // A pile kept turned over stands as a turn clip to the back leaves it.
    if (game.facing == board::Side::Back) {
        if (platform::GameObject* container = scene().get(LevelContainer)) container->setLocalEulerAngles({0.0f, 0.0f, 180.0f});
    }
    LoadedLevel->buildDealt();
    for (const levels::KeptGame::Pair& pair : game.taken) {
        undo_.keep(scene(), *LoadedLevel, pair);
        for (platform::GameObject* block : LoadedLevel->removePair(pair[0], pair[1])) {
            if (block) scene().destroy(*block);
        }
    }
    undo_.restoreUndone(game.undone);
    shuffleCount = game.shuffles;
    clock_.startAt(game.seconds);
    keeper_.resumed(game);
    return true;
}

void levelBuild::tryDealAgain() {
    keeper_.end();
    levels::GameToResume::next = keeper_.firstDeal();
    levels::GameToResume::playedAgain = true;
    leaveFor(ui::scenes::Game);
}

void levelBuild::leaveGame() { keeper_.end(); }

}  // namespace play
