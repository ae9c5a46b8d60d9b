#pragma once
// What one frame draws, gathered from the scene before any GL call: the camera, the lights, the
// sky, the opaque blocks grouped by atlas for instanced drawing, the other opaque meshes, and the
// transparent meshes and text labels in the order they blend. Inactive objects and everything
// under them are left out; what the camera's zoom covers is marked, to be drawn through it. CPU
// only, so it is tested without a window.
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace gl {

struct LightData {
    bool point = false;
    glm::vec3 position{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // where a directional light shines
    glm::vec3 color{1.0f};                  // colour times intensity
    float range = 10.0f;
};

struct BlockInstance {
    glm::mat4 model{1.0f};
    glm::vec4 tint{1.0f};
    float tile = -1.0f;
    // Layers between this block and the nearest layer of its pile (the blocks under its parent),
    // seen from the camera's side of the pile: 0 for the nearest layer, 1 for the one beneath...
    float layer = 0.0f;
};

struct DrawItem {
    enum class Kind { Mesh, Text };
    Kind kind = Kind::Mesh;
    const platform::GameObject* object = nullptr;
    glm::mat4 world{1.0f};
    int order = 0;          // a label takes the order of its own or nearest ancestor's mesh
    float distance = 0.0f;  // from the camera
    bool zoomed = false;    // under the camera's zoom (platform::ViewZoom)
    bool overlay = false;   // under the camera's overlay (platform::Camera::overlay)
};

struct DrawList {
    const platform::GameObject* camera = nullptr;
    std::vector<LightData> lights;
    std::vector<DrawItem> skies;
    // Opaque blocks by texture path, each batch nearest layer first; those under the camera's zoom
    // apart.
    std::map<std::string, std::vector<BlockInstance>> blocks;
    std::map<std::string, std::vector<BlockInstance>> zoomedBlocks;
    std::vector<DrawItem> opaque;
    // The camera's overlay last; by order, then farthest first, a mesh before the label on the
    // same object.
    std::vector<DrawItem> transparent;
    // True when the camera has an overlay and all it holds is transparent meshes and labels: the
    // frame is then the same picture as the rest drawn first and the overlay over it, so the rest
    // may come from a picture kept earlier.
    bool overlayOnTop = false;
};

// Gathers the active objects of the scene as seen from its first active camera. A block's layer
// is its parent-space height, counted in block thicknesses from the top (or, for a pile turned
// over, the bottom) block under the same parent.
DrawList collectDrawList(const platform::Scene& scene);

// Where a text item of the list is drawn on a screen of that size, in pixels: the height of one
// line of its label and the screen point of its origin (z: the distance along the view). This is
// how large the renderer draws the text, for checking that every label stays readable.
struct LabelOnScreen {
    glm::vec3 origin{0.0f};
    float lineHeight = 0.0f;
};
LabelOnScreen labelOnScreen(const DrawItem& text, const platform::GameObject& camera, glm::vec2 screen);

}  // namespace gl
