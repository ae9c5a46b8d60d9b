/*
 * Builds the scene's blocks from the pile and keeps the two in step when a pair leaves or returns.
 * Both build methods end in layOut, which also records the container that restorePair later needs.
 * blocksOnLevel links a block number to its scene object, so removing and restoring update it
 * together with the pile. Neither recounts free pairs: FreeBlocks and the markers are out of date
 * until countFreePair runs.
 */
#include "board/block_name.h"
#include "board/current_level.h"
#include "board/dealing.h"
#include "platform/app.h"
#include "platform/scene/prefab.h"

namespace board {

void currentLevel::clearBlocksOnScene() {
    for (platform::GameObject* block : scene_->findAllWithTag("block")) scene_->destroy(*block);
}

void currentLevel::buildLevel() {
    platform::GameObject* container = pyramid();
    if (!container) return;
    // Tiles are dealt for the blocks still in the pile, so this also serves a partly cleared
    // board; single-sided play draws from tiles 1 to 19, otherwise 1 to 38.
    pile.deal(dealTiles(pile.blockCount(), highestTile(mode), scene_->app().random()));
    layOut(*container);
}

void currentLevel::buildDealt() {
    if (platform::GameObject* container = pyramid()) layOut(*container);
}

platform::GameObject* currentLevel::pyramid() {
    platform::GameObject* container = scene_->find("pyramid");
    if (!container) scene_->app().log().write("the scene has no \"pyramid\" to build the board in");
    return container;
}

void currentLevel::layOut(platform::GameObject& container) {
    LevelContainer = container.id();
    container.setPosition(glm::vec3(0.0f));
    // A board rebuilt while its back faces the player is laid out unturned, then turned back over.
    const bool back = pile.facing == Side::Back;
    if (back) container.setEulerAngles(glm::vec3(0.0f));
    placeBlocks(container);
    container.local.scale = glm::vec3(localSize);
    // Half a turn about z takes (x, y) to (-x, -y), so the lowest layer comes out on top and the
    // columns are mirrored.
    if (back) container.setEulerAngles(glm::vec3(0.0f, 0.0f, 180.0f));
}

std::array<platform::GameObject*, 2> currentLevel::removePair(int a, int b) {
    std::array<platform::GameObject*, 2> leaving{};
    const std::array<int, 2> numbers{a, b};
    for (std::size_t slot = 0; slot < 2; ++slot) {
        platform::ObjectId& entry = blocksOnLevel.at(static_cast<std::size_t>(numbers[slot]));
        leaving[slot] = scene_->get(entry);
        // The entry is emptied at once, although the object lives on for its exit, so lookups by
        // number no longer find the leaving block.
        entry = {};
        const Cell c = pile.cellOf(numbers[slot]);
        pile.removeBlock(c.x, c.y, c.z);
    }
    for (platform::GameObject* block : leaving) {
        if (!block) continue;
        scene_->destroy(*block, removedBlockLifetime);
        // The collider goes off now because the delayed destroy leaves the object in the scene for
        // another half second.
        if (block->collider) block->collider->enabled = false;
    }
    return leaving;
}

std::array<platform::GameObject*, 2> currentLevel::restorePair(const std::array<int, 2>& numbers,
                                                               const std::array<platform::Transform, 2>& places) {
    // The pile takes the pair back before the scene is looked at, so it holds both blocks even
    // when the container or a template is missing and null is returned.
    pile.restorePair(numbers[0], numbers[1]);
    std::array<platform::GameObject*, 2> restored{};
    platform::GameObject* container = scene_->get(LevelContainer);
    if (!container) return restored;
    for (std::size_t slot = 0; slot < 2; ++slot) {
        const int number = numbers[slot];
        const std::shared_ptr<const platform::Prefab> prefab = blockTemplate(pile.tile(number));
        if (!prefab) continue;
        platform::GameObject& block = scene_->instantiate(*prefab, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        block.setParent(container, false);
        // Set after the parent, since these transforms are relative to the container; they replace
        // the neutral pose given to instantiate. `places` must be in the same order as `numbers`.
        block.local = places[slot];
        const Cell c = pile.cellOf(number);
        block.name = blockName({c.x, c.y, c.z, pile.tile(number), number});
        // The new object has a new id, so the entry emptied by removePair must be filled again for
        // countFreePair to find the block.
        blocksOnLevel.at(static_cast<std::size_t>(number)) = block.id();
        restored[slot] = &block;
    }
    return restored;
}

}  // namespace board
