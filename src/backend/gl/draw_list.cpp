#include "backend/gl/draw_list.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "backend/gl/mesh_shapes.h"
#include "platform/scene/camera_math.h"
#include "platform/scene/scene.h"

namespace gl {

namespace {

// The order of the object's mesh, else of its nearest ancestor's, else 0.
int inheritedOrder(const platform::GameObject& object) {
    for (const platform::GameObject* o = &object; o; o = o->parent()) {
        if (o->mesh) return o->mesh->order;
    }
    return 0;
}

// Where an opaque block went in the list, to give it its layer once every block is known.
struct PlacedBlock {
    std::vector<BlockInstance>* batch;
    std::size_t index;
    const platform::GameObject* pile;
    float height;  // in the pile's space
};

// Which side of a pile the eye is on, worked out once a frame for each pile.
bool seenFromAbove(const platform::GameObject* pile, const glm::vec3& eye) {
    if (!pile) return true;
    const glm::mat4 world = pile->worldMatrix();
    return glm::dot(glm::vec3(world[1]), eye - glm::vec3(world[3])) >= 0.0f;
}

void countLayers(const std::vector<PlacedBlock>& placed, const glm::vec3& eye) {
    // Each pile's lowest and highest heights, and the side of it the eye is on.
    struct Extent {
        float lowest;
        float highest;
        bool fromAbove;
    };
    std::map<const platform::GameObject*, Extent> piles;
    for (const PlacedBlock& b : placed) {
        auto [it, added] = piles.try_emplace(b.pile, Extent{b.height, b.height, true});
        if (added) it->second.fromAbove = seenFromAbove(b.pile, eye);
        it->second.lowest = std::min(it->second.lowest, b.height);
        it->second.highest = std::max(it->second.highest, b.height);
    }
    for (const PlacedBlock& b : placed) {
        const Extent& e = piles.at(b.pile);
        const float below = e.fromAbove ? e.highest - b.height : b.height - e.lowest;
        // Layers lie a block's thickness and a hair of space apart.
        (*b.batch)[b.index].layer = std::round(below / blockSize.y);
    }
}

}  // namespace

DrawList collectDrawList(const platform::Scene& scene) {
    DrawList list;
    list.camera = scene.firstCamera();
    const glm::vec3 eye = list.camera ? list.camera->position() : glm::vec3(0.0f);
    const platform::ViewZoom* zoom = list.camera && list.camera->camera->zoom.active() ? &list.camera->camera->zoom : nullptr;
    const platform::ObjectId overlay = list.camera ? list.camera->camera->overlay : platform::ObjectId{};
    bool overlayLitOrOpaque = false;  // the overlay holds something the rest's picture depends on
    std::vector<PlacedBlock> placed;
    scene.visit([&](platform::GameObject& o) {
        const bool overlaid = o.isUnder(overlay);
        if (o.light) {
            overlayLitOrOpaque = overlayLitOrOpaque || overlaid;
            const platform::Light& l = *o.light;
            list.lights.push_back({l.type == "point", o.position(), o.rotation() * glm::vec3(0.0f, 0.0f, 1.0f),
                                   glm::vec3(l.color) * l.intensity, l.range});
        }
        if (!o.mesh && !o.text) return true;
        const glm::mat4 world = o.worldMatrix();
        const float distance = glm::length(glm::vec3(world[3]) - eye);
        const bool zoomed = zoom && zoom->covers(o);
        if (o.mesh) {
            const platform::MeshRenderer& m = *o.mesh;
            DrawItem item{DrawItem::Kind::Mesh, &o, glm::scale(world, m.size), m.order, distance, zoomed, overlaid};
            overlayLitOrOpaque = overlayLitOrOpaque || (overlaid && !m.transparent);
            if (m.mesh == "sky") {
                list.skies.push_back(item);
            } else if (m.transparent) {
                list.transparent.push_back(item);
            } else if (m.mesh == "block") {
                std::vector<BlockInstance>& batch = (zoomed ? list.zoomedBlocks : list.blocks)[m.texture];
                batch.push_back({item.world, m.tint, static_cast<float>(m.tile)});
                placed.push_back({&batch, batch.size() - 1, o.parent(), o.local.position.y});
            } else {
                list.opaque.push_back(item);
            }
        }
        if (o.text && !o.text->text.empty()) {
            list.transparent.push_back({DrawItem::Kind::Text, &o, world, inheritedOrder(o), distance, zoomed, overlaid});
        }
        return true;
    });
    countLayers(placed, eye);
    // Nearest layer first: the blocks beneath then fail the depth test before they are shaded,
    // which matters most where a software renderer spends its time, per pixel.
    for (auto* batches : {&list.blocks, &list.zoomedBlocks}) {
        for (auto& [texture, batch] : *batches) {
            std::stable_sort(batch.begin(), batch.end(), [](const BlockInstance& a, const BlockInstance& b) { return a.layer < b.layer; });
        }
    }
    // The camera's overlay (the interface) blends over everything else whatever the orders, as it
    // is drawn over a kept picture of the rest. Within one order, labels come after the meshes they
    // stand on: a label off the centre of a tilted panel lies farther from the eye than the panel's
    // centre, and must not go beneath it.
    std::stable_sort(list.transparent.begin(), list.transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.overlay != b.overlay) return b.overlay;
        if (a.order != b.order) return a.order < b.order;
        if (a.kind != b.kind) return a.kind == DrawItem::Kind::Mesh;
        return a.distance > b.distance;
    });
    list.overlayOnTop = overlay && !overlayLitOrOpaque;
    return list;
}

LabelOnScreen labelOnScreen(const DrawItem& text, const platform::GameObject& camera, glm::vec2 screen) {
    // The renderer scales the label's quads by its size in the object's own plane, so one line is
    // the object's up axis times that size, wherever the object stands and however it is turned.
    const glm::vec3 origin(text.world[3]);
    const glm::vec3 halfLine = glm::vec3(text.world[1]) * (0.5f * text.object->text->size);
    const glm::vec3 top = platform::worldToScreenPoint(camera, origin + halfLine, screen);
    const glm::vec3 bottom = platform::worldToScreenPoint(camera, origin - halfLine, screen);
    return {platform::worldToScreenPoint(camera, origin, screen), glm::length(glm::vec2(top) - glm::vec2(bottom))};
}

}  // namespace gl
