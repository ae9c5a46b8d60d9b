/*
 * Turns a JSON document into a flat list of object records and clones that list into a scene.
 * Parsing walks the tree depth-first and appends each object ahead of its children, so a parent's
 * index is below theirs; build relies on this to find a parent it has already made. The two halves
 * treat faults differently: one in parsing gives up the whole prefab and leaves the reason in the
 * error string, while building logs what it cannot attach or set and carries on. Building takes
 * two passes, objects first and components second.
 */
#include "platform/scene/prefab.h"

#include <set>

#include "platform/app.h"
#include "platform/json_reading.h"
#include "platform/log.h"
#include "platform/quoted.h"
#include "platform/resources.h"
#include "platform/scene/registry.h"
#include "platform/scene/scene.h"

namespace platform {

namespace {

using nlohmann::json;

// How messages name an object: by its name, or by its place in the file when it has none.
std::string objectLabel(const Prefab::ObjectData& object, std::size_t index) {
    // The count starts at 1 and follows the flattened list, so an unnamed object at index 0 is
    // called "object #1".
    return object.name.empty() ? "object #" + std::to_string(index + 1) : "object " + platform::quoted(object.name);
}

// The keys belong to the file format and need not match the fields: "shape" fills mesh.mesh and
// "uv" fills uvRect. A field can be renamed freely; renaming a key changes what existing files
// mean.
void readMesh(JsonFields f, MeshRenderer& mesh) {
    f.read("shape", mesh.mesh);
    f.read("texture", mesh.texture);
    f.read("uv", mesh.uvRect);
    f.read("sprite", mesh.sprite);
    f.read("tint", mesh.tint);
    f.read("tile", mesh.tile);
    f.read("order", mesh.order);
    f.read("transparent", mesh.transparent);
    f.read("size", mesh.size);
}

void readText(JsonFields f, TextLabel& text) {
    f.read("text", text.text);
    f.read("size", text.size);
    f.read("color", text.color);
    f.read("align", text.align);
}

void readLight(JsonFields f, Light& light) {
    f.read("type", light.type);
    f.read("color", light.color);
    f.read("intensity", light.intensity);
    f.read("range", light.range);
}

void readCamera(JsonFields f, Camera& camera) {
    f.read("fov", camera.fieldOfView);
    f.read("designAspect", camera.designAspect);
    f.read("near", camera.nearPlane);
    f.read("far", camera.farPlane);
    f.read("background", camera.background);
}

void readSound(JsonFields f, SoundSource& sound) {
    f.read("clip", sound.clip);
    f.read("loop", sound.loop);
    f.read("volume", sound.volume);
}

void readCollider(JsonFields f, BoxCollider& collider) {
    f.read("center", collider.center);
    f.read("size", collider.size);
    f.read("enabled", collider.enabled);
}

// An optional part: absent leaves it empty, present it is read whole or the object is refused.
template <typename Part, typename Read>
void readPart(JsonFields& f, const char* key, std::optional<Part>& out, Read read) {
    const json* value = f.object(key);
    if (!value) return;
    // Filled as a local and copied out only while the object's own reader reports no failure, so
    // `out` never holds a half-read part.
    Part part;
    read(f.inner(*value, key), part);
    if (f.ok()) out = part;
}

// Clips by resource path or written out in place.
void readClips(JsonFields& f, Prefab::ObjectData& d, ResourceLoader& resources, std::string& error) {
    const json* clips = f.list("clips");
    if (!clips) return;
    for (std::size_t i = 0; i < clips->size() && f.ok(); ++i) {
        const json& c = (*clips)[i];
        const std::string key = "clips[" + std::to_string(i) + "]";
        std::string path;
        // A string is taken as a resource path and an object as an inline clip. Both end up in
        // d.clips as shared pointers, in the file's order.
        if (readValue(c, path)) {
            auto clip = resources.loadClip(path);
            if (!clip) f.fail(key, "names no clip that loads: " + platform::quoted(path));
            else d.clips.push_back(std::move(clip));
        } else if (c.is_object()) {
            // `error` is the same string readObject gave to f, so the message of a bad inline clip
            // lands where f's own messages go.
            std::optional<AnimationClip> clip = AnimationClip::fromJson(c, error);
            if (clip) d.clips.push_back(std::make_shared<const AnimationClip>(std::move(*clip)));
        } else {
            f.fail(key, "must be a clip's resource path or a clip");
        }
    }
}

void readStates(JsonFields& f, Prefab::ObjectData& d) {
    const json* states = f.object("states", "an object of state: clip");
    if (!states) return;
    JsonFields named = f.inner(*states, "states");
    for (const auto& [state, clip] : states->items()) {
        std::string name;
        if (!named.read(state, name)) return;
        d.states[state] = std::move(name);
    }
}

void readComponents(JsonFields& f, Prefab::ObjectData& d) {
    const json* components = f.list("components");
    if (!components) return;
    for (std::size_t i = 0; i < components->size() && f.ok(); ++i) {
        const json& c = (*components)[i];
        const std::string key = "components[" + std::to_string(i) + "]";
        if (!c.is_object()) {
            f.fail(key, "must be an object of \"type\" and \"fields\"");
            return;
        }
        JsonFields component = f.inner(c, key);
        Prefab::ComponentData data;
        // A component without "fields" still gets an empty object, so FieldBinder has an object to
        // look its keys up in.
        data.fields = json::object();
        if (!component.read("type", data.type)) return;
        if (data.type.empty()) {
            component.fail("type", "must be a component's name");
            return;
        }
        if (const json* fields = component.object("fields")) data.fields = *fields;
        if (component.ok()) d.components.push_back(std::move(data));
    }
}

void readParts(JsonFields& f, Prefab::ObjectData& d, ResourceLoader& resources, std::string& error) {
    glm::vec3 euler(0.0f);
    f.read("name", d.name);
    f.read("tag", d.tag);
    f.read("active", d.active);
    f.read("position", d.transform.position);
    // The file's angles go through a local because the transform holds a quaternion. The
    // conversion below runs whether or not the file turns the object, hence the start at zero,
    // which means no turn.
    f.read("rotation", euler);
    f.read("scale", d.transform.scale);
    d.transform.rotation = quatFromEuler(euler);
    readPart(f, "mesh", d.mesh, readMesh);
    readPart(f, "text", d.text, readText);
    readPart(f, "light", d.light, readLight);
    readPart(f, "camera", d.camera, readCamera);
    readPart(f, "sound", d.sound, readSound);
    readPart(f, "collider", d.collider, readCollider);
    readClips(f, d, resources, error);
    readStates(f, d);
    readComponents(f, d);
}

// Reads one object and, after it, its children. The document's depth is bounded before this
// runs, so the recursion is too.
bool readObject(const json& o, int parent, Prefab& prefab, ResourceLoader& resources, std::string& error) {
    // The place this object will take, since nothing else is appended before its own push_back.
    // For a root with children A and B, where A has a child C, the list becomes root, A, C, B with
    // parents -1, 0, 1, 0.
    const std::size_t index = prefab.objects.size();
    Prefab::ObjectData data;
    data.parent = parent;
    if (!o.is_object()) {
        // No name has been read yet, so the label falls back to the object's number.
        error = objectLabel(data, index) + " must be an object";
        return false;
    }
    JsonFields f(o, error);
    readParts(f, data, resources, error);
    // By this point instances must already have been replaced by what they stand for; one still
    // present refuses the object instead of being silently dropped.
    if (f.find("instance")) f.fail("instance", "is resolved by the resource loader, in scenes and templates it reads");
    const json* children = f.list("children", "a list of objects");
    // The label is added only here, by the object that failed. The recursion below passes a
    // child's error up untouched, so a message names the faulty object and not its ancestors.
    if (!f.ok()) {
        error = objectLabel(data, index) + ": " + error;
        return false;
    }
    // Must come before the loop over the children, or they would precede their parent and their
    // parent index would be wrong. `children` points into the JSON document, so moving data away
    // does not affect it.
    prefab.objects.push_back(std::move(data));
    if (!children) return true;
    for (const json& child : *children) {
        if (!readObject(child, static_cast<int>(index), prefab, resources, error)) return false;
    }
    return true;
}

// Sets a component's fields from a scene file: object fields by name among the objects of the
// same file (then the scene), template fields by resource path, enum fields by the names the
// component gives. A value that cannot be set leaves the field as the component made it; in a list
// of objects, a name that finds none is left out.
class FieldBinder final : public FieldVisitor {
public:
    // Keeps references to the fields and the list of made objects, so a binder must not outlive
    // the build step that creates it.
    FieldBinder(const json& fields, const std::vector<GameObject*>& made, Scene& scene)
        : fields_(fields), made_(made), scene_(scene) {}

    void field(std::string_view name, bool& v) override { take(name, v); }
    void field(std::string_view name, int& v) override { take(name, v); }
    void field(std::string_view name, float& v) override { take(name, v); }
    void field(std::string_view name, std::string& v) override { take(name, v); }
    void field(std::string_view name, glm::vec3& v) override { take(name, v); }
    void field(std::string_view name, std::vector<float>& v) override { take(name, v); }
    // The name is resolved once, while binding, and the id is what the component keeps; renaming
    // the target later does not break the link.
    void field(std::string_view name, ObjectId& v) override {
        std::string target;
        if (!take(name, target)) return;
        if (GameObject* found = named(target)) v = found->id();
        else bad_.push_back({std::string(name), "names no object: " + platform::quoted(target)});
    }
    void field(std::string_view name, std::vector<ObjectId>& v) override {
        std::vector<std::string> targets;
        if (!take(name, targets)) return;
        // Cleared only after the whole list has been read as strings, so a value of the wrong kind
        // keeps the component's own list. From then on the file's list replaces it: ["A", "X",
        // "B"] with no object X gives the ids of A and B and a complaint about entry [1].
        v.clear();
        for (std::size_t i = 0; i < targets.size(); ++i) {
            if (GameObject* found = named(targets[i])) {
                v.push_back(found->id());
            } else {
                bad_.push_back({std::string(name) + "[" + std::to_string(i) + "]",
                                "names no object: " + platform::quoted(targets[i])});
            }
        }
    }
    void field(std::string_view name, TemplateRef& v) override {
        std::string path;
        if (!take(name, path)) return;
        if (TemplateRef found = scene_.app().resources().loadTemplate(path)) v = std::move(found);
        else bad_.push_back({std::string(name), "names no template: " + platform::quoted(path)});
    }

    // Field names in the file that the component does not have.
    std::vector<std::string> unknown() const {
        // Meaningful only after the component has visited its fields with this binder, since seen_
        // fills up during that visit. Before it, every key of the file would count as unknown.
        std::vector<std::string> names;
        for (const auto& [key, value] : fields_.items()) {
            if (!seen_.count(key)) names.push_back(key);
        }
        return names;
    }
    // The fields the file gives but that could not be set, each with what is wrong with it.
    const std::vector<std::pair<std::string, std::string>>& bad() const { return bad_; }

private:
    // Writes `chosen`, the position of the word in `names`, only when it returns true. The match
    // is exact, including case. A value that is not a string and a word that is not listed get the
    // same message, which spells out the choices.
    bool namedField(std::string_view name, std::span<const std::string_view> names, std::size_t& chosen) override {
        const json* value = given(name);
        if (!value) return false;
        if (std::string word; readValue(*value, word)) {
            for (std::size_t i = 0; i < names.size(); ++i) {
                if (names[i] != word) continue;
                chosen = i;
                return true;
            }
        }
        std::string choices;
        for (std::string_view n : names) choices += (choices.empty() ? "" : ", ") + platform::quoted(n);
        bad_.push_back({std::string(name), "must be one of " + choices});
        return false;
    }

    // The object of that name among those of the same file, else in the scene; nullptr when none.
    GameObject* named(const std::string& target) const {
        // The file's own objects come first so that a clone refers to its own parts. With two
        // clones that both contain a "Door", searching the scene alone could bind the second clone
        // to the first one's door. Among equal names in the file the earliest in the list wins.
        for (GameObject* o : made_) {
            if (o->name == target) return o;
        }
        return scene_.find(target);
    }

    // The value the file gives `name`, which is now known as a field of the component; nullptr
    // when the file does not set it.
    const json* given(std::string_view name) {
        const std::string key(name);
        // Recorded before the lookup and whatever the value turns out to be, so a field with a bad
        // value is reported by bad() and not by unknown() as well.
        seen_.insert(key);
        const auto it = fields_.find(key);
        return it == fields_.end() ? nullptr : &*it;
    }
    // True when the file sets `name` and its value was read into `out`.
    template <typename T>
    bool take(std::string_view name, T& out) {
        // False covers two cases: the file does not mention the field, which is normal and stays
        // silent, or the value has the wrong kind, which is noted in bad_.
        const json* value = given(name);
        if (!value) return false;
        if (readValue(*value, out)) return true;
        bad_.push_back({std::string(name), "must be " + std::string(expectedKind(out))});
        return false;
    }

    const json& fields_;
    const std::vector<GameObject*>& made_;
    Scene& scene_;
    std::set<std::string> seen_;
    std::vector<std::pair<std::string, std::string>> bad_;
};

}  // namespace

std::shared_ptr<const Prefab> Prefab::fromJson(const std::string& text, ResourceLoader& resources, std::string& error,
                                               std::string source) {
    const std::optional<json> document = parseJsonData(text, error);
    if (!document) return nullptr;
    return fromDocument(*document, resources, error, std::move(source));
}

std::shared_ptr<const Prefab> Prefab::fromDocument(const json& document, ResourceLoader& resources, std::string& error,
                                                   std::string source) {
    JsonFields top(document, error);
    if (top.find("extends")) {
        error = "\"extends\" is resolved by the resource loader, for templates only";
        return nullptr;
    }
    const json* objects = top.find("objects");
    // One message serves a missing, mistyped or empty list. Refusing an empty one is also what
    // lets instantiate take the front of the built list.
    if (!objects || !objects->is_array() || objects->empty()) {
        error = "needs a non-empty \"objects\" list";
        return nullptr;
    }
    auto prefab = std::make_shared<Prefab>();
    prefab->source = std::move(source);
    for (const json& o : *objects) {
        // Top-level objects get parent -1, and there may be several. The first that fails discards
        // the prefab with all that was read before it.
        if (!readObject(o, -1, *prefab, resources, error)) return nullptr;
    }
    return prefab;
}

// Returns the new objects in the order of `objects`, so made[i] is the clone of objects[i]; the
// parent lookup and the component pass both depend on that. The pointers are borrowed, as the
// scene owns the objects.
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
        // An object with neither clips nor states gets no clip player. The clips are held by
        // shared pointer to const, so cloning does not parse them again.
        if (!d.clips.empty() || !d.states.empty()) {
            o.clips.emplace();
            for (const auto& clip : d.clips) o.clips->add(clip);
            for (const auto& [state, clip] : d.states) o.clips->addState(state, clip);
        }
        made.push_back(&o);
    }
    // Components are bound once every object exists, so that fields may name any of them.
    const ComponentRegistry& registry = scene.app().components();
    Log& log = scene.app().log();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // Made only when there is something to say: most clones have no fault at all.
        const auto where = [&] { return (source.empty() ? "" : source + ": ") + objectLabel(objects[i], i) + ": "; };
        for (const ComponentData& c : objects[i].components) {
            // An unregistered type costs the object just that component; the rest are still made
            // and attached.
            std::unique_ptr<Component> component = registry.make(c.type);
            if (!component) {
                log.write(where() + "no component named " + platform::quoted(c.type));
                continue;
            }
            FieldBinder binder(c.fields, made, scene);
            // The fields are set before the component is attached, so its start() already sees the
            // file's values.
            component->fields(binder);
            for (const std::string& key : binder.unknown()) {
                log.write(where() + c.type + " has no field " + platform::quoted(key));
            }
            for (const auto& [key, what] : binder.bad()) log.write(where() + c.type + "." + key + " " + what);
            made[i]->attach(std::move(component));
        }
    }
    return made;
}

// Setting the local transform is enough to place the root in the world because build creates it
// without a parent. The template's own root position and rotation are replaced, while its scale is
// kept.
GameObject& Prefab::instantiate(Scene& scene, const glm::vec3& position, const glm::quat& rotation) const {
    GameObject& root = *build(scene).front();
    root.local.position = position;
    root.local.rotation = rotation;
    return root;
}

// Unlike instantiate, this moves nothing and accepts any number of roots.
void Prefab::populate(Scene& scene) const { build(scene); }

GameObject& Scene::instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation) {
    return prefab.instantiate(*this, position, rotation);
}

}  // namespace platform
