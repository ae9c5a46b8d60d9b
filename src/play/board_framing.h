#pragma once
// The game scene's camera framing. The scene is laid out for one camera place; the pile, whatever
// its size, is framed by moving the camera so that it fills the screen between the counters and
// the buttons (above and below upright, to the left and right on a wide screen): once per game,
// and again whenever the screen changes shape. The camera keeps its turn and its lens and only moves: nearer for a
// small pile, back for a large one, sideways to centre it (framedCameraPosition, a pure function
// of the pile's bounds and the viewport). Anything that changes the view later (a pinch zoom)
// goes on top of what it gives.
//
// So that the counters, the buttons, the blockers and the dialogs keep their size and place on
// screen, they hang under the scene's interface root "interfaceFrame", which BoardFraming maps
// from the scene as laid out into the moved camera's view: a uniform scale about the eye, which
// changes nothing on screen, chosen so that they stay as much nearer the eye than the pile as
// before, then the camera's move. Nothing outside that root moves with the camera.
#include <array>
#include <span>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/object_id.h"
#include "play/interface_layout.h"

namespace platform {
struct Camera;
class GameObject;
class Scene;
}  // namespace platform

namespace play {

// What the board may use of the screen: the camera's turn and lens, the screen's size, and the
// band free for the board, its lower left and upper right corners in pixels from the lower left.
struct BoardViewport {
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    const platform::Camera* lens = nullptr;
    glm::vec2 screen{0.0f};
    glm::vec2 bandLow{0.0f};
    glm::vec2 bandHigh{0.0f};
};

// The camera position from which every point of the pile's outline (the corners of its blocks)
// shows inside the band, as near to the pile as that allows, the pile centred in the band. The
// corners and not a box around them: a pyramid's narrow top, nearer the eye, would show wider as
// the top of a box.
glm::vec3 framedCameraPosition(std::span<const glm::vec3> pile, const BoardViewport& view);

class BoardFraming {
public:
    // The scene object holding everything drawn over the board.
    static constexpr const char* interfaceRoot = "interfaceFrame";
    // The backs of the counters and of the side shown beneath them (while it shows), whose lowest
    // edge is the top of the board's band.
    static constexpr std::array<const char*, 5> counterBacks{"freePairTextBack", "blockCountTextBack",
                                                             "shuffleCountTextBack", "timeBack", "sideShownBack"};

    // Lays the interface out for a screen of `screen` pixels, moves `camera` so that the pile of
    // blocks under `board` fills the band between the counters and the pictures of the children
    // of `buttons` (and `banner` while it shows), and frames the interface root to match. A pile
    // that `turns` (double-sided) is framed so that either side fits. Once per game, after the deal.
    void frame(platform::Scene& scene, platform::ObjectId camera, platform::ObjectId board, glm::vec2 screen,
               platform::ObjectId buttons, platform::ObjectId banner, bool turns);
    // Lays out and frames the same pile again when the screen is no longer the shape it was
    // framed for (a resized window, a turned phone); true when it did.
    bool refit(platform::Scene& scene, glm::vec2 screen);
    // Hangs a dialog placed in the scene as laid out in the interface root, so that the framed
    // camera sees it as laid out, grown on a wide screen as the interface is.
    void holdDialog(platform::Scene& scene, platform::GameObject& dialog) const;

private:
    // Lays out and frames the kept pile from the laid-out camera place.
    void fit(platform::Scene& scene, glm::vec2 screen);

    InterfaceLayout layout_;
    platform::ObjectId interface_;
    platform::ObjectId camera_;
    platform::ObjectId buttons_;
    platform::ObjectId banner_;
    std::vector<glm::vec3> pile_;   // the outline framed, both sides for a pile that turns
    glm::vec3 laidOutEye_{0.0f};    // the camera's place in the scene as laid out
    glm::vec2 framedFor_{0.0f};
};

}  // namespace play
