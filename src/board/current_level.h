#pragma once
// The board of the game being played, as the scene shows it: the pile (the board as a value,
// pile.h) with the sizes it shares with the preview (level_pile.h), the blocks built for it under
// "pyramid", their free-block markers and the records of the last free-pair count. The rules
// live in the pile; the operations here ask it and do the scene's part.
//
// In the scene x grows toward +X, y toward +Y and z toward -Z.
//
// Where the members live: reading in level_reading.cpp; building, clearing, removing and restoring
// pairs in building.cpp; the free-pair count in free_pairs.cpp; the rest inline here.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "board/free_pair.h"
#include "board/level_pile.h"
#include "platform/scene/transform.h"

namespace board {

class currentLevel : public LevelPile {
public:
    // A board with the default block sizes, bound to the scene it builds its blocks in and played
    // in `mode`.
    currentLevel(platform::Scene& scene, Mode mode);

    // LevelContainer is "pyramid".
    Mode mode;
    int availableBlocksCount = 0;  // free blocks found by the last count
    float localSize = 1.0f;        // scale of the board container
    std::vector<FreePair> FreeBlocks;

    // --- reading ---
    // Loads and reads the level file "Levels/" + fileName. False, with one log line naming the
    // file, when it is missing, cannot be read or holds no block.
    bool readLevelFromAssets(const std::string& fileName);
    // Reads a level from its text; a fault is logged with `fileName` and leaves the board empty.
    bool readLevel(const std::string& fileName, std::string_view text);

    // --- building ---
    // Deals tiles in pairs to the blocks left, shuffles them and clones one block per block under
    // "pyramid".
    void buildLevel();
    // Clones the blocks of the pile as it stands, keeping its deal: a deal made beforehand (a
    // winnable deal) or a kept game taken back.
    void buildDealt();
    // Destroys every object tagged "block" (at the end of the frame, with its markers).
    void clearBlocksOnScene();
    // A removed block's exit animation plays this long before the scene destroys it.
    static constexpr float removedBlockLifetime = 0.5f;
    // Takes the pair of blocks `a` and `b` (block numbers) off the board: out of the pile and of
    // blocksOnLevel, and their objects out of play (no longer picked, destroyed after
    // removedBlockLifetime). The leaving blocks, for their exit; null where none stood.
    std::array<platform::GameObject*, 2> removePair(int a, int b);
    // Puts a removed pair back: on the pile, and as new blocks under LevelContainer with the
    // local transforms they had when they were taken. The new blocks, null where none was built.
    std::array<platform::GameObject*, 2> restorePair(const std::array<int, 2>& numbers,
                                                     const std::array<platform::Transform, 2>& places);

    // --- the side turned toward the player ---
    // "front" or "back".
    std::string currentSide() const { return pile.facing == Side::Front ? "front" : "back"; }
    // Turns the board to show `side`, and its free-block markers with it.
    void turnTo(Side side);

    // --- removal rules ---
    // Free on the side now facing the player.
    bool checkRemovePossibility(int x, int y, int z) const { return pile.freeFacing(x, y, z); }
    bool checkRemoveFromFront(int x, int y, int z) const { return pile.freeFromFront(x, y, z); }
    bool checkRemoveFromBack(int x, int y, int z) const { return pile.freeFromBack(x, y, z); }
    // Free within its own layer: at an edge or with an empty neighbour on the left or right.
    bool checkSideRemovePossibility(int x, int y, int z) const { return pile.freeSideways(x, y, z); }
    // True when the position holds no block (outside the layer's grid counts as clear).
    bool blockExist(int x, int y, int z) const { return !pile.holdsBlock(x, y, z); }
    // Takes a block out of the grid.
    void removeBlock(int x, int y, int z) { pile.removeBlock(x, y, z); }

    // --- free pairs ---
    // Lists and marks the free blocks (and unmarks those a restored pair covers again) and returns
    // how many pairs of equal tiles they make.
    int countFreePair();
    // Shows on each marker of the last count whether its block is taken from the side facing the
    // player (the marker's child "free") or only from the other side ("far", a quieter turn-over
    // sign), so that a marked block in sight never refuses a tap unexplained.
    void showFacingMarks();

    // The level file's text as loaded.
    const std::string& levelText() const { return levelFile; }

private:
    // "pyramid", or null after one log line.
    platform::GameObject* pyramid();
    // Places the blocks of the pile's last deal in `container` for the side facing the player.
    void layOut(platform::GameObject& container);

    std::string levelFile;  // the level file as loaded
};

}  // namespace board
