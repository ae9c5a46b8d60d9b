#pragma once
// What the board of the game and the level preview share: the pile read from a level file (the
// board as a value, pile.h), the block sizes that place its blocks in the scene, and the placing
// itself.
//
// Both build alike: the tiles of a deal go to the blocks in scan order (layer by layer, row by
// row, column by column), and every block gets a clone of "blocks/" + tile, named by its cell,
// tile and number (block_name.h). The pile is centred on its container, which must stand at the
// world origin, unrotated and unscaled, while the blocks are placed; each owner then scales and
// turns the container as it needs.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/pile.h"
#include "platform/scene/object_id.h"

namespace platform {
class GameObject;
class Prefab;
class Scene;
struct ReadProblem;
}  // namespace platform

namespace board {

// What a failed load of a level file says in its log line: "level file missing", or why a file
// that is there was refused.
std::string levelFileProblem(const platform::ReadProblem& problem);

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
    Pile pile;                                 // the layers, what is left in them, the tiles
    std::vector<platform::ObjectId> blocksOnLevel;  // the block objects by block number

    // The blocks left on the board.
    int blocksCount() const { return pile.blockCount(); }
    // The [X, Z] offsets of a layer of that shift type.
    std::array<float, 2> calcShift(int ShiftType) const;

protected:
    // Reads a level from its text into the pile and the sizes; a fault is logged with `fileName`
    // and leaves the pile empty (false).
    bool readLevelText(const std::string& fileName, std::string_view text);
    // Clones one block per block of the pile's last deal still standing under `container`, with
    // its tile, and fills blocksOnLevel (no object where a block was taken).
    void placeBlocks(platform::GameObject& container);
    // The template of a tile's block, "blocks/" + tile; null outside 1 to 39 or when it is missing
    // (the loader logs that).
    std::shared_ptr<const platform::Prefab> blockTemplate(int tile) const;

    platform::Scene* scene_;
};

}  // namespace board
