#pragma once
// A behaviour attached to a scene object. The scene calls start() once, on the first frame on
// which the object is active after the component was added, and update() on every later frame
// while the object is active. Components added during a frame start on the next one.
#include <functional>
#include <string>

#include "platform/scene/fields.h"
#include "platform/scene/object_id.h"

namespace platform {

class App;
class GameObject;
class Scene;
class Sequence;

class Component {
public:
    virtual ~Component() = default;
    // Called once before the first update().
    virtual void start() {}
    // Called once per frame.
    virtual void update() {}
    // Lists the fields a scene file may set.
    virtual void fields(FieldVisitor&) {}
    // Called when the game stops or starts being seen: a hidden page, an iconified window, a
    // window closing (hidden for good). What must survive is written when `visible` is false.
    virtual void visibilityChanged(bool /*visible*/) {}

    // The object this component is attached to.
    GameObject& gameObject() const { return *object_; }
    // The scene of that object.
    Scene& scene() const;
    // The platform services.
    App& app() const;

protected:
    // Runs `step` after `seconds`, as a timed sequence bound to this component's object.
    Sequence& after(float seconds, std::function<void()> step);
    // A timed sequence bound to this component's object, to be filled with wait() and then().
    Sequence& sequence();

private:
    friend class GameObject;
    friend class Scene;
    GameObject* object_ = nullptr;
    bool started_ = false;
    bool removed_ = false;
};

}  // namespace platform
