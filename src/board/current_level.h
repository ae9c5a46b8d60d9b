#pragma once
// The board of the game being played: the grid and block sizes it shares with the preview
// (level_pile.h), the blocks built on it under "pyramid", the rules that say which blocks are free
// and the free-pair count.
//
// Cells are addressed x (column), y (layer), z (row), counted from 0. Layer 0 is the bottom of
// the pile and the outer layer of the back; the last layer is the top and the outer layer of the
// front. In the scene x grows toward +X, y toward +Y and z toward -Z.
#include <string>
#include <string_view>
#include <vector>

#include "board/free_pair.h"
#include "board/level_file.h"
#include "board/level_pile.h"

namespace board {

class currentLevel : public LevelPile {
public:
    // A board with the default block sizes, bound to the scene it builds its blocks in.
    explicit currentLevel(platform::Scene& scene);

    // LevelContainer is "pyramid"; blocksCount counts the blocks left on the board.
    int availableBlocksCount = 0;  // free blocks found by the last count
    float localSize = 1.0f;        // scale of the board container
    std::vector<FreePair> FreeBlocks;

    // --- reading ---
    // Loads and reads the level file of the current selection (campaign or free game, either kind).
    // False, with one log line naming the file, when there is none, it cannot be read or it holds
    // no block.
    bool readLevelFromAssets();
    // Reads a level from its text; a fault is logged with `fileName` and leaves the board empty.
    bool readLevel(const std::string& fileName, std::string_view text);

    // --- building ---
    // Deals tiles in pairs, shuffles them and clones one block per cell holding 1 under "pyramid".
    void buildLevel();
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

    std::string levelFile;  // the level file as loaded
};

}  // namespace board
