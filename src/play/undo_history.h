#pragma once
// The undo button's memory: the pairs taken since the last deal, oldest first, each with its
// blocks' places, and putting the last one back on the board. A deal numbers the blocks anew, so
// it forgets them all.
#include <array>
#include <optional>
#include <vector>

#include "platform/scene/transform.h"

namespace board {
class currentLevel;
}
namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace play {

class UndoHistory {
public:
    // A removed pair as undo puts it back: block numbers, and the blocks' local transforms.
    struct TakenPair {
        std::array<int, 2> numbers{};
        std::array<platform::Transform, 2> places{};
    };

    // Keeps the pair `numbers` of `board`, before it is removed, with its blocks' places.
    void keep(const platform::Scene& scene, const board::currentLevel& board, std::array<int, 2> numbers);
    // Puts the last pair taken back on `board` and forgets it: its new blocks, null where none
    // was built; nothing when no pair is kept.
    std::optional<std::array<platform::GameObject*, 2>> putBackLast(board::currentLevel& board);
    void clear() { taken_.clear(); }
    int steps() const { return static_cast<int>(taken_.size()); }

private:
    std::vector<TakenPair> taken_;
};

}  // namespace play
