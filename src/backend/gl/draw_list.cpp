#include "backend/gl/draw_list.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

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

}  // namespace

DrawList collectDrawList(const platform::Scene& scene) {
    DrawList list;
    list.camera = scene.firstCamera();
    const glm::vec3 eye = list.camera ? list.camera->position() : glm::vec3(0.0f);
    const platform::ViewZoom* zoom = list.camera && list.camera->camera->zoom.active() ? &list.camera->camera->zoom : nullptr;
    scene.visit([&](platform::GameObject& o) {
        if (o.light) {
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
            DrawItem item{DrawItem::Kind::Mesh, &o, glm::scale(world, m.size), m.order, distance, zoomed};
            if (m.mesh == "sky") {
                list.skies.push_back(item);
            } else if (m.transparent) {
                list.transparent.push_back(item);
            } else if (m.mesh == "block") {
                (zoomed ? list.zoomedBlocks : list.blocks)[m.texture].push_back({item.world, m.tint, static_cast<float>(m.tile)});
            } else {
                list.opaque.push_back(item);
            }
        }
        if (o.text && !o.text->text.empty()) {
            list.transparent.push_back({DrawItem::Kind::Text, &o, world, inheritedOrder(o), distance, zoomed});
        }
        return true;
    });
    // Within one order, labels come after the meshes they stand on: a label off the centre of a
    // tilted panel lies farther from the eye than the panel's centre, and must not go beneath it.
    std::stable_sort(list.transparent.begin(), list.transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.kind != b.kind) return a.kind == DrawItem::Kind::Mesh;
        return a.distance > b.distance;
    });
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
