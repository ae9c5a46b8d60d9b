#pragma once
// Playing the board by keys. The arrows move a focus ring among the blocks free on the side shown,
// to the nearest one in the direction pressed; Enter or Space taps the focused block; Tab or T
// turns the pile, H shows the hint and S shuffles (Ctrl+Z and its redo belong to the undo).
// levelBuild asks once a frame what the keys ask for and does it as it does the same taps.
#include <optional>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/object_id.h"
#include "platform/scene/fields.h"

namespace board {
class currentLevel;
}
namespace platform {
class Input;
class ResourceLoader;
class Scene;
}  // namespace platform

namespace play {

// Among the screen points `candidates`, the one nearest `from` in `direction` (a unit step on
// screen, y up): it must lie within 45 degrees of that way, and an offset across it counts
// double, so that the next block along a row wins over a nearer one in the next row. None when
// nothing lies that way.
std::optional<std::size_t> nearestInDirection(glm::vec2 from, glm::vec2 direction, std::span<const glm::vec2> candidates);

class KeyboardPlay {
public:
    enum class Act { None, Tap, Turn, Hint, Shuffle };

    void load(platform::ResourceLoader& resources);
    // Follows this frame's keys over the board: moves the focus and its ring for the arrows, and
    // tells what else was asked; for Act::Tap, focused() is the block to tap.
    Act follow(platform::Scene& scene, platform::ObjectId camera, const platform::Input& input, const board::currentLevel& level);
    // The focused block; none before the first arrow and once it has left the board.
    platform::ObjectId focused() const { return focused_; }

private:
    // Lays the ring on `block`, taking it off the block it was on.
    void focus(platform::Scene& scene, platform::ObjectId block, float boardScale);

    platform::TemplateRef ring_;
    platform::ObjectId focused_;
    std::optional<glm::vec2> lastAt_;  // where the focus was drawn, to go on from once it has left
};

}  // namespace play
