#include "board/block_name.h"
#include "board/current_level.h"
#include "catalogue/current_state.h"
#include "platform/app.h"
#include "platform/scene/prefab.h"

namespace board {

std::array<float, 2> currentLevel::calcShift(int ShiftType) const {
    const float halfColumn = xSize * 0.5f + xSpace * 0.5f;
    const float halfRow = -(zSize * 0.5f + zSpace * 0.5f);
    switch (ShiftType) {
        case 1: return {halfColumn, halfRow};
        case 2: return {0.0f, halfRow};
        case 3: return {halfColumn, 0.0f};
        default: return {0.0f, 0.0f};
    }
}

void currentLevel::RandomizeArray(std::vector<int>& arr, platform::Random& random) {
    for (int n = static_cast<int>(arr.size()) - 1; n >= 1; --n) {
        const int j = random.range(0, n);
        std::swap(arr[static_cast<std::size_t>(n)], arr[static_cast<std::size_t>(j)]);
    }
}

void currentLevel::clearBlocksOnScene() {
    for (platform::GameObject* block : scene_->findAllWithTag("block")) scene_->destroy(*block);
}

void currentLevel::buildLevel() {
    platform::App& app = scene_->app();
    blocksOnLevel.assign(static_cast<std::size_t>(blocksCount), platform::ObjectId{});
    platform::GameObject* container = scene_->find("pyramid");
    if (!container) {
        app.log().write("the scene has no \"pyramid\" to build the board in");
        return;
    }
    LevelContainer = container->id();
    container->setPosition(glm::vec3(0.0f));

    // Tiles are dealt in pairs, so every tile number occurs an even number of times.
    const int highestTile = GameSettings::CurrentState::gui_switcher2 ? 19 : 38;
    std::vector<int> tiles(static_cast<std::size_t>(blocksCount), 0);
    for (std::size_t i = 0; i + 1 < tiles.size(); i += 2) {
        const int tile = app.random().range(1, highestTile + 1);
        tiles[i] = tile;
        tiles[i + 1] = tile;
    }
    const bool back = currentSide == "back";
    if (back) container->setEulerAngles(glm::vec3(0.0f));
    RandomizeArray(tiles, app.random());

    std::array<std::shared_ptr<const platform::Prefab>, 40> templates;
    for (int n = 1; n <= 39; ++n) templates[static_cast<std::size_t>(n)] = app.resources().loadTemplate("blocks/" + std::to_string(n));

    const glm::quat unturned(1.0f, 0.0f, 0.0f, 0.0f);
    int next = 0;
    float posY = ySize * 0.5f - LevelSizeY;
    for (int y = 0; y < LayerCount; ++y, posY += ySpace + ySize) {
        const std::array<float, 2> shift = calcShift(LayerShift[static_cast<std::size_t>(y)]);
        const LayerGrid& layer = LevelMatrix[static_cast<std::size_t>(y)];
        float posZ = LevelSizeZ - zSize * 0.5f + shift[1];
        for (int z = 0; z < layer.rows(); ++z, posZ -= zSpace + zSize) {
            float posX = xSize * 0.5f - LevelSizeX + shift[0];
            for (int x = 0; x < layer.columns(); ++x, posX += xSpace + xSize) {
                if (layer(z, x) != 1) continue;
                const int n = next++;
                const int tile = tiles[static_cast<std::size_t>(n)];
                const platform::Prefab* prefab = templates[static_cast<std::size_t>(tile)].get();
                if (!prefab) continue;  // a missing template was logged by the loader
                platform::GameObject& block = scene_->instantiate(*prefab, glm::vec3(posX, posY, posZ), unturned);
                blocksOnLevel[static_cast<std::size_t>(n)] = block.id();
                block.setParent(container, true);
                block.name = blockName({x, y, z, tile, n});
            }
        }
    }
    container->local.scale = glm::vec3(localSize);
    if (back) container->setEulerAngles(glm::vec3(0.0f, 0.0f, 180.0f));
}

}  // namespace board
