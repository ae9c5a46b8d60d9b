#pragma once
// The scene: owner of every scene object, component and timed sequence of one screen.
//
// One frame (tick) runs in this order:
//   1. the backend has filled the input state (App::frame does that before calling tick);
//   2. start() of every component added since the last frame, on an active object;
//   3. update() of every component of every active object, in tree order (roots in creation
//      order, each object before its children);
//   4. timed sequences whose wait has passed are resumed, then clip players advance by dt;
//   5. objects destroyed during the frame, and those whose delayed destruction is due, are removed
//      with their children, their components and the sequences bound to them;
//   6. the scene's look (scene_look.h) is taken, to tell whether the frame shows anything new.
// Scene changes (7) and drawing (8) belong to App and the backend.
//
// A frame is drawn only when it needs to be: when its look differs from the last picture drawn,
// or something asked for it (requestFrame). A scene at rest (no clip playing, no sequence waiting,
// no request, no change) lets the backend sleep until input or the wake time asked for.
//
// Objects live in slots with generations: an ObjectId of a removed object answers nullptr from
// get() even after its slot is reused. Plain references are fine within one call only.
#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/object.h"
#include "platform/sequence.h"

namespace platform {

class App;
class Prefab;

class Scene {
public:
    Scene(App& app, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    App& app() const { return *app_; }
    const std::string& name() const { return name_; }

    // --- objects ---
    // Makes a new, empty object at the origin, under `parent` (nullptr: at the root).
    GameObject& create(std::string name, GameObject* parent = nullptr);
    // Clones a template at a world position and rotation; returns its root object.
    GameObject& instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation);
    // The live object of that id, or nullptr when it is gone.
    GameObject* get(ObjectId id) const;
    // The first active object of that name in tree order, or nullptr.
    GameObject* find(std::string_view name) const;
    // The first active object with that tag, or nullptr.
    GameObject* findWithTag(std::string_view tag) const;
    // Every object with that tag, active or not, in tree order.
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    // The first component of type T on an active object, in tree order.
    template <typename T>
    T* findComponent() const {
        T* found = nullptr;
        visit([&](GameObject& o) {
            if (!found) found = o.getComponent<T>();
            return !found;
        });
        return found;
    }
    // The first active object with a camera, in tree order; nullptr when there is none.
    GameObject* firstCamera() const;
    // Destroys the object with its children at the end of this frame, or `delay` seconds later.
    void destroy(GameObject& object, float delay = 0.0f);
    // The number of live objects.
    std::size_t objectCount() const { return liveCount_; }

    // --- diagnostics ---
    // Logs `line` after the scene's name, the first time this scene is told it: a fault met every
    // frame (a misspelt object or clip) says so once.
    void logOnce(const std::string& line);

    // --- time ---
    // Seconds since the scene was loaded.
    float time() const { return time_; }
    // The duration of the current frame.
    float deltaTime() const { return deltaTime_; }
    // Frames run since the scene was loaded.
    long frameCount() const { return frame_; }

    // --- timed sequences ---
    // A new, empty sequence bound to `owner`.
    Sequence& startSequence(ObjectId owner);
    // Sequences still running.
    std::size_t sequenceCount() const { return sequences_.size(); }

    // Runs phases 2 to 6 of a frame.
    void tick(float dt);
    // Tells every started component of the active objects that the game is now seen or not.
    void tellVisibility(bool visible);

    // Moves the clock on by time that passed between frames with the scene at rest.
    void rest(float seconds) { time_ += seconds; }

    // --- drawing on change ---
    // Asks for this frame to be drawn and the next one to follow without waiting. A component that
    // animates by its own code raises it on every frame it moves, or waits to move.
    void requestFrame() { frameRequested_ = true; }
    // Asks for a frame once the scene's clock reaches `time`, with nothing else moving (a clock
    // label's next second); it is drawn only if its look changed. Asked anew every frame.
    void wakeAt(float time);
    // The earliest wake asked for by the last frame; infinity when none.
    float nextWake() const { return wake_; }
    // Whether the last frame must be drawn: its look changed since the last picture, or it was asked.
    bool needsFrame() const { return frameRequested_ || look_ != drawnLook_; }
    // Whether the last frame left nothing going on: nothing to draw, no clip playing, no sequence
    // waiting. Until input comes or the wake time is reached, the next frames would change nothing.
    bool atRest() const { return !needsFrame() && !busy_; }
    // The backend drew the last frame: its look is now the picture's and the request is spent.
    void frameDrawn() {
        drawnLook_ = look_;
        frameRequested_ = false;
    }

    // Calls `f` for every active object in tree order while it returns true. Inactive objects and
    // their subtrees are skipped.
    template <typename F>
    void visit(F&& f) const {
        for (ObjectId root : roots_) {
            if (!visitFrom(root, f)) return;
        }
    }

private:
    friend class GameObject;
    struct Slot {
        std::unique_ptr<GameObject> object;
        std::uint32_t generation = 1;
    };
    struct PendingDestroy {
        ObjectId id;
        float due;
    };

    template <typename F>
    bool visitFrom(ObjectId id, F& f) const {
        GameObject* o = get(id);
        if (!o || !o->activeSelf()) return true;
        if (!f(*o)) return false;
        for (std::size_t i = 0; i < o->children_.size(); ++i) {
            if (!visitFrom(o->children_[i], f)) return false;
        }
        return true;
    }
    void collectTree(ObjectId id, std::vector<ObjectId>& out, bool activeOnly) const;
    void queueStart(GameObject& object, Component& component);
    void startPending();
    void updateAll();
    void resumeSequences(float dt);
    void advanceClips(float dt);
    void removeDestroyed();
    void removeNow(ObjectId id);
    void detach(GameObject& object);

    App* app_;
    std::string name_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<ObjectId> roots_;
    std::size_t liveCount_ = 0;

    struct PendingStart {
        ObjectId object;
        Component* component;
    };
    std::vector<PendingStart> pendingStarts_;
    std::vector<PendingDestroy> pendingDestroys_;
    std::vector<std::unique_ptr<Sequence>> sequences_;
    std::vector<ObjectId> frameOrder_;  // reused every frame to avoid allocating

    std::set<std::string> logged_;

    float time_ = 0.0f;
    float deltaTime_ = 0.0f;
    long frame_ = 0;
    bool ticking_ = false;

    std::uint64_t look_ = 0;
    std::uint64_t drawnLook_ = 0;
    bool frameRequested_ = true;  // a new scene's first frame is drawn whole
    bool busy_ = false;           // clips or sequences were running in the last frame
    float wake_ = std::numeric_limits<float>::infinity();
    float wakeAsked_ = std::numeric_limits<float>::infinity();  // during the frame being run
};

}  // namespace platform
