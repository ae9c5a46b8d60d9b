// The shuffle button: three per game, each deals the blocks still on the board anew. The icon and
// the blocker show for 0.1 s before the deal so the player sees the shuffle happen; a winnable
// deal is made behind them, a slice a frame, and shown when it is found. Once none is left the
// button is dimmed.
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/sequence.h"
#include "play/level_build.h"

namespace play {

void levelBuild::SuperShuffle() {
    if (shuffleCount < 1) return;
    setActive(shuffleIcon, true);
    setActive(transparentLock, true);
    if (winnable_) dealer_.begin(LoadedLevel->pile);
    after(0.1f, [this] { finishShuffle(); });
}

void levelBuild::finishShuffle() {
    if (!dealer_.done()) {
        after(0.0f, [this] { finishShuffle(); });  // the next frame's slice may end the dealing
        return;
    }
    rebuildAndCount();
    setActive(transparentLock, false);
    setActive(shuffleIcon, false);
}

void levelBuild::rebuildAndCount() {
    if (platform::GameObject* pyramid = scene().find("pyramid")) pyramid->local.scale = glm::vec3(1.0f);
    buildLevelWithoutNull();
    setCount(freePairText, LoadedLevel->countFreePair());
    shuffling = true;
    --shuffleCount;
    showShuffles();
    shuffling = false;
    keepGame();
}

void levelBuild::showShuffles() {
    setCount(shuffleCountText, shuffleCount);
    constexpr glm::vec4 dimmed{0.45f, 0.45f, 0.45f, 0.6f};
    if (platform::GameObject* button = scene().find("shuffle_button"); button && button->mesh && shuffleCount == 0) button->mesh->tint = dimmed;
}

}  // namespace play
