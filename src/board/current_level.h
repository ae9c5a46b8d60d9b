#pragma once
// The board of the game being played: the grid read from the level file, the block sizes that
// place blocks in the scene, the blocks built on it, the rules that say which blocks are free and
// the free-pair count.
//
// Cells are addressed x (column), y (layer), z (row), counted from 0. Layer 0 is the bottom of
// the pile and the outer layer of the back; the last layer is the top and the outer layer of the
// front. In the scene x grows toward +X, y toward +Y and z toward -Z.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "board/free_pair.h"
#include "board/layer_grid.h"
#include "board/level_file.h"
#include "platform/scene/object_id.h"

namespace platform {
class Random;
class Scene;
}  // namespace platform

namespace board {

class currentLevel {
public:
    // A board with the default block sizes, bound to the scene it builds its blocks in.
    explicit currentLevel(platform::Scene& scene);

    platform::ObjectId LevelContainer;  // "pyramid", the parent of every block
    float LevelSizeY = 0.0f;            // half the height of the pile
    float LevelSizeZ = 0.0f;            // half the depth of the deepest layer
    float LevelSizeX = 0.0f;            // half the width of the widest layer
    float ySize = 0.306f;               // block thickness
    float zSize = 0.937f;               // block length
    float xSize = 0.669f;               // block width
    float ySpace = 0.001f;
    float zSpace = 0.001f;
    float xSpace = 0.001f;
    int blocksCount = 0;           // blocks left on the board
    int availableBlocksCount = 0;  // free blocks found by the last count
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
    float localSize = 1.0f;       // scale of the board container
    std::vector<FreePair> FreeBlocks;

    // --- reading ---
    // Loads and reads the level file of the current selection (campaign or free game, either kind).
    void readLevelFromAssets();
    // Reads a level from its text; a fault is logged with `fileName` and leaves the board empty.
    void readLevel(const std::string& fileName, std::string_view text);
    // Writes the sizes to the log (a diagnostic aid the game never calls).
    void levelPositionDebug();

    // --- building ---
    // Deals tiles in pairs, shuffles them and clones one block per cell holding 1 under "pyramid".
    void buildLevel();
    // The [X, Z] offsets of a layer of that shift type.
    std::array<float, 2> calcShift(int ShiftType) const;
    // Shuffles in place; j is drawn from 0 to n - 1, so no entry ever stays where it was.
    static void RandomizeArray(std::vector<int>& arr, platform::Random& random);
    // Destroys every object tagged "block" (at the end of the frame, with its markers).
    void clearBlocksOnScene();

    // --- removal rules ---
    // Free on the side now facing the player.
    bool checkRemovePossibility(int x, int y, int z) const;
    bool checkRemoveFromFront(int x, int y, int z) const;
    bool checkRemoveFromBack(int x, int y, int z) const;
    // Free within its own layer: at an edge or with an empty neighbour on the left or right.
    bool checkSideRemovePossibility(int x, int y, int z) const;
    // True when the position holds no block (outside the layer's grid counts as clear).
    bool blockExist(int x, int y, int z) const;
    // Takes a block out of the grid.
    void removeBlock(int x, int y, int z);

    // --- free pairs ---
    // Lists and marks the free blocks and returns how many pairs of equal tiles they make.
    int countFreePair();

private:
    bool uncoveredToward(int x, int y, int z, int adjacent) const;
    bool isLayer(int y) const { return y >= 0 && y < LayerCount; }

    platform::Scene* scene_;
    std::string levelFile;  // the level file as loaded
};

}  // namespace board
