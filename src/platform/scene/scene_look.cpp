/*
 * Reduces what the renderer reads from a scene to one 64-bit number, so that two frames can be
 * compared without keeping either. The scene's active objects are walked in tree order and each
 * feeds its fields, word by word, into a running hash that depends on their order. A new field
 * that affects the picture must be fed in here too, or changing it alone will not alter the look.
 */
#include "platform/scene/scene_look.h"

#include <cstring>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/scene.h"

namespace platform {

namespace {

// FNV-1a over 32-bit words: the scene's floats are hashed by their bits, so any change counts.
class LookHash {
public:
    void add(std::uint32_t word) { hash_ = (hash_ ^ word) * 0x100000001b3ull; }
    void add(int value) { add(static_cast<std::uint32_t>(value)); }
    void add(bool value) { add(value ? 1u : 0u); }
    void add(float value) {
        std::uint32_t bits;  // std::bit_cast is missing from the web build's library
        std::memcpy(&bits, &value, sizeof bits);
        add(bits);
    }
    void add(const glm::vec2& v) { add(v.x), add(v.y); }
    void add(const glm::vec3& v) { add(v.x), add(v.y), add(v.z); }
    void add(const glm::vec4& v) { add(v.x), add(v.y), add(v.z), add(v.w); }
    void add(const glm::quat& q) { add(q.x), add(q.y), add(q.z), add(q.w); }
    // The length goes in first to mark where a text ends, so "ab" then "c" feeds different words
    // from "a" then "bc".
    void add(std::string_view text) {
        add(static_cast<std::uint32_t>(text.size()));
        // Going through unsigned char avoids sign extension: byte 0xE9 feeds 233 whether or not
        // char is signed.
        for (char c : text) add(static_cast<std::uint32_t>(static_cast<unsigned char>(c)));
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

void addObject(LookHash& h, const GameObject& o) {
    // The object's place in the tree: visit() gives the order, the child count the shape.
    h.add(o.id().index);
    h.add(static_cast<std::uint32_t>(o.children().size()));
    h.add(o.local.position);
    h.add(o.local.rotation);
    h.add(o.local.scale);
    if (o.mesh) {
        const MeshRenderer& m = *o.mesh;
        h.add(m.mesh), h.add(m.texture), h.add(m.sprite);
        h.add(m.uvRect), h.add(m.tint), h.add(m.size);
        h.add(m.tile), h.add(m.order), h.add(m.transparent);
    }
    if (o.text) {
        const TextLabel& t = *o.text;
        h.add(t.text), h.add(t.size), h.add(t.color), h.add(t.align);
    }
    if (o.light) {
        const Light& l = *o.light;
        h.add(l.type), h.add(l.color), h.add(l.intensity), h.add(l.range);
    }
    if (o.camera) {
        const Camera& c = *o.camera;
        h.add(c.fieldOfView), h.add(c.designAspect), h.add(c.nearPlane), h.add(c.farPlane), h.add(c.background);
        // The generation goes in with the index, so a new subject in a reused slot still counts as
        // a change.
        h.add(c.zoom.subject.index), h.add(c.zoom.subject.generation), h.add(c.zoom.scale), h.add(c.zoom.center);
        h.add(c.overlay.index), h.add(c.overlay.generation);
    }
}

}  // namespace

std::uint64_t lookOf(const Scene& scene) { return lookOf(scene, ObjectId{}); }

std::uint64_t lookOf(const Scene& scene, ObjectId without) {
    LookHash h;
    // The callback returns true even for an object left out, because false would end the whole
    // walk, not just skip that subtree.
    scene.visit([&](const GameObject& o) {
        if (!o.isUnder(without)) addObject(h, o);
        return true;
    });
    return h.value();
}

}  // namespace platform
