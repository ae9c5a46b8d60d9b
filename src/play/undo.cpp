// The undo button: puts back the pairs removed since the deal, the last first, down to the deal
// itself; holding it (or Ctrl+Y, Ctrl+Shift+Z) takes the pairs put back again, until a new removal.
// A shuffle deals anew and so starts a new history. Nothing is undone or redone while the pile
// turns, while a dialog or the shuffle's blocker is up, or once the game is decided.
#include "platform/app.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "play/kill_block.h"
#include "play/level_build.h"

namespace play {

bool levelBuild::historyWaits() {
    return pyramidRotating || gameIsOver || levelExitMessageShowed || isShown(transparentLock);
}

void levelBuild::undoLastPair() {
    if (undo_.steps() == 0 || historyWaits()) return;
    if (countOfSelection == 1) undrawSelection(selectedBlocksNumbers[0]);
    countOfSelection = 0;

    const std::array<platform::GameObject*, 2> blocks = *undo_.putBackLast(*LoadedLevel);
    setCount(blockCountText, LoadedLevel->blocksCount());
    setCount(freePairText, LoadedLevel->countFreePair());
    // The markers are placed at full size first, so that they grow back with their blocks.
    for (platform::GameObject* block : blocks) {
        if (block) block->addComponent<restoreBlock>().rewind();
    }
    keepGame();
}

void levelBuild::redoLastPair() {
    if (undo_.redoSteps() == 0 || historyWaits()) return;
    if (countOfSelection == 1) undrawSelection(selectedBlocksNumbers[0]);
    countOfSelection = 0;

    const std::array<int, 2> pair = *undo_.redo(scene(), *LoadedLevel);
    playSound(RemoveSound);
    for (platform::GameObject* block : LoadedLevel->removePair(pair[0], pair[1])) {
        if (block) block->addComponent<killBlock>();
    }
    calcFreePair = true;  // the counters and the end of the game, as after a match
    setCount(freePairText, LoadedLevel->countFreePair());
    keepGame();
}

void levelBuild::readUndoKeys() {
    const platform::Input& input = app().input();
    if (!input.keyHeld(platform::Key::Control)) return;
    const bool shift = input.keyHeld(platform::Key::Shift);
    if (input.keyPressed(platform::Key::Y) || (shift && input.keyPressed(platform::Key::Z))) redoLastPair();
    else if (input.keyPressed(platform::Key::Z)) undoLastPair();
}

}  // namespace play
