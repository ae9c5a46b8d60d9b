// Taps on blocks: the first free block tapped is selected, a free block of another tile moves the
// selection, a free block of the same tile removes both. Freedom is tested on the side facing the
// player at the moment of each tap, so a pair may be matched across the two sides of the pile.
// A tap on a block that is not free changes nothing and plays nothing; the block only gives a
// short visual sign, and a note when it is free from the other side: turn the pile to take it.
#include "board/block_name.h"
#include "platform/app.h"
#include "play/block_marker.h"
#include "play/blocked_tap.h"
#include "play/kill_block.h"
#include "play/level_build.h"
#include "play/turn_prompt.h"

namespace play {

void levelBuild::tapBlock(platform::GameObject& tapedBlock) {
    const std::optional<board::BlockName> name = board::parseBlockName(tapedBlock.name);
    if (!name) return;
    const int x = name->x, y = name->y, z = name->z;
    if (!LoadedLevel->checkRemovePossibility(x, y, z)) {
        blockedTap::show(tapedBlock);
        // Not free on the side shown, but free in this game: from the other side.
        if (LoadedLevel->pile.freeIn(LoadedLevel->mode, x, y, z)) promptTurn(true);
        return;
    }

    if (countOfSelection == 0) {
        playSound(BlockSelectSound);
        selectedBlocksNumbers[0] = name->number;
        selectedBlocksIDs[0] = name->tile;
        selectedBlocksCoords[0] = {x, y, z};
        countOfSelection = 1;
        drawSelection(name->number);
        return;
    }
    if (countOfSelection == 1) {
        if (name->tile != selectedBlocksIDs[0]) {
            playSound(BlockSelectSound);
            undrawSelection(selectedBlocksNumbers[0]);
            selectedBlocksNumbers[0] = name->number;
            selectedBlocksIDs[0] = name->tile;
            drawSelection(name->number);
            selectedBlocksCoords[0] = {x, y, z};
            return;
        }
        if (name->number == selectedBlocksNumbers[0]) return;
        playSound(BlockSelectSound);
        countOfSelection = 2;
        selectedBlocksNumbers[1] = name->number;
        selectedBlocksIDs[1] = name->tile;
        selectedBlocksCoords[1] = {x, y, z};
    }
    if (countOfSelection != 2) return;

    playSound(RemoveSound);
    calcFreePair = true;
    undo_.keep(scene(), *LoadedLevel, selectedBlocksNumbers);
    for (platform::GameObject* block : LoadedLevel->removePair(selectedBlocksNumbers[0], selectedBlocksNumbers[1])) {
        if (block) block->addComponent<killBlock>();
    }
    countOfSelection = 0;
    keepGame();
}

void levelBuild::drawSelection(int blockNumber) {
    platform::GameObject* block = scene().get(LoadedLevel->blocksOnLevel.at(static_cast<std::size_t>(blockNumber)));
    if (block && select) addBlockMarker(scene(), *block, *select, "select", localSize);
}

bool levelBuild::selectedOnOtherSide() const {
    if (countOfSelection != 1) return false;
    const std::array<int, 3>& c = selectedBlocksCoords[0];
    return !LoadedLevel->checkRemovePossibility(c[0], c[1], c[2]);
}

void levelBuild::promptTurn(bool shown) {
    turnPrompt* prompt = scene().findComponent<turnPrompt>();
    if (!prompt) return;
    if (shown) prompt->show();
    else prompt->hide();
}

void levelBuild::undrawSelection(int blockNumber) {
    platform::GameObject* block = scene().get(LoadedLevel->blocksOnLevel.at(static_cast<std::size_t>(blockNumber)));
    if (!block) return;
    if (platform::GameObject* marker = block->findChild("select")) scene().destroy(*marker);
}

}  // namespace play
