#pragma once
// The map "Map" and the campaign games it starts, played through the headless driver: buttons and
// blocks are tapped where the camera shows them. Small boards of the test's own stand in for the
// packaged level files a campaign plays, and the scenes the map leads to but does not own are stubs.
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "campaign/campaign_table.h"
#include "campaign/map_screen.h"
#include "campaign/progress_carry.h"
#include "catalogue/mahjong_levels.h"
#include "platform/files.h"
#include "scenes/game_fixture.h"

namespace campaign_testing {

// A packaged JSON file ("scenes/Map.json") as it is shipped.
inline nlohmann::json shippedJson(const std::string& path) {
    const std::optional<std::string> text =
        platform::readFileText(testing_support::assetsRoot() + "/" + path, platform::readCap::asset);
    return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
}

// The first scene object of that name among `objects` and their children, depth first; null when
// there is none.
inline nlohmann::json* namedObject(nlohmann::json& objects, const std::string& name) {
    for (nlohmann::json& o : objects) {
        if (o.value("name", "") == name) return &o;
        if (nlohmann::json* found = o.contains("children") ? namedObject(o["children"], name) : nullptr) return found;
    }
    return nullptr;
}

struct MapScene : scene_testing::GameScene {
    MapScene() { stubScene("mainmenu"); }

    // Serves a one-object scene of that name in place of the real one.
    void stubScene(const std::string& name) {
        const std::string file = dataDirectory + "/" + name + ".json";
        std::ofstream(file) << R"({"objects": [{"name": "stub"}]})";
        app.resources().mount("scenes/" + name + ".json", file);
    }
    // Serves `text` as the packaged level file `fileName` ("s1").
    void mountLevel(const std::string& fileName, const std::string& text) {
        const std::string file = dataDirectory + "/" + fileName;
        std::ofstream(file) << text;
        app.resources().mount("Levels/" + fileName, file);
    }
    // Serves a small board in place of the level file that button `number` of the open map plays.
    void mountButtonLevel(int number) { mountLevel(fileOf(number), scene_testing::quad); }
    // Stores progress as the map of today counts it.
    void storeProgress(int completed) {
        app.prefs().setInt(GameSettings::PreferenceKeys::CompletedLevels, completed);
        app.prefs().setInt(GameSettings::PreferenceKeys::CampaignEdition, campaign::thisEdition);
    }
    // Opens the map and runs its first frame.
    void openMap() {
        ASSERT_TRUE(app.startScene("Map"));
        driver.frame();
    }

    // How many level buttons the open map lists.
    int buttonCount() { return static_cast<int>(scene().findComponent<campaign::MapLevelManager>()->MapLevels.size()); }
    platform::GameObject& buttonObject(int number) { return *scene().find("Level" + std::to_string(number)); }
    campaign::Level& button(int number) { return *buttonObject(number).getComponent<campaign::Level>(); }
    // The level file the button plays ("d4").
    std::string fileOf(int number) { return campaign::levelFileName(button(number).LevelType, button(number).LevelName); }
    void tapButton(int number) { tap(buttonObject(number)); }
    // True when the object is switched on; looks that are off cannot be found by name.
    bool on(platform::ObjectId id) { return scene().get(id)->activeSelf(); }
    platform::GameObject& content() { return *scene().find("Map"); }

    // Takes the first free pair on show.
    void takeFreePair() {
        std::vector<platform::ObjectId> pair;
        for (const board::FreePair& record : board().FreeBlocks) {
            if (record.free && pair.size() < 2) pair.push_back(record.block);
        }
        ASSERT_EQ(pair.size(), 2u) << "no free pair left";
        for (platform::ObjectId id : pair) tap(*scene().get(id));
        driver.frame();
    }
    // Clears the board on show pair by pair, then runs the frame that decides the game and the one
    // that shows its dialog.
    void clearBoard() {
        while (label("blockCountText") != "0" && !::testing::Test::HasFatalFailure()) takeFreePair();
        driver.frame();
    }
    // Runs a freshly loaded game scene's first frame and, on a double-sided board, hides the swipe
    // tutorial with a tap.
    void startGame() {
        driver.frame();
        if (!GameSettings::CurrentState::gui_switcher2) driver.tap({1.0f, 1.0f});
    }
};

}  // namespace campaign_testing
