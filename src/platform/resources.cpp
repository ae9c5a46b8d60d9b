/*
 * Finds packaged files by relative name, reads them under a size cap and, for templates and clips,
 * parses and caches the result. Each read gets its file from locate(), which checks the name,
 * prefers a mounted file and only then looks under the root. The parsed caches keep failures as
 * null, so a bad template or clip is tried and logged once, and a file changed afterwards is not
 * noticed. Templates have a second cache of raw file texts, which loadTemplate() and
 * resolveInstances() share.
 */
#include "platform/resources.h"

#include <nlohmann/json.hpp>

#include "platform/anim/clip.h"
#include "platform/files.h"
#include "platform/json_reading.h"
#include "platform/log.h"
#include "platform/packaged_digests.h"
#include "platform/scene/prefab.h"
#include "platform/scene/template_extension.h"
#include "platform/sha256.h"

namespace platform {

namespace {

// substr() stops at the end of the text, so a text shorter than the prefix simply compares
// unequal.
bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Level files and localisation tables have caps of their own, any other asset the general one.
std::size_t readCapOf(std::string_view path) {
    // The cap follows the resource name, not the file behind it: a file mounted as "Levels/d0"
    // still gets the level cap.
    if (startsWith(path, "Levels/")) return readCap::levelFile;
    if (startsWith(path, "Localization/")) return readCap::localisationTable;
    return readCap::asset;
}

}  // namespace

ResourceLoader::ResourceLoader(std::string root, Log& log) : root_(std::move(root)), log_(&log) {}

bool ResourceLoader::isConfined(std::string_view path) {
    // Backslash and colon are separators or drive marks on some systems, and a NUL would end the
    // name early wherever it is passed on as a C string.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find(':') != std::string_view::npos || path.find('\0') != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
    // The <= lets a trailing slash show its empty last segment: "a/" gives "a", then "" at start
    // 2, and is refused. For "a/b" start runs 0, 2, 4 and the loop ends. Whole segments are
    // compared, so "a..b" passes.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::string> ResourceLoader::locate(std::string_view path, std::string_view extension) {
    // Only the path is checked, so the extension should be a fixed one chosen by the calling code.
    if (!isConfined(path)) {
        log_->write("resource path refused, it leaves the assets folder: " + std::string(path));
        return std::nullopt;
    }
    std::string name = std::string(path) + std::string(extension);
    // Mounted names include the extension. The file is returned without an existence test, so a
    // missing one shows only when it is read.
    if (auto it = mounted_.find(name); it != mounted_.end()) return it->second;
    std::string file = root_ + "/" + name;
    if (!fileExists(file)) return std::nullopt;
    return file;
}

std::optional<std::string> ResourceLoader::readConfined(std::string_view path, std::string_view extension,
                                                        ReadProblem* problem) {
    ReadProblem own;
    ReadProblem& why = problem ? *problem : own;
    // Clears what an earlier call left in the caller's object; when locate() finds nothing, the
    // caller gets this default state.
    why = ReadProblem{};
    std::optional<std::string> file = locate(path, extension);
    if (!file) return std::nullopt;
    ++readCount_;
    std::optional<std::string> text = readFileText(*file, readCapOf(path), &why);
    if (!text && !problem) log_->write(*file + ": " + why.text);
    return text;
}

std::optional<std::vector<std::uint8_t>> ResourceLoader::loadDecodable(std::string_view path, std::string_view extension,
                                                                       std::string& problem) {
    const std::optional<std::string> file = locate(path, extension);
    if (!file) {
        problem = "is missing";
        return std::nullopt;
    }
    ++readCount_;
    ReadProblem why;
    std::optional<std::vector<std::uint8_t>> bytes = readFileBytes(*file, readCap::asset, &why);
    if (!bytes) {
        problem = why.text;
        return std::nullopt;
    }
    const std::string name = std::string(path) + std::string(extension);
    // A mounted file stands in for the packaged one, so its bytes are not held to the recorded
    // digest. An empty value here skips the comparison below.
    const std::optional<std::string_view> recorded =
        !checksDigests_ || mounted_.count(name) ? std::nullopt : packagedDigest(name);
    if (recorded && sha256Hex(bytes->data(), bytes->size()) != *recorded) {
        problem = "is damaged (its digest is not the packaged file's), so it is not decoded";
        log_->write(*file + ": " + problem);
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> ResourceLoader::loadText(std::string_view path, ReadProblem* problem) {
    // Text resources are stored as they are named, or with ".txt" / ".xml" as their name says.
    return readConfined(path, "", problem);
}

std::shared_ptr<const Prefab> ResourceLoader::loadTemplate(std::string_view path) {
    // The entry found may be null, which marks a template that failed before.
    if (auto it = templates_.find(path); it != templates_.end()) return it->second;
    const std::string resource = "templates/" + std::string(path);
    std::string error;
    const std::optional<nlohmann::json> document =
        resolveTemplate(path, [this](std::string_view file) { return readTemplateFile(file); }, error);
    std::shared_ptr<const Prefab> prefab =
        document ? Prefab::fromDocument(*document, *this, error, resource + ".json") : nullptr;
    // The two stages share `error`: the text from resolving is logged as it stands, while the one
    // from building the prefab gets the file name put in front.
    if (!document) log_->write(error);
    else if (!prefab) log_->write(resource + ".json: " + error);
    templates_.emplace(std::string(path), prefab);
    return prefab;
}

bool ResourceLoader::resolveInstances(nlohmann::json& document, std::string& error) {
    // The qualifier is needed, since inside the class the plain name finds this two-argument
    // member and hides the free function.
    return platform::resolveInstances(document, [this](std::string_view file) { return readTemplateFile(file); }, error);
}

std::optional<std::string> ResourceLoader::readTemplateFile(std::string_view path) {
    if (auto it = templateFiles_.find(path); it != templateFiles_.end()) return it->second;
    // The optional is stored even when empty, so a template file that is absent is looked for once
    // only.
    return templateFiles_.emplace(std::string(path), readConfined("templates/" + std::string(path), ".json")).first->second;
}

std::shared_ptr<const AnimationClip> ResourceLoader::loadClip(std::string_view path) {
    if (auto it = clips_.find(path); it != clips_.end()) return it->second;
    const std::string resource = "anims/" + std::string(path);
    std::optional<std::string> text = readConfined(resource, ".json");
    std::shared_ptr<const AnimationClip> clip;
    if (!text) {
        // For a file that is there but cannot be read, readConfined() has already logged the
        // reason, and this line follows it.
        log_->write("clip missing: " + resource);
    } else {
        std::string error;
        std::optional<AnimationClip> parsed;
        // Both steps report through `error`, and `parsed` stays empty if either fails, so the one
        // branch below logs both cases.
        if (const std::optional<nlohmann::json> data = parseJsonData(*text, error)) parsed = AnimationClip::fromJson(*data, error);
        if (parsed) {
            clip = std::make_shared<const AnimationClip>(std::move(*parsed));
        } else {
            log_->write(resource + ".json: " + error);
        }
    }
    clips_.emplace(std::string(path), clip);
    return clip;
}

}  // namespace platform
