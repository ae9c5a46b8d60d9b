// The undo button: puts back the pairs removed since the deal, the last first, down to the deal
// itself. A shuffle deals anew and so starts a new history. Nothing is undone while the pile
// turns, while a dialog or the shuffle's blocker is up, or once the game is decided.
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "play/kill_block.h"
#include "play/level_build.h"

namespace play {

void levelBuild::keepForUndo() {
    TakenPair taken;
    for (std::size_t slot = 0; slot < 2; ++slot) {
        taken.numbers[slot] = selectedBlocksNumbers[slot];
        const platform::ObjectId id = LoadedLevel->blocksOnLevel.at(static_cast<std::size_t>(taken.numbers[slot]));
        if (const platform::GameObject* block = scene().get(id)) taken.places[slot] = block->local;
    }
    takenPairs.push_back(taken);
}

void levelBuild::undoLastPair() {
    if (takenPairs.empty() || pyramidRotating || gameIsOver || levelExitMessageShowed || isShown(transparentLock)) return;
    const TakenPair last = takenPairs.back();
    takenPairs.pop_back();
    if (countOfSelection == 1) undrawSelection(selectedBlocksNumbers[0]);
    countOfSelection = 0;

    const std::array<platform::GameObject*, 2> blocks = LoadedLevel->restorePair(last.numbers, last.places);
    setCount(blockCountText, LoadedLevel->blocksCount());
    setCount(freePairText, LoadedLevel->countFreePair());
    // The markers are placed at full size first, so that they grow back with their blocks.
    for (platform::GameObject* block : blocks) {
        if (block) block->addComponent<restoreBlock>().rewind();
    }
}

}  // namespace play
