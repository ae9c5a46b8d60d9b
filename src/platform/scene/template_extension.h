#pragma once
// Templates that extend other templates, and objects that instance a template: the base's document
// is read first (itself resolved the same way) and the extending file or the instancing object is
// laid over it, as prefab.h describes, before the whole is read as one template or scene. The
// chain of bases is bounded and may not come back to a template on it; instances nest at most
// maxTemplateBases deep.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

// How many templates one may stand on, its base, the base's base and so on.
inline constexpr int maxTemplateBases = 8;

// Reads the file of the template at a path ("dialogs/message"); nothing when there is none.
using TemplateReader = std::function<std::optional<std::string>(std::string_view path)>;

// The document of the template at `path` with every base it extends laid beneath it and no
// "extends" left; nothing, with `error` set, when a file of the chain is missing or damaged, the
// chain is longer than maxTemplateBases or comes back to a template on it. The error names the
// file at fault.
std::optional<nlohmann::json> resolveTemplate(std::string_view path, const TemplateReader& read, std::string& error);

// Lays every object of `document` (a scene's or a template's, at any depth) that says "instance":
// PATH over the template at PATH, resolved as above; false, with `error` naming the file at fault,
// when one cannot be resolved.
bool resolveInstances(nlohmann::json& document, const TemplateReader& read, std::string& error);

}  // namespace platform
