/*
 * Switches the parts of the side indicator. attach() comes first: it looks the parts up by name
 * and keeps their ids, through which show() then reaches them, passing over a part that is gone.
 */
#include "play/side_shown.h"

#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace play {

void SideShown::attach(platform::Scene& scene, bool turns) {
    platform::GameObject* indicator = scene.find(root);
    if (!indicator) return;
    indicator->setActive(turns);
    const auto part = [&](const char* name) {
        platform::GameObject* o = indicator->findChild(name);
        return o ? o->id() : platform::ObjectId{};
    };
    icon_ = part("sideIcon");
    front_ = part("sideFront");
    back_ = part("sideBack");
    selected_ = part("sideSelected");
    // Read while the icon still stands as the scene has it; attaching again after show() turned it
    // over would take upside down for upright.
    if (const platform::GameObject* icon = scene.get(icon_)) upright_ = icon->local.rotation;
}

void SideShown::show(platform::Scene& scene, board::Side facing, bool selectedOnOtherSide) const {
    const bool back = facing == board::Side::Back;
    // Set from upright_, not from the current rotation, so repeated calls do not add up half
    // turns.
    if (platform::GameObject* icon = scene.get(icon_)) {
        // Turned half round in its own plane, as the pile is turned over.
        icon->local.rotation = back ? upright_ * glm::angleAxis(glm::pi<float>(), glm::vec3(0.0f, 0.0f, 1.0f)) : upright_;
    }
    if (platform::GameObject* o = scene.get(front_)) o->setActive(!back);
    if (platform::GameObject* o = scene.get(back_)) o->setActive(back);
    if (platform::GameObject* o = scene.get(selected_)) o->setActive(selectedOnOtherSide);
}

}  // namespace play
