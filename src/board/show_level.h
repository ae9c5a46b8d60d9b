#pragma once
// The still preview of one level on the new-game screen. It reads the level file and places and
// names its blocks as the board of the game does (level_pile.h), always dealing tiles 1 to 38,
// then moves the whole pile into the target container (a carousel slot), scales it to 0.7 times
// the catalogue entry's size and tilts it toward the camera: lying face up in double-sided mode,
// leaning and turned a little in single-sided mode. Nothing in it changes after it is built; the
// builder itself is not kept, and its blocks go when the target container is destroyed.
#include <string>

#include "board/level_pile.h"

namespace platform {
class GameObject;
}

namespace board {

class showLevel : public LevelPile {
public:
    // A preview for `container`: makes its own container "LevelContainer" at the world origin.
    explicit showLevel(platform::GameObject& container);

    platform::ObjectId TargetContainer;  // the slot the preview is put into

    // Loads "Levels/" + filename and reads it; a missing or damaged file is logged and leaves the
    // preview empty.
    void readLevelFromAssets(const std::string& filename);
    // Builds the preview into the target container at `size` (the catalogue entry's), tilted for
    // `mode`. A pile of no size stays hidden.
    void buildLevel(float size, Mode mode);
};

}  // namespace board
