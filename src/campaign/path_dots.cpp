/*
 * Draws the path once, when the map starts, by placing copies of one prefab between neighbouring
 * level buttons. Each gap gets a dot per fraction in "along", so 5 buttons and 3 fractions make 12
 * dots.
 */
#include "campaign/path_dots.h"

#include "campaign/map_screen.h"
#include "platform/app.h"
#include "platform/scene/prefab.h"
#include "platform/scene/scene.h"

namespace campaign {

void PathDots::fields(platform::FieldVisitor& v) {
    v.field("dot", dot);
    v.field("along", along);
    v.field("depth", depth);
}

void PathDots::start() {
    const MapLevelManager* manager = scene().findComponent<MapLevelManager>();
    if (!dot || !manager) {
        app().log().write("map: the path needs a dot and a MapLevelManager to follow; no dots are drawn");
        return;
    }
    // The buttons' centres in this object's space, where the dots are placed.
    platform::GameObject& container = gameObject();
    const glm::mat4 toLocal = glm::inverse(container.worldMatrix());
    std::vector<glm::vec3> stops;
    // A listed object that is missing is passed over, and the path then runs straight between its
    // neighbours.
    for (platform::ObjectId id : manager->MapLevels) {
        const platform::GameObject* button = scene().get(id);
        if (button) stops.push_back(toLocal * glm::vec4(button->position(), 1.0f));
    }
    // The prefab must hold at least one object; the first one's rotation is given to every dot.
    const glm::quat turn = dot->objects.front().transform.rotation;
    for (std::size_t j = 1; j < stops.size(); ++j) {
        for (float t : along) {
            platform::GameObject& made = scene().instantiate(*dot, {}, turn);
            made.setParent(&container, false);
            // A fraction of 0.25 between x = 0 and x = 4 puts the dot at x = 1; depth then shifts
            // it along local z.
            made.local.position = glm::mix(stops[j - 1], stops[j], t) + glm::vec3(0.0f, 0.0f, depth);
        }
    }
}

}  // namespace campaign
