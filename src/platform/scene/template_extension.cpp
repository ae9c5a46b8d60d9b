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

}  // namespace

std::optional<json> resolveTemplate(std::string_view path, const TemplateReader& read, std::string& error) {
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
        const std::optional<std::string> text = read(next);
        if (!text) {
            error = chain.empty() ? "template missing: templates/" + next
                                  : fileOf(chain.back()) + ": its base " + platform::quoted(next) + " is missing";
            return std::nullopt;
        }
        std::optional<json> document = parseJsonData(*text, error);
        std::string base;
        if (document) {
            JsonFields f(*document, error);
            const bool given = f.find("extends") != nullptr;
            if (f.read("extends", base) && given && base.empty()) f.fail("extends", "must be a template's path");
        }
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
    return whole;
}

}  // namespace platform
