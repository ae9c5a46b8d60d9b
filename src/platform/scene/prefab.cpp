#include "platform/scene/prefab.h"

#include <set>

#include "platform/app.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/scene/registry.h"
#include "platform/scene/scene.h"

namespace platform {

namespace {

using nlohmann::json;

// Readers that check types instead of throwing: a wrong type reports the key and keeps going.
struct Reader {
    std::string error;

    bool vec(const json& o, const char* key, float* out, std::size_t n) {
        if (!o.contains(key)) return true;
        const json& v = o[key];
        if (!v.is_array() || v.size() != n) return fail(key, "a list of " + std::to_string(n) + " numbers");
        for (std::size_t i = 0; i < n; ++i) {
            if (!v[i].is_number()) return fail(key, "a list of numbers");
            out[i] = v[i].get<float>();
        }
        return true;
    }
    bool vec3(const json& o, const char* key, glm::vec3& out) { return vec(o, key, &out.x, 3); }
    bool vec4(const json& o, const char* key, glm::vec4& out) { return vec(o, key, &out.x, 4); }
    template <typename T>
    bool number(const json& o, const char* key, T& out) {
        if (!o.contains(key)) return true;
        if (!o[key].is_number()) return fail(key, "a number");
        out = o[key].get<T>();
        return true;
    }
    bool flag(const json& o, const char* key, bool& out) {
        if (!o.contains(key)) return true;
        if (!o[key].is_boolean()) return fail(key, "true or false");
        out = o[key].get<bool>();
        return true;
    }
    bool string(const json& o, const char* key, std::string& out) {
        if (!o.contains(key)) return true;
        if (!o[key].is_string()) return fail(key, "a string");
        out = o[key].get<std::string>();
        return true;
    }
    bool fail(const char* key, const std::string& expected) {
        error = std::string("\"") + key + "\" must be " + expected;
        return false;
    }
};

bool readObject(const json& o, int parent, Prefab& prefab, ResourceLoader& resources, Reader& r);

bool readParts(const json& o, Prefab::ObjectData& d, ResourceLoader& resources, Reader& r) {
    glm::vec3 euler(0.0f);
    if (!r.string(o, "name", d.name) || !r.string(o, "tag", d.tag) || !r.flag(o, "active", d.active) ||
        !r.vec3(o, "position", d.transform.position) || !r.vec3(o, "rotation", euler) ||
        !r.vec3(o, "scale", d.transform.scale)) {
        return false;
    }
    d.transform.rotation = quatFromEuler(euler);
    if (o.contains("mesh")) {
        const json& m = o["mesh"];
        MeshRenderer mesh;
        if (!r.string(m, "shape", mesh.mesh) || !r.string(m, "texture", mesh.texture) || !r.vec4(m, "uv", mesh.uvRect) ||
            !r.string(m, "sprite", mesh.sprite) || !r.vec4(m, "tint", mesh.tint) || !r.number(m, "tile", mesh.tile) ||
            !r.number(m, "order", mesh.order) || !r.flag(m, "transparent", mesh.transparent)) {
            return false;
        }
        d.mesh = mesh;
    }
    if (o.contains("text")) {
        const json& t = o["text"];
        TextLabel text;
        if (!r.string(t, "text", text.text) || !r.number(t, "size", text.size) || !r.vec4(t, "color", text.color) ||
            !r.string(t, "align", text.align)) {
            return false;
        }
        d.text = text;
    }
    if (o.contains("light")) {
        const json& l = o["light"];
        Light light;
        if (!r.string(l, "type", light.type) || !r.vec4(l, "color", light.color) ||
            !r.number(l, "intensity", light.intensity) || !r.number(l, "range", light.range)) {
            return false;
        }
        d.light = light;
    }
    if (o.contains("camera")) {
        const json& c = o["camera"];
        Camera camera;
        if (!r.number(c, "fov", camera.fieldOfView) || !r.number(c, "designAspect", camera.designAspect) ||
            !r.number(c, "near", camera.nearPlane) ||
            !r.number(c, "far", camera.farPlane) || !r.vec4(c, "background", camera.background)) {
            return false;
        }
        d.camera = camera;
    }
    if (o.contains("sound")) {
        const json& s = o["sound"];
        SoundSource sound;
        if (!r.string(s, "clip", sound.clip) || !r.flag(s, "loop", sound.loop) || !r.number(s, "volume", sound.volume)) {
            return false;
        }
        d.sound = sound;
    }
    if (o.contains("collider")) {
        const json& c = o["collider"];
        BoxCollider collider;
        if (!r.vec3(c, "center", collider.center) || !r.vec3(c, "size", collider.size) ||
            !r.flag(c, "enabled", collider.enabled)) {
            return false;
        }
        d.collider = collider;
    }
    if (o.contains("clips")) {
        if (!o["clips"].is_array()) return r.fail("clips", "a list");
        for (const json& c : o["clips"]) {
            if (c.is_string()) {
                auto clip = resources.loadClip(c.get<std::string>());
                if (!clip) return r.fail("clips", "a list of existing clips");
                d.clips.push_back(std::move(clip));
                continue;
            }
            std::optional<AnimationClip> clip = AnimationClip::fromJson(c, r.error);
            if (!clip) return false;
            d.clips.push_back(std::make_shared<const AnimationClip>(std::move(*clip)));
        }
    }
    if (o.contains("states")) {
        if (!o["states"].is_object()) return r.fail("states", "an object of state: clip");
        for (const auto& [state, clip] : o["states"].items()) {
            if (!clip.is_string()) return r.fail("states", "an object of state: clip");
            d.states[state] = clip.get<std::string>();
        }
    }
    if (o.contains("components")) {
        if (!o["components"].is_array()) return r.fail("components", "a list");
        for (const json& c : o["components"]) {
            Prefab::ComponentData data;
            if (!c.is_object() || !r.string(c, "type", data.type) || data.type.empty()) {
                return r.fail("components", "a list of {\"type\", \"fields\"}");
            }
            data.fields = c.value("fields", json::object());
            if (!data.fields.is_object()) return r.fail("fields", "an object");
            d.components.push_back(std::move(data));
        }
    }
    return true;
}

bool readObject(const json& o, int parent, Prefab& prefab, ResourceLoader& resources, Reader& r) {
    if (!o.is_object()) return r.fail("objects", "a list of objects");
    Prefab::ObjectData data;
    data.parent = parent;
    if (!readParts(o, data, resources, r)) {
        if (!data.name.empty()) r.error = "object \"" + data.name + "\": " + r.error;
        return false;
    }
    const int index = static_cast<int>(prefab.objects.size());
    prefab.objects.push_back(std::move(data));
    if (o.contains("children")) {
        if (!o["children"].is_array()) return r.fail("children", "a list");
        for (const json& child : o["children"]) {
            if (!readObject(child, index, prefab, resources, r)) return false;
        }
    }
    return true;
}

// Sets a component's fields from a scene file: object fields by name among the objects of the
// same file (then the scene), template fields by resource path.
class FieldBinder final : public FieldVisitor {
public:
    FieldBinder(const json& fields, const std::vector<GameObject*>& made, Scene& scene)
        : fields_(fields), made_(made), scene_(scene) {}

    void field(std::string_view name, bool& v) override { take(name, [&](const json& j) { return set(j.is_boolean(), v, j); }); }
    void field(std::string_view name, int& v) override { take(name, [&](const json& j) { return set(j.is_number_integer(), v, j); }); }
    void field(std::string_view name, float& v) override { take(name, [&](const json& j) { return set(j.is_number(), v, j); }); }
    void field(std::string_view name, std::string& v) override { take(name, [&](const json& j) { return set(j.is_string(), v, j); }); }
    void field(std::string_view name, glm::vec3& v) override {
        take(name, [&](const json& j) {
            if (!j.is_array() || j.size() != 3) return false;
            for (std::size_t i = 0; i < 3; ++i) {
                if (!j[i].is_number()) return false;
                v[static_cast<int>(i)] = j[i].get<float>();
            }
            return true;
        });
    }
    void field(std::string_view name, ObjectId& v) override {
        take(name, [&](const json& j) {
            if (!j.is_string()) return false;
            const std::string target = j.get<std::string>();
            for (GameObject* o : made_) {
                if (o->name == target) {
                    v = o->id();
                    return true;
                }
            }
            GameObject* found = scene_.find(target);
            if (found) v = found->id();
            return found != nullptr;
        });
    }
    void field(std::string_view name, TemplateRef& v) override {
        take(name, [&](const json& j) {
            if (!j.is_string()) return false;
            v = scene_.app().resources().loadTemplate(j.get<std::string>());
            return v != nullptr;
        });
    }

    // Field names in the file that the component does not have.
    std::vector<std::string> unknown() const {
        std::vector<std::string> names;
        for (const auto& [key, value] : fields_.items()) {
            if (!seen_.count(key)) names.push_back(key);
        }
        return names;
    }
    const std::vector<std::string>& bad() const { return bad_; }

private:
    template <typename T>
    static bool set(bool ok, T& out, const json& j) {
        if (ok) out = j.get<T>();
        return ok;
    }
    template <typename F>
    void take(std::string_view name, F&& assign) {
        const std::string key(name);
        seen_.insert(key);
        if (!fields_.contains(key)) return;
        if (!assign(fields_[key])) bad_.push_back(key);
    }

    const json& fields_;
    const std::vector<GameObject*>& made_;
    Scene& scene_;
    std::set<std::string> seen_;
    std::vector<std::string> bad_;
};

}  // namespace

std::shared_ptr<const Prefab> Prefab::fromJson(const std::string& text, ResourceLoader& resources, std::string& error) {
    const json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        error = "not valid JSON";
        return nullptr;
    }
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array() ||
        document["objects"].empty()) {
        error = "needs a non-empty \"objects\" list";
        return nullptr;
    }
    auto prefab = std::make_shared<Prefab>();
    Reader reader;
    for (const json& o : document["objects"]) {
        if (!readObject(o, -1, *prefab, resources, reader)) {
            error = reader.error;
            return nullptr;
        }
    }
    return prefab;
}

std::vector<GameObject*> Prefab::build(Scene& scene) const {
    std::vector<GameObject*> made;
    made.reserve(objects.size());
    for (const ObjectData& d : objects) {
        GameObject& o = scene.create(d.name, d.parent >= 0 ? made[static_cast<std::size_t>(d.parent)] : nullptr);
        o.tag = d.tag;
        o.setActive(d.active);
        o.local = d.transform;
        o.mesh = d.mesh;
        o.text = d.text;
        o.light = d.light;
        o.camera = d.camera;
        o.sound = d.sound;
        o.collider = d.collider;
        if (!d.clips.empty() || !d.states.empty()) {
            o.clips.emplace();
            for (const auto& clip : d.clips) o.clips->add(clip);
            for (const auto& [state, clip] : d.states) o.clips->addState(state, clip);
        }
        made.push_back(&o);
    }
    // Components are bound once every object exists, so that fields may name any of them.
    const ComponentRegistry& registry = scene.app().components();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        for (const ComponentData& c : objects[i].components) {
            std::unique_ptr<Component> component = registry.make(c.type);
            if (!component) {
                scene.app().log().write("object \"" + objects[i].name + "\": no component named " + c.type);
                continue;
            }
            FieldBinder binder(c.fields, made, scene);
            component->fields(binder);
            for (const std::string& key : binder.unknown()) {
                scene.app().log().write("object \"" + objects[i].name + "\": " + c.type + " has no field " + key);
            }
            for (const std::string& key : binder.bad()) {
                scene.app().log().write("object \"" + objects[i].name + "\": " + c.type + "." + key +
                                        " has a value of the wrong kind or names nothing");
            }
            made[i]->attach(std::move(component));
        }
    }
    return made;
}

GameObject& Prefab::instantiate(Scene& scene, const glm::vec3& position, const glm::quat& rotation) const {
    GameObject& root = *build(scene).front();
    root.local.position = position;
    root.local.rotation = rotation;
    return root;
}

void Prefab::populate(Scene& scene) const { build(scene); }

GameObject& Scene::instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation) {
    return prefab.instantiate(*this, position, rotation);
}

}  // namespace platform
