#include "platform/scene/template_extension.h"

#include <algorithm>
#include <vector>

#include "platform/json_reading.h"
#include "platform/quoted.h"

namespace platform {

namespace {

using nlohmann::json;

std::string fileOf(std::string_view path) { return "templates/" + std::string(path) + ".json"; }

// Members that are objects themselves (a mesh, a component's fields) merge member by member; any
// other value replaces the base's.
void mergeMembers(json& base, const json& over) {
    for (const auto& [key, value] : over.items()) {
        json& into = base[key];
        if (into.is_object() && value.is_object()) mergeMembers(into, value);
        else into = value;
    }
}

void overrideObject(json& base, const json& over);

// Items of `over` that match an item of `base` by the member `key` are laid over it; the others
// follow the base's items, in their order.
void overrideList(json& base, const json& over, const char* key) {
    if (!base.is_array() || !over.is_array()) {
        base = over;
        return;
    }
    for (const json& item : over) {
        const auto same = [&](const json& b) {
            return b.is_object() && item.contains(key) && b.value(key, json()) == item[key];
        };
        const auto match = item.is_object() ? std::find_if(base.begin(), base.end(), same) : base.end();
        if (match == base.end()) base.push_back(item);
        else if (std::string_view(key) == "name") overrideObject(*match, item);
        else mergeMembers(*match, item);
    }
}

// The depth of the documents is bounded when they are parsed, so the recursion is too.
void overrideObject(json& base, const json& over) {
    if (!base.is_object() || !over.is_object()) {
        base = over;
        return;
    }
    for (const auto& [key, value] : over.items()) {
        json& into = base[key];
        if (key == "children") overrideList(into, value, "name");
        else if (key == "components") overrideList(into, value, "type");
        else if (into.is_object() && value.is_object()) mergeMembers(into, value);
        else into = value;
    }
}

// The one root object of a template's document; nullptr when it has none or several.
json* soleRoot(json& document) {
    json* objects = document.is_object() && document.contains("objects") ? &document["objects"] : nullptr;
    return objects && objects->is_array() && objects->size() == 1 ? &objects->front() : nullptr;
}

// The number N of a numbered name "folder/N"; nothing for any other name.
std::optional<int> tileNumber(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (last.empty() || last.size() > 4 || last.front() == '0') return std::nullopt;
    if (!std::all_of(last.begin(), last.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    return std::stoi(std::string(last));
}

// The tile template of a numbered name's folder laid out to show tile `number`: its root's mesh
// shows the tile; nothing when `number` is outside the template's "tiles": [first, last].
std::optional<json> showingTile(json document, int number) {
    const json* tiles = document.is_object() ? &document["tiles"] : nullptr;
    json* root = soleRoot(document);
    if (!tiles || !tiles->is_array() || tiles->size() != 2 || !(*tiles)[0].is_number_integer() ||
        !(*tiles)[1].is_number_integer() || number < (*tiles)[0].get<int>() || number > (*tiles)[1].get<int>() || !root) {
        return std::nullopt;
    }
    mergeMembers(*root, json{{"mesh", {{"tile", number}}}});
    return document;
}

// Replaces "{name}" in every name and component field of `object` and its children by `name`.
void giveName(json& value, const std::string& name) {
    if (value.is_string()) {
        std::string text = value.get<std::string>();
        for (std::size_t at = text.find("{name}"); at != std::string::npos; at = text.find("{name}", at + name.size())) {
            text.replace(at, 6, name);
        }
        value = text;
    } else if (value.is_array() || value.is_object()) {
        for (json& item : value) giveName(item, name);
    }
}
void nameInstance(json& object, const std::string& name) {
    if (!object.is_object()) return;
    if (object.contains("name")) giveName(object["name"], name);
    if (object.contains("components")) {
        for (json& component : object["components"]) {
            if (component.is_object() && component.contains("fields")) giveName(component["fields"], name);
        }
    }
    if (object.contains("children") && object["children"].is_array()) {
        for (json& child : object["children"]) nameInstance(child, name);
    }
}

// The document of the template at `path`: nothing, with `error` empty, when there is none, or
// with `error` set when its file is damaged. "blocks/7" with no file of its own is the folder's
// tile template showing tile 7.
std::optional<json> readDocument(const std::string& path, const TemplateReader& read, std::string& error) {
    std::string file = path;
    std::optional<std::string> text = read(path);
    const std::optional<int> tile = text ? std::nullopt : tileNumber(path);
    if (tile) {
        file = path.substr(0, path.rfind('/') + 1) + "tile";
        text = read(file);
    }
    if (!text) return std::nullopt;
    std::optional<json> document = parseJsonData(*text, error);
    if (!document) {
        error = fileOf(file) + ": " + error;
        return std::nullopt;
    }
    return tile ? showingTile(std::move(*document), *tile) : document;
}

std::optional<json> resolveTemplateAt(std::string_view path, const TemplateReader& read, std::string& error, int depth);

bool resolveInstancesAt(json& document, const TemplateReader& read, std::string& error, int depth);

// Lays `object` over the template it instances, then does the same for its children.
bool resolveObject(json& object, const TemplateReader& read, std::string& error, int depth) {
    if (!object.is_object()) return true;  // the template reader says what is wrong with it
    if (const auto it = object.find("instance"); it != object.end()) {
        if (!it->is_string() || it->get<std::string>().empty()) {
            error = "\"instance\" must be a template's path";
            return false;
        }
        const std::string path = it->get<std::string>();
        if (depth >= maxTemplateBases) {
            error = fileOf(path) + ": instances nest more than " + std::to_string(maxTemplateBases) + " deep";
            return false;
        }
        std::optional<json> instanced = resolveTemplateAt(path, read, error, depth + 1);
        json* root = instanced ? soleRoot(*instanced) : nullptr;
        if (instanced && !root) error = fileOf(path) + ": a template that is instanced has one root object";
        if (!root) return false;
        object.erase("instance");
        json made = std::move(*root);
        // The parts are named first, so that the object's children match them by their names.
        const json* name = object.contains("name") ? &object["name"] : nullptr;
        nameInstance(made, name && name->is_string() ? name->get<std::string>() : made.value("name", std::string()));
        overrideObject(made, object);
        object = std::move(made);
        return true;
    }
    if (const auto children = object.find("children"); children != object.end() && children->is_array()) {
        for (json& child : *children) {
            if (!resolveObject(child, read, error, depth)) return false;
        }
    }
    return true;
}

bool resolveInstancesAt(json& document, const TemplateReader& read, std::string& error, int depth) {
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) return true;
    for (json& object : document["objects"]) {
        if (!resolveObject(object, read, error, depth)) return false;
    }
    return true;
}

std::optional<json> resolveTemplateAt(std::string_view path, const TemplateReader& read, std::string& error, int depth) {
    std::vector<std::string> chain;  // the template asked for, its base, the base's base, ...
    std::vector<json> documents;
    std::string next(path);
    for (;;) {
        if (std::find(chain.begin(), chain.end(), next) != chain.end()) {
            std::string names;
            for (const std::string& name : chain) names += platform::quoted(name) + " -> ";
            error = fileOf(chain.back()) + ": the chain of bases comes back: " + names + platform::quoted(next);
            return std::nullopt;
        }
        if (chain.size() > static_cast<std::size_t>(maxTemplateBases)) {
            error = fileOf(path) + ": stands on more than " + std::to_string(maxTemplateBases) + " bases";
            return std::nullopt;
        }
        std::optional<json> document = readDocument(next, read, error);
        if (!error.empty()) return std::nullopt;
        if (!document) {
            error = chain.empty() ? "template missing: templates/" + next
                                  : fileOf(chain.back()) + ": its base " + platform::quoted(next) + " is missing";
            return std::nullopt;
        }
        std::string base;
        JsonFields f(*document, error);
        const bool given = f.find("extends") != nullptr;
        if (f.read("extends", base) && given && base.empty()) f.fail("extends", "must be a template's path");
        if (!error.empty()) {
            error = fileOf(next) + ": " + error;
            return std::nullopt;
        }
        chain.push_back(next);
        documents.push_back(std::move(*document));
        if (base.empty()) break;
        next = base;
    }
    // From the deepest base up, each template is laid over what lies beneath it.
    json whole = std::move(documents.back());
    for (std::size_t i = documents.size() - 1; i-- > 0;) {
        json* root = soleRoot(whole);
        const json* over = soleRoot(documents[i]);
        if (!root || !over) {
            error = fileOf(root ? chain[i] : chain[i + 1]) +
                    ": a template that extends or is extended has one root object";
            return std::nullopt;
        }
        overrideObject(*root, *over);
    }
    if (!resolveInstancesAt(whole, read, error, depth)) return std::nullopt;
    return whole;
}

}  // namespace

std::optional<json> resolveTemplate(std::string_view path, const TemplateReader& read, std::string& error) {
    return resolveTemplateAt(path, read, error, 0);
}

bool resolveInstances(json& document, const TemplateReader& read, std::string& error) {
    return resolveInstancesAt(document, read, error, 0);
}

}  // namespace platform
