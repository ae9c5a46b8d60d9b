#pragma once
// A template (prefab) or a whole scene as flat data: a list of objects, each with its parent's
// index, its transform, its built-in parts and its components with the fields the file sets.
// Parsed once, cloned into scenes as often as needed; a template is never ticked.
//
// The JSON form: {"objects": [ {"name", "tag", "active", "position", "rotation" (Euler degrees),
// "scale", "mesh", "text", "light", "camera", "sound", "collider", "clips", "states",
// "components": [{"type", "fields"}], "children": [ ... ]} ]}.
//
// A template may extend another: {"extends": "dialogs/message", "objects": [ root ]}. The resource
// loader reads the base (which may extend a third, up to maxTemplateBases deep, never coming back
// to a template of the chain) and lays the file over it, object by object:
//   - both have one root object, and the file's root stands for the base's whatever its name;
//   - a member the file gives replaces the base's, except that a member holding an object ("mesh",
//     "text", "collider", "states", ...) is merged member by member, so "mesh": {"order": 13} keeps
//     the base's shape and sprite;
//   - "children" match by name: a child named as a child of the same object in the base (the first
//     of that name) is laid over that child by these same rules; any other child is added after the
//     base's children, in the file's order;
//   - "components" match by "type": the file's fields are merged into the base component's; a
//     component of another type is added after the base's.
// Nothing of the base can be taken away; an extending template switches it off ("active": false).
//
// An object of a scene or a template may instance a template: {"instance": "map/level", "name":
// "Level7", "position": [...], "components": [{"type": "Level", "fields": {"LevelName": 3}}]}
// is the template's root with the object laid over it by the rules above, its children and all.
// "{name}" in the names and component fields of what the template brings stands for the name the
// instance ends up with, so "{name}Closed" becomes "Level7Closed".
//
// "blocks/7", a numbered name with no file of its own, is its folder's template "blocks/tile"
// with its mesh showing tile 7, for every number within the template's "tiles": [first, last].
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/clip.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/transform.h"
#include "platform/scene/visuals.h"

namespace platform {

class GameObject;
class ResourceLoader;
class Scene;

class Prefab {
public:
    struct ComponentData {
        std::string type;
        nlohmann::json fields;
    };
    struct ObjectData {
        std::string name;
        std::string tag;
        int parent = -1;  // index into objects, -1 for a root
        bool active = true;
        Transform transform;
        std::optional<MeshRenderer> mesh;
        std::optional<TextLabel> text;
        std::optional<Light> light;
        std::optional<Camera> camera;
        std::optional<SoundSource> sound;
        std::optional<BoxCollider> collider;
        std::vector<std::shared_ptr<const AnimationClip>> clips;
        std::map<std::string, std::string> states;
        std::vector<ComponentData> components;
    };

    std::vector<ObjectData> objects;  // parents before their children
    // The file it was read from, for the messages of building; empty when not known.
    std::string source;

    // Parses the JSON form; nullptr with `error` set when it is malformed: not JSON, nested
    // deeper than maxJsonDepth, or a field of the wrong kind or range (the message names the
    // object and the field). `source` names the file in the messages logged while building.
    static std::shared_ptr<const Prefab> fromJson(const std::string& text, ResourceLoader& resources,
                                                  std::string& error, std::string source = {});
    // The same from a parsed document (depth-bounded by parseJsonData), such as a template whose
    // bases the resource loader has laid beneath it. A document that still says "extends" is refused.
    static std::shared_ptr<const Prefab> fromDocument(const nlohmann::json& document, ResourceLoader& resources,
                                                      std::string& error, std::string source = {});

    // Clones a one-rooted template with its root at a world position and rotation.
    GameObject& instantiate(Scene& scene, const glm::vec3& position, const glm::quat& rotation) const;
    // Adds every object as it is written (a scene file).
    void populate(Scene& scene) const;

private:
    std::vector<GameObject*> build(Scene& scene) const;
};

}  // namespace platform
