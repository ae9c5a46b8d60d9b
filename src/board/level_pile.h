#pragma once
// What the board of the game and the level preview share: the grid read from a level file, the
// block sizes that place blocks in the scene, and the placing itself.
//
// Both build alike: tiles are dealt in pairs and shuffled, then the grid is scanned layer by
// layer, row by row, column by column, and every cell holding 1 gets a clone of "blocks/" + tile,
// numbered in scan order and named by its cell, tile and number (block_name.h). The pile is
// centred on its container, which must stand at the world origin, unrotated and unscaled, while
// the blocks are placed; each owner then scales and turns the container as it needs.
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "board/layer_grid.h"
#include "platform/scene/object_id.h"

namespace platform {
class GameObject;
class Random;
class Scene;
}  // namespace platform

namespace board {

class LevelPile {
public:
    explicit LevelPile(platform::Scene& scene) : scene_(&scene) {}

    platform::ObjectId LevelContainer;  // the parent of every block
    float LevelSizeY = 0.0f;            // half the height of the pile
    float LevelSizeZ = 0.0f;            // half the depth of the deepest layer
    float LevelSizeX = 0.0f;            // half the width of the widest layer
    float ySize = 0.306f;               // block thickness
    float zSize = 0.937f;               // block length
    float xSize = 0.669f;               // block width
    float ySpace = 0.001f;
    float zSpace = 0.001f;
    float xSpace = 0.001f;
    int blocksCount = 0;  // cells holding 1
    std::string LevelName;
    int LayerCount = 0;
    std::vector<int> LayerShift;
    std::vector<int> LayerZ;  // rows of each layer
    std::vector<int> LayerX;  // columns of each layer
    int MaxLayerZ = 0;
    int MaxLayerX = 0;
    std::vector<LayerGrid> LevelMatrix;
    std::string currentSide = "front";  // the face turned toward the player
    std::vector<platform::ObjectId> blocksOnLevel;
    std::map<int, int> freePair;  // kept for the record; nothing reads it

    // The [X, Z] offsets of a layer of that shift type.
    std::array<float, 2> calcShift(int ShiftType) const;
    // Shuffles in place; j is drawn from 0 to n - 1, so no entry ever stays where it was.
    static void RandomizeArray(std::vector<int>& arr, platform::Random& random);
    // Writes the sizes to the log (a diagnostic aid the game never calls).
    void levelPositionDebug();

protected:
    // Reads a level from its text into the grid and the sizes; a fault is logged with `fileName`
    // and leaves the pile empty (false).
    bool readLevelText(const std::string& fileName, std::string_view text);
    // A tile list of blocksCount entries dealt in pairs from 1 to `highestTile`, then shuffled.
    std::vector<int> dealTiles(int highestTile);
    // Clones one block per cell holding 1 under `container`, tile n for block number n, and
    // fills blocksOnLevel.
    void placeBlocks(platform::GameObject& container, const std::vector<int>& tiles);

    platform::Scene* scene_;
};

}  // namespace board
