#pragma once
// The undo button's memory: the pairs taken since the last deal, oldest first, each with its
// blocks' places, and putting the last one back on the board; and redo's, the pairs put back, to
// be taken again until a new removal makes them moot. A deal numbers the blocks anew, so it
// forgets them all.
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

    // Keeps the pair `numbers` of `board`, before a new removal takes it, with its blocks' places.
    // As in any editor, a new move forgets what redo could have taken again.
    void keep(const platform::Scene& scene, const board::currentLevel& board, std::array<int, 2> numbers);
    // Puts the last pair taken back on `board` and moves it to the redo list: its new blocks, null
    // where none was built; nothing when no pair is kept.
    std::optional<std::array<platform::GameObject*, 2>> putBackLast(board::currentLevel& board);
    // The pair redo takes again, the last put back, kept again as taken before it is removed;
    // nothing when none was put back since the last removal.
    std::optional<std::array<int, 2>> redo(const platform::Scene& scene, const board::currentLevel& board);
    void clear() {
        taken_.clear();
        undone_.clear();
    }
    int steps() const { return static_cast<int>(taken_.size()); }
    int redoSteps() const { return static_cast<int>(undone_.size()); }

    // --- for keeping the game ---
    // The pairs undo would put back, oldest first, and those redo would take again, the next last.
    std::vector<std::array<int, 2>> takenPairs() const;
    const std::vector<std::array<int, 2>>& undonePairs() const { return undone_; }
    // Takes back the redo list of a kept game (the taken pairs are kept again as they are removed).
    void restoreUndone(std::vector<std::array<int, 2>> undone) { undone_ = std::move(undone); }

private:
    void record(const platform::Scene& scene, const board::currentLevel& board, std::array<int, 2> numbers);

    std::vector<TakenPair> taken_;
    std::vector<std::array<int, 2>> undone_;
};

}  // namespace play
