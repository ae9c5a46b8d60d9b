#pragma once
// Menu buttons are pressed with the primary pointer: the object under the press is the one whose
// collider the ray from the scene's camera through the pointer meets first.
#include "platform/scene/object_id.h"

namespace platform {
class App;
class GameObject;
class Scene;
}  // namespace platform

namespace menus {

// The object under the pointer press of this frame, seen through `camera`; nullptr when the
// pointer did not go down, the camera is gone or the ray meets no collider.
platform::GameObject* pressedObject(platform::Scene& scene, platform::ObjectId camera);

}  // namespace menus
