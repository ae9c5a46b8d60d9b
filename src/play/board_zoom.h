#pragma once
// Pinch-zoom and two-finger pan of the board, and the mouse wheel's zoom about the pointer. The
// zoom is the camera's platform::ViewZoom over "LevelContainer", laid over whatever framing the
// camera has: from the whole pile (1x) to maxScale, its view kept on the pile's bounds. levelBuild
// follows it every frame before it reads the gesture word and resets it when the pile turns; a new
// game starts at 1x.
//
// Two fingers already give "notDetect" to the gesture reader. The fingers of a pinch lifted one by
// one would still end as a lone touch, a tap or a swipe measured from wherever the first finger
// came down, so fingersPinched() tells levelBuild to drop the words until every finger is up.
#include <optional>

#include <glm/glm.hpp>

#include "platform/scene/object_id.h"

namespace platform {
class Input;
class Scene;
}  // namespace platform

namespace play {

// A rectangle of the screen in normalised device coordinates (-1 to 1 across).
struct ScreenRect {
    glm::vec2 low{-1.0f};
    glm::vec2 high{1.0f};
};

class BoardZoom {
public:
    static constexpr float maxScale = 2.5f;
    static constexpr float wheelStep = 1.2f;  // the scale's factor for one notch of the wheel

    // Zooms what `camera` shows of `board`'s subtree, starting from the whole pile.
    void attach(platform::Scene& scene, platform::ObjectId camera, platform::ObjectId board);
    // Follows this frame's fingers and wheel. While `zoomable` is false (a dialog is up, the pile
    // turns) the zoom stays as it is, but the fingers are still counted for fingersPinched().
    void follow(platform::Scene& scene, const platform::Input& input, bool zoomable);
    // Back to the whole pile.
    void reset(platform::Scene& scene);

    // The scale and centre now shown; 1x when there is no camera.
    float scale(const platform::Scene& scene) const;
    glm::vec2 center(const platform::Scene& scene) const;
    // True from the frame a second finger comes down to the frame the last finger lifts.
    bool fingersPinched() const { return fingersPinched_; }

    // The unzoomed screen rectangle of the colliders under `board`, clipped to the screen; the
    // whole screen when it has none.
    static ScreenRect pileBounds(const platform::Scene& scene, platform::ObjectId camera, platform::ObjectId board);
    // The centre nearest `center` at which the view at `scale` stays on `pile`: along an axis on
    // which the pile is larger than the view, the view stays inside the pile; along one on which
    // it is smaller, the whole pile stays in view and the view inside the unzoomed screen, so 1x
    // shows the screen as it is.
    static glm::vec2 clampCenter(glm::vec2 center, float scale, ScreenRect pile);

private:
    struct Pinch {
        int fingers[2];
        float distance;      // pixels between them when they came down
        float scale;         // the zoom's scale then
        glm::vec2 anchor;    // the unzoomed point under their midpoint then, which stays under it
    };
    // Sets the zoom to `scale` (kept within the limits) with `anchor` of the unzoomed picture
    // shown at the screen point `at` (both in normalised device coordinates), kept on the pile.
    void zoomTo(platform::Scene& scene, float scale, glm::vec2 anchor, glm::vec2 at);

    platform::ObjectId camera_;
    platform::ObjectId board_;
    std::optional<Pinch> pinch_;
    ScreenRect pile_;
    bool fingersPinched_ = false;
    bool allLifted_ = true;  // no finger was down at the end of the last frame
};

}  // namespace play
