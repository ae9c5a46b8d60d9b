/*
 * Turns a lookup by name into an id, so that a missing object costs a log line instead of a null
 * pointer.
 */
#include "levelchoice/screen_object.h"

#include <string>

#include "platform/app.h"

namespace levelchoice {

platform::ObjectId screenObject(const platform::Scene& scene, const char* name) {
    const platform::GameObject* o = scene.find(name);
    if (!o) scene.app().log().write(std::string("newGame: the scene has no \"") + name + "\"");
    return o ? o->id() : platform::ObjectId{};
}

}  // namespace levelchoice
