// The hint button: the first counted free pair spins. When neither block is free on the side
// facing the player, the pile turns over first and the blocks spin once it has turned. Both
// blocks also carry a highlight (HintMarks) until the player's next tap.
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/sequence.h"
#include "play/level_build.h"
#include "play/show_pair.h"

namespace play {

void levelBuild::showFreePair() {
    for (board::FreePair& record : LoadedLevel->FreeBlocks) {
        if (!record.free) continue;
        if (LoadedLevel->checkRemoveFromBack(record.x, record.y, record.z)) record.position = "back";
        if (LoadedLevel->checkRemoveFromFront(record.x, record.y, record.z)) record.position = "front";
        currentPair[static_cast<std::size_t>(iteration)] = record;
        if (++iteration == 2) break;
    }
    iteration = 0;

    const std::string side = LoadedLevel->currentSide();
    hintMarks_.mark(scene(), currentPair, LoadedLevel->pile, localSize);
    if (currentPair[0].position == side || currentPair[1].position == side) {
        for (const board::FreePair& record : currentPair) {
            if (platform::GameObject* block = scene().get(record.block)) block->addComponent<showPair>();
        }
        return;
    }
    // The hint's turn is silent; only the button click was heard.
    const bool toTheBack = side == "front";
    playClip(LevelContainer, toTheBack ? "rotateToBackRight" : "rotateToFrontRight");
    zoom_.reset(scene());
    turnBoard(toTheBack ? board::Side::Back : board::Side::Front);
    showFreePairOnOtherSide();
}

void levelBuild::showFreePairOnOtherSide() {
    after(0.5f, [this] {
        for (const board::FreePair& record : currentPair) {
            if (platform::GameObject* block = scene().get(record.block)) block->addComponent<showPair>();
        }
    });
}

void levelBuild::calcFreePairDelay() {
    after(0.5f, [this] { calcFreePair = true; });
}

}  // namespace play
