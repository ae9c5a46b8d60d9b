/*
 * Finds the object a press lands on. No ray is cast without a press or a camera object, and the
 * hit is looked up in the scene by its id, so callers must expect nullptr.
 */
#include "levelchoice/pointer_press.h"

#include "platform/app.h"
#include "platform/physics/raycast.h"
#include "platform/scene/camera_math.h"

namespace levelchoice {

platform::GameObject* pressedObject(const platform::Scene& scene, platform::ObjectId camera) {
    platform::App& app = scene.app();
    const platform::GameObject* eye = scene.get(camera);
    if (!app.input().pointerPressed() || !eye) return nullptr;
    const platform::RayHit hit =
        platform::raycast(scene, platform::screenPointToRay(*eye, app.input().pointerPosition(), app.screenSize()));
    return hit.hit ? scene.get(hit.object) : nullptr;
}

}  // namespace levelchoice
