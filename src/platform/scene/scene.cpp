/*
 * Stores a scene's objects in reusable slots, links them into a tree by id, and runs the frame. An
 * id carries its slot's generation, which changes on removal, so stale ids resolve to nothing.
 * Each tick starts waiting components, updates active objects, resumes sequences, advances clips
 * and only then removes what was destroyed. Destroying merely queues, so an object stays reachable
 * for the rest of the frame's work.
 */
#include "platform/scene/scene.h"

#include <algorithm>

#include "platform/app.h"
#include "platform/scene/scene_look.h"

namespace platform {

Scene::Scene(App& app, std::string name) : app_(&app), name_(std::move(name)) {}

Scene::~Scene() = default;

GameObject& Scene::create(std::string name, GameObject* parent) {
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    // Taken after the vector may have grown, which would have moved the slots. The objects
    // themselves sit behind unique_ptr and keep their address.
    Slot& slot = slots_[index];
    const ObjectId id{index, slot.generation};
    slot.object = std::make_unique<GameObject>(*this, id, std::move(name));
    ++liveCount_;
    if (parent) {
        slot.object->parent_ = parent->id();
        parent->children_.push_back(id);
    } else {
        roots_.push_back(id);
    }
    return *slot.object;
}

GameObject* Scene::get(ObjectId id) const {
    if (!id || id.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id.index];
    // If slot 5 held generation 2 and was freed and refilled, the new object is {5, 3} and the old
    // handle {5, 2} finds nothing.
    if (slot.generation != id.generation || !slot.object) return nullptr;
    return slot.object.get();
}

GameObject* Scene::find(std::string_view name) const {
    GameObject* found = nullptr;
    visit([&](GameObject& o) {
        if (o.name == name) found = &o;
        return !found;
    });
    return found;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    visit([&](GameObject& o) {
        if (o.tag == tag) found = &o;
        return !found;
    });
    return found;
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<ObjectId> all;
    // Inactive objects are included. Nothing changes the scene between collecting and looking up,
    // so get() needs no null check below.
    for (ObjectId root : roots_) collectTree(root, all, false);
    std::vector<GameObject*> tagged;
    for (ObjectId id : all) {
        GameObject* o = get(id);
        if (o->tag == tag) tagged.push_back(o);
    }
    return tagged;
}

GameObject* Scene::firstCamera() const {
    GameObject* found = nullptr;
    visit([&](GameObject& o) {
        if (o.camera) found = &o;
        return !found;
    });
    return found;
}

void Scene::logOnce(const std::string& line) {
    // insert reports true only for a line not seen before in this scene.
    if (logged_.insert(line).second) app_->log().write(name_ + ": " + line);
}

// Without a delay the object is marked at once, which keeps its waiting components from starting,
// and goes at the end of the current tick, or of the next one if none is running. With a delay of
// 2 at time 10 it stays unmarked and is due at 12.
void Scene::destroy(GameObject& object, float delay) {
    if (delay <= 0.0f) object.destroyed_ = true;
    pendingDestroys_.push_back({object.id(), time_ + delay});
}

Sequence& Scene::startSequence(ObjectId owner) {
    // A sequence started during a frame begins counting on the next one; one started between
    // frames counts the next frame already.
    sequences_.push_back(std::make_unique<Sequence>(owner, ticking_ ? frame_ : frame_ - 1));
    return *sequences_.back();
}

void Scene::tellVisibility(bool visible) {
    std::vector<ObjectId> order;
    visit([&](GameObject& o) {
        order.push_back(o.id());
        return true;
    });
    // A component may change the scene as it hears it: each object is looked up again.
    for (ObjectId id : order) {
        GameObject* o = get(id);
        if (!o) continue;
        // By index, because a component may add others as it is told and so reallocate the list.
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.started_ && !c.removed_) c.visibilityChanged(visible);
        }
    }
}

void Scene::tick(float dt) {
    // The clock stands still while frame_ is 0, though deltaTime_ still gets dt.
    if (frame_ > 0) time_ += dt;
    deltaTime_ = dt;
    ticking_ = true;
    startPending();
    updateAll();
    resumeSequences(dt);
    // Assigned before advanceClips, which can only raise it.
    busy_ = !sequences_.empty();
    advanceClips(dt);
    removeDestroyed();
    look_ = lookOf(*this);
    // A wake request lasts one tick: the earliest asked for is published and the collector reset,
    // so whoever still needs waking must ask again.
    wake_ = wakeAsked_;
    wakeAsked_ = std::numeric_limits<float>::infinity();
    ticking_ = false;
    ++frame_;
}

void Scene::wakeAt(float time) { wakeAsked_ = std::min(wakeAsked_, time); }

// Lists parents before children. With activeOnly an inactive object hides its whole subtree, but
// ancestors above `id` are not checked.
void Scene::collectTree(ObjectId id, std::vector<ObjectId>& out, bool activeOnly) const {
    const GameObject* o = get(id);
    if (!o || (activeOnly && !o->activeSelf())) return;
    out.push_back(id);
    for (ObjectId child : o->children_) collectTree(child, out, activeOnly);
}

void Scene::queueStart(GameObject& object, Component& component) { pendingStarts_.push_back({object.id(), &component}); }

void Scene::startPending() {
    // Components added by a start() are queued anew and start on the next frame; components of
    // inactive objects wait until their object is shown.
    std::vector<PendingStart> due;
    due.swap(pendingStarts_);
    for (const PendingStart& pending : due) {
        GameObject* o = get(pending.object);
        if (!o || o->destroyed_) continue;
        auto& list = o->components_;
        // Compares addresses without touching the pending pointer, since that component may
        // already have been freed.
        const bool attached = std::any_of(list.begin(), list.end(), [&](const auto& c) {
            return c.get() == pending.component && !c->removed_;
        });
        if (!attached) continue;
        if (!o->activeInHierarchy()) {
            pendingStarts_.push_back(pending);
            continue;
        }
        // Set before updateAll runs, so the first update() can follow in the same tick.
        pending.component->started_ = true;
        pending.component->start();
    }
}

void Scene::updateAll() {
    // The order is fixed before the first update, so objects created during this pass wait for the
    // next frame.
    frameOrder_.clear();
    for (ObjectId root : roots_) collectTree(root, frameOrder_, true);
    for (ObjectId id : frameOrder_) {
        GameObject* o = get(id);
        // An update earlier in the frame may have hidden this object. One destroyed this frame lives
        // on until the end of the frame.
        if (!o || !o->activeInHierarchy()) continue;
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->started_ && !c->removed_) c->update();
            if (get(id) != o || !o->activeInHierarchy()) break;
        }
    }
}

void Scene::resumeSequences(float dt) {
    // Sequences started by a resume are appended beyond this count and wait for the next frame. A
    // hidden owner does not hold its sequences back; a missing one ends them.
    const std::size_t count = sequences_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Sequence& s = *sequences_[i];
        if (!get(s.owner())) continue;
        s.resume(dt, frame_);
    }
    std::erase_if(sequences_, [&](const std::unique_ptr<Sequence>& s) { return s->finished() || !get(s->owner()); });
}

void Scene::advanceClips(float dt) {
    visit([&](GameObject& o) {
        if (o.clips && o.clips->isPlaying()) {
            busy_ = true;
            // Runs after the updates, so a playing clip overrides what they wrote, but only in the
            // channels its pose carries.
            const ClipPose pose = o.clips->advance(dt);
            if (pose.position) o.local.position = *pose.position;
            if (pose.rotation) o.local.rotation = *pose.rotation;
            if (pose.scale) o.local.scale = *pose.scale;
        }
        return true;
    });
}

void Scene::removeDestroyed() {
    std::vector<ObjectId> due;
    std::erase_if(pendingDestroys_, [&](const PendingDestroy& p) {
        if (p.due > time_) return false;
        due.push_back(p.id);
        return true;
    });
    // Done after the queue is filtered. An id queued twice is harmless, as removeNow finds nothing
    // the second time.
    for (ObjectId id : due) removeNow(id);
    for (Slot& slot : slots_) {
        if (!slot.object) continue;
        // Removed components are freed only here, so one that detaches itself during its update is
        // not deleted while running.
        std::erase_if(slot.object->components_, [](const std::unique_ptr<Component>& c) { return c->removed_; });
    }
}

void Scene::removeNow(ObjectId id) {
    GameObject* o = get(id);
    if (!o) return;  // already gone with an ancestor
    detach(*o);
    std::vector<ObjectId> subtree;
    collectTree(id, subtree, false);
    std::erase_if(sequences_, [&](const std::unique_ptr<Sequence>& s) {
        return std::find(subtree.begin(), subtree.end(), s->owner()) != subtree.end();
    });
    for (ObjectId gone : subtree) {
        Slot& slot = slots_[gone.index];
        slot.object.reset();
        // Invalidates every handle to the old object. After 4294967295 the counter wraps to 0,
        // which means no object, so it skips to 1.
        ++slot.generation;
        if (slot.generation == 0) slot.generation = 1;
        freeSlots_.push_back(gone.index);
        --liveCount_;
    }
}

// Leaves the object in no list at all, neither a parent's nor roots_; removeNow deletes it right
// afterwards. The order of the remaining siblings is kept.
void Scene::detach(GameObject& object) {
    auto& siblings = object.parent() ? object.parent()->children_ : roots_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), object.id()), siblings.end());
    object.parent_ = {};
}

}  // namespace platform
