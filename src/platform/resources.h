#pragma once
// The resource loader: packaged assets by path under one root folder. A path is a relative,
// '/'-separated name without extension ("Levels/d1", "blocks/mark", "textures/texture"); one
// that would leave the root ("..", absolute paths, backslashes) is refused and logged, and so is a
// file too large for its kind (level files, localisation tables and other assets: see files.h).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace platform {

class Log;
class Prefab;
class AnimationClip;
struct ReadProblem;

class ResourceLoader {
public:
    ResourceLoader(std::string root, Log& log);

    // The text of a packaged text resource, or nothing when there is none. A file that is there
    // but refused (too large, not a file, unreadable) is logged, unless the caller takes the
    // reason in `problem` to write one line of its own.
    std::optional<std::string> loadText(std::string_view path, ReadProblem* problem = nullptr);
    // A template from "templates/" + path + ".json" with the templates it extends beneath it
    // (cached), or nullptr when it or one of its bases is missing or bad.
    std::shared_ptr<const Prefab> loadTemplate(std::string_view path);
    // Lays every object of a scene's `document` that instances a template over that template
    // (prefab.h); false, with `error` naming the file at fault, when one cannot be read.
    bool resolveInstances(nlohmann::json& document, std::string& error);
    // A clip from "anims/" + path + ".json" (cached), or nullptr when it is missing or bad.
    std::shared_ptr<const AnimationClip> loadClip(std::string_view path);
    // The bytes of a packaged picture or sound (extension ".png", ".ogg") for its
    // decoder. Nothing, with `problem` saying why ("is missing", ...), when it is not there or
    // cannot be read, and when its digest is not the one the build recorded: damaged bytes never
    // reach a decoder (that refusal is logged here). Digests are checked only once
    // checkPackagedDigests() said the root is the game's own package; a file the build did not
    // package has no digest to match and is read as it is.
    std::optional<std::vector<std::uint8_t>> loadDecodable(std::string_view path, std::string_view extension,
                                                           std::string& problem);
    // Says that the root is the package the build made (not a maintainer's --assets folder or a
    // test's), so that loadDecodable checks its files against the recorded digests.
    void checkPackagedDigests() { checksDigests_ = true; }
    // The file of a resource with the given extension (".png", ".ogg", ".ttf"), or nothing.
    std::optional<std::string> locate(std::string_view path, std::string_view extension);

    // Serves the file `file` as the resource `path` (with its extension, "Levels/d0"): how a
    // maintainer opens a level file of their own. Only the launcher and tests mount files; what the
    // game asks for is still confined to the root.
    void mount(std::string path, std::string file) { mounted_[std::move(path)] = std::move(file); }

    // True when the path stays inside the root.
    static bool isConfined(std::string_view path);
    const std::string& root() const { return root_; }
    // How many files were read so far (tests check that caches work).
    int readCount() const { return readCount_; }

private:
    // The file of a template ("dialogs/message"), quietly nothing when there is none; read once,
    // since a scene may instance one template many times.
    std::optional<std::string> readTemplateFile(std::string_view path);
    std::optional<std::string> readConfined(std::string_view path, std::string_view extension,
                                            ReadProblem* problem = nullptr);

    std::string root_;
    std::map<std::string, std::string, std::less<>> mounted_;
    Log* log_;
    int readCount_ = 0;
    bool checksDigests_ = false;
    std::map<std::string, std::shared_ptr<const Prefab>, std::less<>> templates_;
    std::map<std::string, std::optional<std::string>, std::less<>> templateFiles_;
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips_;
};

}  // namespace platform
