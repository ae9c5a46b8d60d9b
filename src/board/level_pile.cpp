#include "board/level_pile.h"

#include <algorithm>
#include <optional>

#include "board/block_name.h"
#include "board/level_file.h"
#include "platform/app.h"
#include "platform/scene/prefab.h"
#include "platform/text_format.h"

namespace board {

std::array<float, 2> LevelPile::calcShift(int ShiftType) const {
    const float halfColumn = xSize * 0.5f + xSpace * 0.5f;
    const float halfRow = -(zSize * 0.5f + zSpace * 0.5f);
    switch (ShiftType) {
        case 1: return {halfColumn, halfRow};
        case 2: return {0.0f, halfRow};
        case 3: return {halfColumn, 0.0f};
        default: return {0.0f, 0.0f};
    }
}

void LevelPile::RandomizeArray(std::vector<int>& arr, platform::Random& random) {
    for (int n = static_cast<int>(arr.size()) - 1; n >= 1; --n) {
        const int j = random.range(0, n);
        std::swap(arr[static_cast<std::size_t>(n)], arr[static_cast<std::size_t>(j)]);
    }
}

void LevelPile::levelPositionDebug() {
    platform::Log& log = scene_->app().log();
    using platform::formatFloat;
    log.write("Level Size Y: " + formatFloat(LevelSizeY));
    log.write("Level Size Z: " + formatFloat(LevelSizeZ));
    log.write("Level Size X: " + formatFloat(LevelSizeX));
    log.write("Block Y Size: " + formatFloat(ySize));
    log.write("Block Z Size: " + formatFloat(zSize));
    log.write("Block X Size: " + formatFloat(xSize));
    log.write("Block Y Space: " + formatFloat(ySpace));
    log.write("Block Z Space: " + formatFloat(zSpace));
    log.write("Block X Space: " + formatFloat(xSpace));
    log.write("Max Layer Z: " + std::to_string(MaxLayerZ));
    log.write("Max Layer X: " + std::to_string(MaxLayerX));
}

bool LevelPile::readLevelText(const std::string& fileName, std::string_view text) {
    std::string error;
    std::optional<LevelFile> level = parseLevelFile(text, error);
    if (!level) {
        scene_->app().log().write(fileName + ": " + error + "; the board stays empty");
        return false;
    }
    LevelName = level->name;
    LayerCount = static_cast<int>(level->layers.size());
    LevelSizeY = ((ySize + ySpace) * static_cast<float>(LayerCount) - ySpace) * 0.5f;
    LayerZ.assign(level->layers.size(), 0);
    LayerX.assign(level->layers.size(), 0);
    LayerShift.assign(level->layers.size(), 0);
    LevelMatrix.assign(level->layers.size(), LayerGrid());
    for (std::size_t i = 0; i < level->layers.size(); ++i) {
        LevelLayer& layer = level->layers[i];
        LayerZ[i] = layer.rows;
        MaxLayerZ = std::max(MaxLayerZ, layer.rows);
        LayerX[i] = layer.columns;
        MaxLayerX = std::max(MaxLayerX, layer.columns);
        LayerShift[i] = layer.shift;
        LevelMatrix[i] = std::move(layer.cells);
    }
    blocksCount += level->blockCount;
    LevelSizeZ = ((zSize + zSpace) * static_cast<float>(MaxLayerZ) - zSpace) * 0.5f;
    LevelSizeX = ((xSize + xSpace) * static_cast<float>(MaxLayerX) - xSpace) * 0.5f;
    return true;
}

std::vector<int> LevelPile::dealTiles(int highestTile) {
    platform::Random& random = scene_->app().random();
    // Tiles are dealt in pairs, so every tile number occurs an even number of times.
    std::vector<int> tiles(static_cast<std::size_t>(blocksCount), 0);
    for (std::size_t i = 0; i + 1 < tiles.size(); i += 2) {
        const int tile = random.range(1, highestTile + 1);
        tiles[i] = tile;
        tiles[i + 1] = tile;
    }
    RandomizeArray(tiles, random);
    return tiles;
}

void LevelPile::placeBlocks(platform::GameObject& container, const std::vector<int>& tiles) {
    platform::ResourceLoader& resources = scene_->app().resources();
    std::array<std::shared_ptr<const platform::Prefab>, 40> templates;
    for (int n = 1; n <= 39; ++n) templates[static_cast<std::size_t>(n)] = resources.loadTemplate("blocks/" + std::to_string(n));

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
                block.setParent(&container, true);
                block.name = blockName({x, y, z, tile, n});
            }
        }
    }
}

}  // namespace board
