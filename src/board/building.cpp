#include "board/current_level.h"
#include "board/dealing.h"
#include "platform/app.h"

namespace board {

void currentLevel::clearBlocksOnScene() {
    for (platform::GameObject* block : scene_->findAllWithTag("block")) scene_->destroy(*block);
}

void currentLevel::buildLevel() {
    platform::GameObject* container = scene_->find("pyramid");
    if (!container) {
        scene_->app().log().write("the scene has no \"pyramid\" to build the board in");
        return;
    }
    LevelContainer = container->id();
    container->setPosition(glm::vec3(0.0f));

    pile.deal(dealTiles(pile.blockCount(), highestTile(mode), scene_->app().random()));
    // A board rebuilt while its back faces the player is laid out unturned, then turned back over.
    const bool back = pile.facing == Side::Back;
    if (back) container->setEulerAngles(glm::vec3(0.0f));
    placeBlocks(*container);
    container->local.scale = glm::vec3(localSize);
    if (back) container->setEulerAngles(glm::vec3(0.0f, 0.0f, 180.0f));
}

}  // namespace board
