#include "platform/app.h"

#include <algorithm>

#include "platform/scene/prefab.h"

namespace platform {

App::App(const AppConfig& config)
    : resources_(config.assetsRoot, log_),
      scene_(std::make_unique<Scene>(*this, "")),
      screenSize_(config.screenSize),
      dataDirectory_(config.dataDirectory),
      language_(config.language) {
    if (dataDirectory_.empty()) {
        prefs_ = std::make_unique<PreferenceStore>();
    } else {
        const std::string savesNothing = "; this run saves neither the preferences nor the settings file";
        if (!makeDirectories(dataDirectory_)) {
            log_.write(dataDirectory_ + ": cannot create the data directory" + savesNothing);
        } else {
            dataLock_ = std::make_unique<DirectoryLock>(dataDirectory_);
            if (!dataLock_->held()) log_.write(dataDirectory_ + ": " + dataLock_->problem() + savesNothing);
        }
        prefs_ = std::make_unique<PreferenceStore>(dataDirectory_ + "/preferences.json", log_, dataAccess());
    }
}

App::~App() = default;

bool App::startScene(const std::string& name) {
    const std::string path = "scenes/" + name;
    std::optional<std::string> file = resources_.locate(path, ".json");
    std::optional<std::string> text = file ? resources_.loadText(path + ".json") : std::nullopt;
    if (!text) {
        log_.write("scene missing: " + path + ".json");
        return false;
    }
    std::string error;
    std::shared_ptr<const Prefab> content = Prefab::fromJson(*text, resources_, error, path + ".json");
    if (!content) {
        log_.write(path + ".json: " + error);
        return false;
    }
    // The old scene goes whole before the new one is built, so ids never cross scenes.
    scene_.reset();
    scene_ = std::make_unique<Scene>(*this, name);
    content->populate(*scene_);
    return true;
}

void App::setVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    scene_->tellVisibility(visible);
}

void App::frame(float dt) {
    scene_->tick(std::clamp(dt, 0.0f, maxFrameTime));
    if (!nextScene_.empty()) {
        const std::string name = std::move(nextScene_);
        nextScene_.clear();
        startScene(name);
    }
}

}  // namespace platform
