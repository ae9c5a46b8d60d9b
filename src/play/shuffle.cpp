// The shuffle button: three per game, each deals the blocks still on the board anew. The icon and
// the blocker show for 0.1 s before the deal so the player sees the shuffle happen. Once none is
// left the button is dimmed.
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/sequence.h"
#include "play/level_build.h"

namespace play {

void levelBuild::SuperShuffle() {
    if (shuffleCount < 1) return;
    setActive(shuffleIcon, true);
    setActive(transparentLock, true);
    after(0.1f, [this] {
        rebuildAndCount();
        setActive(transparentLock, false);
        setActive(shuffleIcon, false);
    });
}

void levelBuild::Shuffle() {
    if (shuffleCount <= 0) return;
    rebuildAndCount();
}

void levelBuild::rebuildAndCount() {
    if (platform::GameObject* pyramid = scene().find("pyramid")) pyramid->local.scale = glm::vec3(1.0f);
    buildLevelWithoutNull();
    setCount(freePairText, LoadedLevel->countFreePair());
    shuffling = true;
    --shuffleCount;
    setCount(shuffleCountText, shuffleCount);
    constexpr glm::vec4 dimmed{0.45f, 0.45f, 0.45f, 0.6f};
    if (platform::GameObject* button = scene().find("shuffle_button"); button && button->mesh && shuffleCount == 0) button->mesh->tint = dimmed;
    shuffling = false;
    keepGame();
}

}  // namespace play
