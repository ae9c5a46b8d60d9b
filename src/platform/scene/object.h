#pragma once
// A scene object: a named, tagged node of the scene tree with a local transform, the built-in
// parts the platform knows (mesh, text, light, camera, sound, collider, clips) and the game's
// behaviour components. The scene owns it; code that keeps it across frames keeps its ObjectId.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/anim/clip_player.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/component.h"
#include "platform/scene/object_id.h"
#include "platform/scene/transform.h"
#include "platform/scene/visuals.h"

namespace platform {

class Scene;

class GameObject {
public:
    GameObject(Scene& scene, ObjectId id, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    ObjectId id() const { return id_; }
    Scene& scene() const { return *scene_; }

    std::string name;
    std::string tag;

    // The object's own active flag.
    bool activeSelf() const { return active_; }
    // True when the object and all its ancestors are active.
    bool activeInHierarchy() const;
    // Shows or hides the object and its children.
    void setActive(bool active) { active_ = active; }

    // --- hierarchy ---
    GameObject* parent() const;
    // True when this object is `root` or lies under it (never for no root).
    bool isUnder(ObjectId root) const;
    const std::vector<ObjectId>& children() const { return children_; }
    // Moves the object under `parent` (nullptr: to the scene root). With keepWorld the object stays
    // where it is in the world; otherwise its local transform is kept.
    void setParent(GameObject* parent, bool keepWorld = true);
    // The direct child of that name, active or not; nullptr when there is none.
    GameObject* findChild(std::string_view childName) const;

    // --- transform: local ---
    Transform local;
    glm::vec3 localEulerAngles() const { return eulerFromQuat(local.rotation); }
    void setLocalEulerAngles(const glm::vec3& degrees) { local.rotation = quatFromEuler(degrees); }

    // --- transform: world ---
    glm::mat4 worldMatrix() const;
    glm::vec3 position() const;
    void setPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void setRotation(const glm::quat& world);
    glm::vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    void setEulerAngles(const glm::vec3& degrees) { setRotation(quatFromEuler(degrees)); }
    // The world scale, ignoring any shear from rotated, unevenly scaled parents.
    glm::vec3 lossyScale() const;
    // Turns the object by `degrees` (Euler) about its own axes.
    void rotateLocal(const glm::vec3& degrees) { local.rotation = local.rotation * quatFromEuler(degrees); }

    // --- built-in parts ---
    std::optional<MeshRenderer> mesh;
    std::optional<TextLabel> text;
    std::optional<Light> light;
    std::optional<Camera> camera;
    std::optional<SoundSource> sound;
    std::optional<BoxCollider> collider;
    std::optional<ClipPlayer> clips;

    // --- behaviour components ---
    // Attaches a new component; it starts on the next frame.
    template <typename T, typename... Args>
    T& addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attach(std::move(component));
        return ref;
    }
    // Attaches a component made elsewhere (by the scene loader's registry).
    Component& attach(std::unique_ptr<Component> component);
    // The first live component of type T, or nullptr.
    template <typename T>
    T* getComponent() const {
        for (const auto& c : components_) {
            if (c->removed_) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    // How many live components of type T the object has.
    template <typename T>
    int countComponents() const {
        int n = 0;
        for (const auto& c : components_) n += (!c->removed_ && dynamic_cast<T*>(c.get())) ? 1 : 0;
        return n;
    }
    // Detaches a component at the end of the frame; it gets no further update().
    void removeComponent(Component& component);

private:
    friend class Scene;

    Scene* scene_;
    ObjectId id_;
    ObjectId parent_;
    std::vector<ObjectId> children_;
    bool active_ = true;
    bool destroyed_ = false;  // queued for removal at the end of the frame
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace platform
