#pragma once
// The splash and the main menu as the player meets them: an app over the packaged assets in the
// device language of the test's choice, the scenes run through the headless driver and pressed
// where the camera shows their buttons. The screens the menu leads to belong to other parts, so
// "newGame" and "Map" are served as one-object stand-ins.
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "backend/headless/driver.h"
#include "campaign/static_settings_for_map.h"
#include "catalogue/current_state.h"
#include "launch/session.h"
#include "menus/main_menu.h"
#include "platform/app.h"
#include "platform/scene/camera_math.h"
#include "platform/scene/object.h"
#include "preferences/preference_keys.h"
#include "support/process_state.h"
#include "support/test_app.h"
#include "text/localization.h"

namespace menu_testing {

namespace Keys = GameSettings::PreferenceKeys;

// What the build and the device give the menu: a store page to be rated on (none when the game is
// in no store) and a way to quit (none on a web page).
struct Offers {
    std::string storePage = "https://store.example/pyramids";
    bool canQuit = true;
};

// A fresh process on a device set to `language`, with the game's components registered.
struct MenuApp {
    explicit MenuApp(const std::string& language = "English", const Offers& offers = {})
        : dataDirectory(testing_support::makeTempDirectory("data")), app(config(dataDirectory, language, offers)) {
        app.log().capture();
        testing_support::resetProcessState();
        menus::mainMenu::forgetLaunch();
        launch::prepareGame(app);
        for (const char* stand_in : {"newGame", "Map"}) {
            const std::string file = dataDirectory + "/" + stand_in + ".json";
            std::ofstream(file) << R"({"objects": [{"name": ")" << stand_in << R"( screen"}]})";
            app.resources().mount(std::string("scenes/") + stand_in + ".json", file);
        }
    }
    ~MenuApp() {
        testing_support::resetProcessState();
        menus::mainMenu::forgetLaunch();
    }

    static platform::AppConfig config(const std::string& dataDirectory, const std::string& language,
                                      const Offers& offers) {
        platform::AppConfig c = testing_support::testConfig(dataDirectory);
        c.language = language;
        c.storePage = offers.storePage;
        c.canQuit = offers.canQuit;
        return c;
    }

    // Opens `name` and runs its first frame, in which its components start.
    void open(const char* name) {
        ASSERT_TRUE(app.startScene(name)) << name;
        driver.frame();
    }

    platform::Scene& scene() { return app.scene(); }
    menus::mainMenu& menu() { return *scene().find("Main Camera")->getComponent<menus::mainMenu>(); }
    // True when the object exists and is switched on.
    bool shown(platform::ObjectId id) {
        const platform::GameObject* o = scene().get(id);
        return o && o->activeSelf();
    }
    std::string label(const char* name) { return scene().find(name)->text->text; }
    // How many active objects bear `name`.
    int count(const std::string& name) { return testing_support::objectsNamed(scene(), name); }
    // A mouse press on the object where the camera shows it, then one frame.
    void press(const platform::GameObject& o) {
        const glm::vec3 p = platform::worldToScreenPoint(*scene().firstCamera(), o.position(), app.screenSize());
        driver.click({p.x, p.y});
        driver.frame();
    }
    void press(const char* name) { press(*scene().find(name)); }
    void escape() {
        driver.pressKey(platform::Key::Escape);
        driver.frame();
    }
    int soundPlays(const char* name) { return scene().find(name)->sound->playCount; }
    bool soundPlaying(const char* name) { return scene().find(name)->sound->playing; }
    int pref(const char* key) { return app.prefs().getInt(key); }

    std::string dataDirectory;
    platform::App app;
    headless::Driver driver{app};
};

}  // namespace menu_testing
