// The undo button: puts back the pairs removed since the deal, the last first, down to the deal
// itself. A shuffle deals anew and so starts a new history. Nothing is undone while the pile
// turns, while a dialog or the shuffle's blocker is up, or once the game is decided.
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "play/kill_block.h"
#include "play/level_build.h"

namespace play {

void levelBuild::undoLastPair() {
    if (undo_.steps() == 0 || pyramidRotating || gameIsOver || levelExitMessageShowed || isShown(transparentLock)) return;
    if (countOfSelection == 1) undrawSelection(selectedBlocksNumbers[0]);
    countOfSelection = 0;

    const std::array<platform::GameObject*, 2> blocks = *undo_.putBackLast(*LoadedLevel);
    setCount(blockCountText, LoadedLevel->blocksCount());
    setCount(freePairText, LoadedLevel->countFreePair());
    // The markers are placed at full size first, so that they grow back with their blocks.
    for (platform::GameObject* block : blocks) {
        if (block) block->addComponent<restoreBlock>().rewind();
    }
}

}  // namespace play
