/*
 * Reaches the scene, the app and timed sequences through the owning object, so these calls need
 * object_, which GameObject::attach() sets after construction.
 */
#include "platform/scene/component.h"

#include "platform/scene/scene.h"

namespace platform {

Scene& Component::scene() const { return object_->scene(); }

App& Component::app() const { return object_->scene().app(); }

Sequence& Component::after(float seconds, std::function<void()> step) {
    return sequence().wait(seconds).then(std::move(step));
}

Sequence& Component::sequence() { return scene().startSequence(object_->id()); }

}  // namespace platform
