#include "platform/app.h"

#include <algorithm>

#include "platform/json_reading.h"
#include "platform/scene/prefab.h"

namespace platform {

App::App(const AppConfig& config)
    : resources_(config.assetsRoot, log_),
      scene_(std::make_unique<Scene>(*this, "")),
      screenSize_(config.screenSize),
      dataDirectory_(config.dataDirectory),
      language_(config.language),
      languageGiven_(config.languageGiven),
      storePage_(config.storePage),
      canQuit_(config.canQuit) {
    if (dataDirectory_.empty()) {
        data_ = std::make_unique<DataDirectory>();
        prefs_ = std::make_unique<PreferenceStore>();
    } else {
        data_ = std::make_unique<DataDirectory>(dataDirectory_, log_);
        prefs_ = std::make_unique<PreferenceStore>(dataDirectory_ + "/preferences.json", log_, *data_);
    }
    saveNotice_.size = 0.0f;  // the renderer sizes it to the screen
}

// Members go in reverse order of declaration, so the preferences are destroyed before the
// directory lock is released.
App::~App() = default;

bool App::startScene(const std::string& name) {
    std::shared_ptr<const Prefab> content = sceneFile(name);
    if (!content) return false;
    // The old scene goes whole before the new one is built, so ids never cross scenes.
    scene_.reset();
    scene_ = std::make_unique<Scene>(*this, name);
    content->populate(*scene_);
    return true;
}

std::shared_ptr<const Prefab> App::sceneFile(const std::string& name) {
    const std::string path = "scenes/" + name;
    std::optional<std::string> file = resources_.locate(path, ".json");
    std::optional<std::string> text = file ? resources_.loadText(path + ".json") : std::nullopt;
    if (!text) {
        log_.write("scene missing: " + path + ".json");
        return nullptr;
    }
    std::string error;
    std::optional<nlohmann::json> document = parseJsonData(*text, error);
    if (document && !resources_.resolveInstances(*document, error)) document.reset();
    std::shared_ptr<const Prefab> content =
        document ? Prefab::fromDocument(*document, resources_, error, path + ".json") : nullptr;
    if (!content) log_.write(path + ".json: " + error);
    return content;
}

void App::setVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    scene_->tellVisibility(visible);
}

void App::frame(float dt, float rested) {
    if (rested > 0.0f) scene_->rest(rested);
    // Every few seconds the lock is tried again and refused writes are made again, so saving
    // resumes (and the notice goes) once the other copy has quit or the disk has room. A scene at
    // rest lets the backend sleep, so the next try is also a time to wake at.
    const SaveTrouble before = data_->trouble();
    const bool retrying = before == SaveTrouble::elsewhere || before == SaveTrouble::refused;
    if (retrying) scene_->wakeAt(scene_->time() + saveRetrySeconds - sinceSaveRetry_);
    scene_->tick(std::clamp(dt, 0.0f, maxFrameTime));
    if (retrying) {
        sinceSaveRetry_ += std::clamp(dt, 0.0f, maxFrameTime) + std::max(rested, 0.0f);
        if (sinceSaveRetry_ >= saveRetrySeconds) {
            sinceSaveRetry_ = 0.0f;
            data_->mayWrite();
            data_->retryRefused();
        }
    }
    // Worded when it changes, not every frame: the wording looks the text up in the tables.
    const SaveTrouble trouble = data_->trouble();
    if (trouble != shownTrouble_) {
        shownTrouble_ = trouble;
        saveNotice_.text = trouble == SaveTrouble::none || !noticeWording_ ? std::string() : noticeWording_(trouble);
        scene_->requestFrame();  // the notice is drawn over the scene, outside its look
    }
    if (!nextScene_.empty()) {
        const std::string name = std::move(nextScene_);
        nextScene_.clear();
        startScene(name);
    }
}

}  // namespace platform
