/*
 * Moves pairs between two stacks with the newest at the back: keep() pushes onto taken_,
 * putBackLast() moves the top to undone_, and redo() moves it back. After pairs A and B, one undo
 * leaves A taken and B undone. Neither keep() nor redo() removes blocks; the caller does that
 * afterwards.
 */
#include "play/undo_history.h"

#include "board/current_level.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace play {

void UndoHistory::keep(const platform::Scene& scene, const board::currentLevel& board, std::array<int, 2> numbers) {
    undone_.clear();
    record(scene, board, numbers);
}

std::optional<std::array<int, 2>> UndoHistory::redo(const platform::Scene& scene, const board::currentLevel& board) {
    if (undone_.empty()) return std::nullopt;
    const std::array<int, 2> numbers = undone_.back();
    undone_.pop_back();
    // undone_ holds only numbers, so the places are read again from the blocks now on the board.
    record(scene, board, numbers);
    return numbers;
}

std::vector<std::array<int, 2>> UndoHistory::takenPairs() const {
    std::vector<std::array<int, 2>> pairs;
    for (const TakenPair& taken : taken_) pairs.push_back(taken.numbers);
    return pairs;
}

void UndoHistory::record(const platform::Scene& scene, const board::currentLevel& board, std::array<int, 2> numbers) {
    TakenPair taken;
    taken.numbers = numbers;
    for (std::size_t slot = 0; slot < 2; ++slot) {
        const platform::ObjectId id = board.blocksOnLevel.at(static_cast<std::size_t>(numbers[slot]));
        // Needs the block still in the scene; one not found leaves a default transform for undo.
        if (const platform::GameObject* block = scene.get(id)) taken.places[slot] = block->local;
    }
    taken_.push_back(taken);
}

std::optional<std::array<platform::GameObject*, 2>> UndoHistory::putBackLast(board::currentLevel& board) {
    if (taken_.empty()) return std::nullopt;
    const TakenPair last = taken_.back();
    taken_.pop_back();
    undone_.push_back(last.numbers);
    return board.restorePair(last.numbers, last.places);
}

}  // namespace play
