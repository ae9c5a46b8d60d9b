/*
 * Keeps an object's place in the scene tree and derives its world transform from it. Parent and
 * children are held as ids and looked up through the scene on use. Only local values are stored:
 * the world getters climb the parents on each call, and the world setters convert back through the
 * parent's inverse.
 */
#include "platform/scene/object.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/scene.h"

namespace platform {

GameObject::GameObject(Scene& scene, ObjectId id, std::string name) : name(std::move(name)), scene_(&scene), id_(id) {}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent()) {
        if (!o->active_) return false;
    }
    return true;
}

GameObject* GameObject::parent() const { return scene_->get(parent_); }

bool GameObject::isUnder(ObjectId root) const {
    // An empty id names no object, so nothing lies under it. The walk below starts at this object,
    // which therefore counts as under itself.
    if (!root) return false;
    for (const GameObject* o = this; o; o = o->parent()) {
        if (o->id() == root) return true;
    }
    return false;
}

void GameObject::setParent(GameObject* newParent, bool keepWorld) {
    // The world values must be read before detach(), while the old parent still shapes them.
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();
    scene_->detach(*this);
    if (newParent) {
        parent_ = newParent->id_;
        newParent->children_.push_back(id_);
    } else {
        parent_ = {};
        scene_->roots_.push_back(id_);
    }
    if (!keepWorld) return;
    setPosition(worldPosition);
    setRotation(worldRotation);
    const glm::vec3 parentScale = newParent ? newParent->lossyScale() : glm::vec3(1.0f);
    // Divided per axis, so each parent axis must be non-zero: world 6 under a parent scale of 2
    // gives local 3.
    local.scale = worldScale / parentScale;
}

GameObject* GameObject::findChild(std::string_view childName) const {
    for (ObjectId child : children_) {
        GameObject* o = scene_->get(child);
        if (o && o->name == childName) return o;
    }
    return nullptr;
}

glm::mat4 GameObject::worldMatrix() const {
    const glm::mat4 own = local.matrix();
    const GameObject* p = parent();
    return p ? p->worldMatrix() * own : own;
}

glm::vec3 GameObject::position() const {
    const GameObject* p = parent();
    return p ? glm::vec3(p->worldMatrix() * glm::vec4(local.position, 1.0f)) : local.position;
}

void GameObject::setPosition(const glm::vec3& world) {
    const GameObject* p = parent();
    local.position = p ? glm::vec3(glm::inverse(p->worldMatrix()) * glm::vec4(world, 1.0f)) : world;
}

glm::quat GameObject::rotation() const {
    const GameObject* p = parent();
    return p ? p->rotation() * local.rotation : local.rotation;
}

void GameObject::setRotation(const glm::quat& world) {
    const GameObject* p = parent();
    // The order matters: world is parent * local, so the parent's inverse goes on the left.
    // Normalising removes rounding drift.
    local.rotation = p ? glm::normalize(glm::inverse(p->rotation()) * world) : world;
}

glm::vec3 GameObject::lossyScale() const {
    const GameObject* p = parent();
    // Multiplies axis by axis and ignores rotation: 2 over 3 on x gives 6, however the child is
    // turned.
    return p ? p->lossyScale() * local.scale : local.scale;
}

Component& GameObject::attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    // Taken before the move, which leaves `component` null.
    Component& ref = *component;
    components_.push_back(std::move(component));
    scene_->queueStart(*this, ref);
    return ref;
}

// Only a mark: the component stays in components_ here, so one that removes itself is not
// destroyed during its own call.
void GameObject::removeComponent(Component& component) { component.removed_ = true; }

}  // namespace platform
