#include "play/interface_layout.h"

#include <algorithm>
#include <array>

#include "platform/scene/camera_math.h"
#include "platform/scene/scene.h"

namespace play {

namespace {

// A counter: its dark back, with its caption and its number laid over it.
struct Counter {
    const char* back;
    const char* caption;
    const char* number;
};
constexpr std::array<Counter, 4> counters{{{"freePairTextBack", "freePairTextCaption", "freePairText"},
                                           {"blockCountTextBack", "blockCountTextCaption", "blockCountText"},
                                           {"shuffleCountTextBack", "shuffleCountTextCaption", "shuffleCountText"},
                                           {"timeBack", "timeCaption", "time"}}};
constexpr std::array<const char*, 4> buttonNames{"menu_button", "shuffle_button", "undo_button", "help_button"};
constexpr const char* sideShown = "sideShown";  // under the counters, in a game whose pile turns
constexpr std::array<const char*, 2> notes{"Gestures", "turnPrompt"};  // over the foot of the band
constexpr std::array<const char*, 3> spread{"Gestures", "turnPrompt", "transparentLock"};  // scaled with the rest
constexpr float edgeGap = 0.25f;    // scene units between a column and the screen's edge, before scaling
constexpr float columnGap = 0.2f;   // between two items of a column
constexpr float columnFill = 0.94f; // of the screen's height, the most a column takes
constexpr float bannerGap = 0.15f;  // between the banner and the screen's foot

// Where the ray through a screen point meets the level plane at height `y`.
glm::vec3 onPlane(const platform::GameObject& camera, glm::vec2 point, glm::vec2 screen, float y) {
    const platform::Ray ray = platform::screenPointToRay(camera, point, screen);
    const float t = ray.direction.y != 0.0f ? (y - ray.origin.y) / ray.direction.y : 0.0f;
    return ray.origin + t * ray.direction;
}

// The item's width and height on screen in scene units, the interface lying flat: a quad's scale,
// or for a group of quads the largest of its parts'.
glm::vec2 itemSize(const platform::Scene& scene, const platform::GameObject& o) {
    if (o.mesh) return glm::vec2(o.local.scale);
    glm::vec2 size(0.0f);
    for (platform::ObjectId id : o.children()) {
        if (const platform::GameObject* part = scene.get(id); part && part->mesh) size = glm::max(size, glm::vec2(part->local.scale));
    }
    return size;
}

}  // namespace

bool wideScreen(glm::vec2 screen) { return screen.x > screen.y; }

void InterfaceLayout::arrange(platform::Scene& scene, platform::ObjectId cameraId, glm::vec2 screen) {
    if (laidOut_.empty()) {
        auto keep = [&](const char* name) {
            if (const platform::GameObject* o = scene.find(name)) laidOut_.push_back({o->id(), o->local});
        };
        for (const Counter& c : counters) {
            for (const char* name : {c.back, c.caption, c.number}) keep(name);
        }
        for (const char* name : buttonNames) keep(name);
        keep(sideShown);
        for (const char* name : spread) keep(name);
    }
    for (const Kept& k : laidOut_) {
        if (platform::GameObject* o = scene.get(k.id)) o->local = k.local;
    }
    dialogScale_ = 1.0f;
    const platform::GameObject* camera = scene.get(cameraId);
    if (!wideScreen(screen) || !camera || !camera->camera || camera->camera->designAspect <= 0.0f) return;

    // Upright, the lens keeps the design's width; wide, its height, which is the design's width
    // over its aspect: drawn this much larger, an item keeps its size on the short side.
    const float wideGrow = 1.0f / camera->camera->designAspect;
    dialogScale_ = wideGrow;
    for (const char* name : spread) {
        if (platform::GameObject* o = scene.find(name)) o->local.scale *= wideGrow;
    }

    // Lays out a column of items (each the first of its group) about the screen's middle height,
    // `edge` the screen x of its outer side and `inward` the way into the screen (+1 or -1).
    auto column = [&](const std::vector<std::vector<platform::GameObject*>>& groups, float edge, float inward) {
        if (groups.empty() || !groups[0][0]) return;
        // The items stand one above the other on one middle line, as wide as the widest.
        float total = -columnGap;
        float widest = 0.0f;
        for (const auto& g : groups) {
            total += itemSize(scene, *g[0]).y + columnGap;
            widest = std::max(widest, itemSize(scene, *g[0]).x);
        }
        const float level = groups[0][0]->local.position.y;
        const glm::vec3 middle = onPlane(*camera, {edge, 0.5f * screen.y}, screen, level);
        // A screen wider than the design shows as much height of the scene; a column taller than
        // that is drawn smaller.
        const float tall = onPlane(*camera, {edge, screen.y}, screen, level).z - onPlane(*camera, {edge, 0.0f}, screen, level).z;
        const float grow = std::min(wideGrow, columnFill * tall / total);
        float top = middle.z + 0.5f * grow * total;
        for (const auto& g : groups) {
            platform::GameObject& lead = *g[0];
            const glm::vec3 was = lead.local.position;
            const float height = itemSize(scene, lead).y;
            // The screen's edge at the item's own height: the camera looks a little forward, so
            // the edge runs wider across the scene further up the screen.
            const float z = top - 0.5f * grow * height;
            const float y = platform::worldToScreenPoint(*camera, {middle.x, was.y, z}, screen).y;
            const glm::vec3 edgeThere = onPlane(*camera, {edge, y}, screen, was.y);
            const glm::vec3 at(edgeThere.x + inward * grow * (edgeGap + 0.5f * widest), was.y, z);
            for (platform::GameObject* o : g) {
                o->local.position = at + grow * (o->local.position - was);
                o->local.scale *= grow;
            }
            top -= grow * (height + columnGap);
        }
    };
    std::vector<std::vector<platform::GameObject*>> left, right;
    for (const Counter& c : counters) {
        std::vector<platform::GameObject*> group;
        for (const char* name : {c.back, c.caption, c.number}) {
            if (platform::GameObject* o = scene.find(name)) group.push_back(o);
        }
        if (group.size() == 3) left.push_back(group);
    }
    if (platform::GameObject* side = scene.find(sideShown)) left.push_back({side});
    for (const char* name : buttonNames) {
        if (platform::GameObject* o = scene.find(name)) right.push_back({o});
    }
    column(left, 0.0f, 1.0f);
    column(right, screen.x, -1.0f);

    // The swipe banner and the turn-over note at the foot of the band, across its middle, over
    // the pile: a wide screen has no height to spare for them, and they go soon.
    for (const char* name : notes) {
        platform::GameObject* note = scene.find(name);
        if (!note) continue;
        const glm::vec3 foot = onPlane(*camera, {0.5f * screen.x, 0.0f}, screen, note->local.position.y);
        note->local.position.z = foot.z + wideGrow * (bannerGap + 0.5f * itemSize(scene, *note).y);
    }
}

}  // namespace play
