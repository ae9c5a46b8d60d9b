#pragma once
// The new-game screen's buttons answer the primary pointer going down: the object pressed is the
// one whose collider the ray from the screen's camera through the pointer meets first.
#include "platform/scene/object_id.h"

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace levelchoice {

// The object under this frame's pointer press, seen through `camera`; nullptr when the pointer did
// not go down, the camera is gone or the ray meets no collider.
platform::GameObject* pressedObject(const platform::Scene& scene, platform::ObjectId camera);

}  // namespace levelchoice
