#pragma once
// The application: the platform services the game reaches (log, random numbers, preferences,
// resources, input, the component registry), the scene being shown and the change to the next.
// A backend owns the App and calls frame() once per frame after filling the input.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/data_directory.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/scene/registry.h"
#include "platform/scene/scene.h"
#include "platform/scene/visuals.h"

namespace platform {

struct AppConfig {
    std::string assetsRoot;       // the packaged resources
    std::string dataDirectory;    // persistent data (settings file, preferences); empty: keep nothing
    std::string language = "English";  // the device's language as an English name
    glm::vec2 screenSize{540.0f, 960.0f};
    bool languageGiven = false;  // `language` was named on the command line: it outranks the player's choice
    std::string storePage;  // the app store's page of the game; empty: it is in no store
    bool canQuit = true;    // false where the game cannot close itself (a web page)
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
    // The objects of the scene "scenes/" + name + ".json" as its file writes them, not built; nullptr,
    // with a log line, when the file is missing or bad.
    std::shared_ptr<const Prefab> sceneFile(const std::string& name);
    // The scene asked for by loadScene() and not yet loaded, empty when none.
    const std::string& pendingScene() const { return nextScene_; }

    // One frame: the scene's phases, then a requested scene change. `dt` is capped so that a
    // long stall does not make animations jump. `rested` is the time the backend slept before it
    // with the scene at rest: nothing was moving, so it passes whole and the clock keeps time.
    void frame(float dt, float rested = 0.0f);

    // --- application services ---
    glm::vec2 screenSize() const { return screenSize_; }
    // A new size is drawn at once: the picture laid out for the old one is stale.
    void setScreenSize(glm::vec2 size) {
        if (size != screenSize_) scene_->requestFrame();
        screenSize_ = size;
    }
    const std::string& dataDirectory() const { return dataDirectory_; }
    // The data directory's lock and how the saves went; the stores of the player's files write
    // only through it (another copy of the game on the same directory reads them and saves nothing).
    DataDirectory& data() { return *data_; }
    // The one line every scene shows while progress is not being saved; empty while it is. Drawn
    // by the renderer over the scene, worded by setSaveNoticeWording.
    const TextLabel& saveNotice() const { return saveNotice_; }
    // How the notice words each trouble (the localisation's texts); until set, nothing is shown.
    void setSaveNoticeWording(std::function<std::string(SaveTrouble)> wording) { noticeWording_ = std::move(wording); }
    const std::string& language() const { return language_; }
    bool languageGiven() const { return languageGiven_; }
    // The language the texts are shown in, which the renderer picks its fonts by; set by the
    // string table when it loads.
    const std::string& textLanguage() const { return textLanguage_; }
    void setTextLanguage(std::string language) { textLanguage_ = std::move(language); }
    // The store page the game may be rated on, empty when it is in no store.
    const std::string& storePage() const { return storePage_; }
    // Whether quit() can close the game; a web page cannot close itself.
    bool canQuit() const { return canQuit_; }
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
    // How often the data directory's lock and a refused write are tried again, in seconds of frames.
    static constexpr float saveRetrySeconds = 5.0f;

private:
    Log log_;
    Random random_;
    std::unique_ptr<DataDirectory> data_;
    std::unique_ptr<PreferenceStore> prefs_;
    ResourceLoader resources_;
    Input input_;
    ComponentRegistry components_;
    std::unique_ptr<Scene> scene_;
    std::string nextScene_;
    glm::vec2 screenSize_;
    std::string dataDirectory_;
    std::string language_;
    bool languageGiven_;
    std::string textLanguage_;
    std::string storePage_;
    bool canQuit_;
    std::vector<std::string> openedUrls_;
    bool quitRequested_ = false;
    bool visible_ = true;
    int sleepTimeout_ = 0;
    std::function<std::string(SaveTrouble)> noticeWording_;
    SaveTrouble shownTrouble_ = SaveTrouble::none;
    float sinceSaveRetry_ = 0.0f;
    TextLabel saveNotice_;
};

}  // namespace platform
