// The entry point: reads the command line, makes the application and hands it to a backend.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#ifdef __EMSCRIPTEN__
#include "backend/gl/web_loop.h"
#include "backend/gl/web_page.h"
#else
#include "backend/gl/desktop_loop.h"
#endif
#include "backend/headless/driver.h"
#include "launch/install_layout.h"
#include "launch/options.h"
#include "launch/session.h"
#include "platform/app.h"
#include "text/device_language.h"
#include "ui/scene_names.h"

namespace {

// $XDG_DATA_HOME/pyramids, else ~/.local/share/pyramids; empty when neither can be found. A
// relative XDG_DATA_HOME is ignored, as the XDG rules ask. The browser's is the folder kept in
// IndexedDB.
std::string defaultDataDirectory() {
#ifdef __EMSCRIPTEN__
    return gl::web::dataDirectory;
#else
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::string(xdg) + "/pyramids";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/pyramids";
    return {};
#endif
}

// The packaged resources: the page's preloaded folder, or share/pyramids beside the executable's bin.
std::string defaultAssetsRoot([[maybe_unused]] const char* argv0) {
#ifdef __EMSCRIPTEN__
    return PYRAMIDS_ASSETS_DIR;
#else
    return launch::assetsBesideExecutable(launch::runningExecutable(argv0));
#endif
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    std::optional<launch::Options> options =
        launch::parseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "pyramids: %s\n%s", error.c_str(), launch::usage());
        return 2;
    }
    if (options->help) {
        std::fputs(launch::helpText(options->dataDirectory.value_or(defaultDataDirectory())).c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("%s\n", launch::versionText().c_str());
        return 0;
    }

    platform::AppConfig config;
    config.assetsRoot = options->assetsRoot.empty() ? defaultAssetsRoot(argv[0]) : options->assetsRoot;
    config.dataDirectory = options->dataDirectory.value_or(defaultDataDirectory());
    config.languageGiven = options->language.has_value();
    config.storePage = PYRAMIDS_STORE_PAGE;
    if (options->language) config.language = *options->language;
#ifdef __EMSCRIPTEN__
    else config.language = text::languageOfLocale(gl::web::pageLocale());
    config.canQuit = false;  // a page cannot close itself
#else
    else config.language = text::desktopLanguage();
#endif
    platform::App app(config);
    // The game's own package, not a maintainer's folder: its pictures and sounds are checked
    // against the digests the build recorded before they are decoded.
    if (options->assetsRoot.empty()) app.resources().checkPackagedDigests();
    launch::prepareGame(app);
    if (config.dataDirectory.empty()) {
        app.log().write("no data directory (--data-dir is empty, or neither XDG_DATA_HOME nor HOME is set): "
                        "nothing of this run is saved");
        app.data().reportNowhere();
    }

    std::string scene = options->scene;
    if (options->level) {
        if (!launch::chooseLevel(app, *options->level, options->single, error)) {
            std::fprintf(stderr, "pyramids: %s\n", error.c_str());
            return 2;
        }
        // A chosen level opens its board at once unless another scene was asked for.
        if (scene == launch::Options{}.scene) scene = ui::scenes::Game;
    }
    if (!app.startScene(scene)) {
        std::fprintf(stderr, "pyramids: no scene \"%s\"\n", scene.c_str());
        return 2;
    }
#ifdef __EMSCRIPTEN__
    if (!options->headless) return gl::runWeb(app);
#else
    if (!options->headless) {
        return gl::runDesktop(app, {options->fullscreen, options->frames, options->screenshot, options->stats || options->statsOverBoard,
                                     options->stats});
    }
#endif
    headless::Driver driver(app);
    driver.frames(options->frames);
    return 0;
}
