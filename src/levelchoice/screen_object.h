#pragma once
// The new-game screen finds its fixed objects by name when it starts; the scene must supply each.
#include "platform/scene/object_id.h"

namespace platform {
class Scene;
}

namespace levelchoice {

// The id of the active object of that name; a missing one is logged and gives an empty id.
platform::ObjectId screenObject(const platform::Scene& scene, const char* name);

}  // namespace levelchoice
