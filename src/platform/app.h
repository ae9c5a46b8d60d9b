#pragma once
// The application: the platform services the game reaches (log, random numbers, preferences,
// resources, input, the component registry), the scene being shown and the change to the next.
// A backend owns the App and calls frame() once per frame after filling the input.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/directory_lock.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/scene/registry.h"
#include "platform/scene/scene.h"

namespace platform {

struct AppConfig {
    std::string assetsRoot;       // the packaged resources
    std::string dataDirectory;    // persistent data (settings file, preferences); empty: keep nothing
    std::string language = "English";  // the device's language as an English name
    glm::vec2 screenSize{540.0f, 960.0f};
};

class App {
public:
    explicit App(const AppConfig& config);
    ~App();

    Log& log() { return log_; }
    Random& random() { return random_; }
    PreferenceStore& prefs() { return *prefs_; }
    ResourceLoader& resources() { return resources_; }
    Input& input() { return input_; }
    ComponentRegistry& components() { return components_; }
    const ComponentRegistry& components() const { return components_; }

    // The scene being shown; an empty scene named "" before the first load.
    Scene& scene() { return *scene_; }
    // Asks for the scene "scenes/" + name + ".json" to replace this one at the end of the frame.
    void loadScene(const std::string& name) { nextScene_ = name; }
    // Replaces the scene at once (start-up, tests). False when the scene file is missing or bad.
    bool startScene(const std::string& name);
    // The scene asked for by loadScene() and not yet loaded, empty when none.
    const std::string& pendingScene() const { return nextScene_; }

    // One frame: the scene's phases, then a requested scene change. `dt` is capped so that a
    // long stall does not make animations jump.
    void frame(float dt);

    // --- application services ---
    glm::vec2 screenSize() const { return screenSize_; }
    void setScreenSize(glm::vec2 size) { screenSize_ = size; }
    const std::string& dataDirectory() const { return dataDirectory_; }
    // Whether the player's files may be written: only while this app holds the data directory
    // (another copy of the game on the same directory reads them and saves nothing).
    FileAccess dataAccess() const {
        return dataLock_ && dataLock_->held() ? FileAccess::readWrite : FileAccess::readOnly;
    }
    const std::string& language() const { return language_; }
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Opens a link in the device's browser (the backend acts on it).
    void openUrl(const std::string& url) { openedUrls_.push_back(url); }
    std::vector<std::string>& openedUrls() { return openedUrls_; }
    // The screen's sleep time-out in seconds; -1 keeps the screen on.
    void setSleepTimeout(int seconds) { sleepTimeout_ = seconds; }
    int sleepTimeout() const { return sleepTimeout_; }

    // Whether the player can see the game: false while the page is hidden or the window is
    // iconified, and once it closes. A change is told to the scene's components.
    bool visible() const { return visible_; }
    void setVisible(bool visible);

    static constexpr float maxFrameTime = 0.1f;

private:
    Log log_;
    Random random_;
    std::unique_ptr<DirectoryLock> dataLock_;  // none without a usable data directory
    std::unique_ptr<PreferenceStore> prefs_;
    ResourceLoader resources_;
    Input input_;
    ComponentRegistry components_;
    std::unique_ptr<Scene> scene_;
    std::string nextScene_;
    glm::vec2 screenSize_;
    std::string dataDirectory_;
    std::string language_;
    std::vector<std::string> openedUrls_;
    bool quitRequested_ = false;
    bool visible_ = true;
    int sleepTimeout_ = 0;
};

}  // namespace platform
