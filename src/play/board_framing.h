#pragma once
// Where the game scene's camera stands so that the pile fills the screen between the counters
// and the button bar. The camera keeps its turn and its lens and only moves: nearer for a small
// pile, back for a large one, sideways to centre it. A pure function of the pile's bounds and the
// viewport, computed once per game; anything that changes the view later (a pinch zoom) goes on
// top of what it gives.
#include <span>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {
struct Camera;
}

namespace play {

// What the board may use of the screen: the camera's turn and lens, the screen's size, and the
// band free for the board, in pixels from the bottom edge, with the side margin in pixels.
struct BoardViewport {
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    const platform::Camera* lens = nullptr;
    glm::vec2 screen{0.0f};
    float bandBottom = 0.0f;
    float bandTop = 0.0f;
    float sideMargin = 0.0f;
};

// The camera position from which every point of the pile's outline (the corners of its blocks)
// shows inside the band, as near to the pile as that allows, the pile centred in the band. The
// corners and not a box around them: a pyramid's narrow top, nearer the eye, would show wider as
// the top of a box.
glm::vec3 framedCameraPosition(std::span<const glm::vec3> pile, const BoardViewport& view);

}  // namespace play
