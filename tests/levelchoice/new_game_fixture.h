#pragma once
// The scene "newGame" over the packaged levels, driven through the headless driver the way a
// player would: presses where the camera shows a button, swipes over the touch zone, arrow keys.
// The main menu has run before (it made the settings editor); its own scene is a stand-in.
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "backend/headless/driver.h"
#include "board/block_name.h"
#include "board/level_file.h"
#include "campaign/static_settings_for_map.h"
#include "catalogue/current_state.h"
#include "catalogue/mahjong_levels.h"
#include "catalogue/settings_editor.h"
#include "launch/session.h"
#include "levelchoice/level_select.h"
#include "levelchoice/start_new_game.h"
#include "platform/files.h"
#include "platform/scene/camera_math.h"
#include "preferences/preference_keys.h"
#include "support/process_state.h"
#include "support/test_app.h"
#include "text/localization.h"

namespace newgame_testing {

using GameSettings::CurrentState;

struct NewGameScreen : ::testing::Test {
    std::string dataDirectory = testing_support::makeTempDirectory("data");
    testing_support::TestApp t{dataDirectory};
    platform::App& app = t.app;
    headless::Driver driver{app};

    NewGameScreen() {
        testing_support::resetProcessState();
        launch::prepareGame(app);
        app.prefs().setInt(GameSettings::PreferenceKeys::Sound, 1);
        CurrentState::editor = std::make_shared<GameSettings::SettingsEditor>(app);
        const std::string menu = dataDirectory + "/mainmenu.json";
        std::ofstream(menu) << R"({"objects": [{"name": "main menu"}]})";
        app.resources().mount("scenes/mainmenu.json", menu);
    }
    ~NewGameScreen() override {
        testing_support::resetProcessState();
    }

    // Writes the settings file an earlier visit would have left: the packaged catalogue with
    // `number` selected in the kind `single` names, after `edit` has changed the catalogue or
    // CurrentState. The process then starts afresh.
    void store(bool single, int number, const std::function<void(levels::MahjongLevels&)>& edit = {}) {
        CurrentState::levels = std::make_shared<levels::MahjongLevels>();
        CurrentState::levels->initializeLevels(app);
        if (edit) edit(*CurrentState::levels);
        CurrentState::gui_switcher2 = single;
        (single ? CurrentState::SelectedSingleLevelNumber : CurrentState::SelectedDualLevelNumber) = number;
        ASSERT_TRUE(CurrentState::editor->SaveSettingsToDisk());
        forgetState();
    }
    // A new process: nothing held but the editor the main menu makes.
    void forgetState() {
        CurrentState::reset();
        CurrentState::editor = std::make_shared<GameSettings::SettingsEditor>(app);
    }
    // Opens the screen and runs its first frame (every start-up).
    void open() {
        ASSERT_TRUE(app.startScene("newGame"));
        driver.frame();
    }

    platform::Scene& scene() { return app.scene(); }
    levelchoice::LevelSelect& carousel() { return *scene().find("Main Camera")->getComponent<levelchoice::LevelSelect>(); }
    levelchoice::startNewGame& screen() { return *scene().find("Main Camera")->getComponent<levelchoice::startNewGame>(); }
    platform::GameObject& named(const char* name) {
        platform::GameObject* o = scene().find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    std::string label(const char* name) { return named(name).text->text; }
    std::string text(const char* key) { return Velmora::Localization::GetString(key); }

    glm::vec2 screenPoint(const platform::GameObject& object) {
        const glm::vec3 p = platform::worldToScreenPoint(*scene().firstCamera(), object.position(), app.screenSize());
        return {p.x, p.y};
    }
    // A mouse press on the object, run in the next frame.
    void click(const char* name) {
        driver.click(screenPoint(named(name)));
        driver.frame();
    }
    // A horizontal swipe of 300 pixels across the middle of `over`; `toLeft` swipes leftward.
    void swipe(const char* over, bool toLeft) {
        const glm::vec2 centre = screenPoint(named(over));
        const glm::vec2 half(toLeft ? -150.0f : 150.0f, 8.0f);
        driver.swipe(centre - half, centre + half);
    }
    // Runs frames until the carousel rests.
    void settle() {
        for (int frame = 0; frame < 300 && carousel().moving(); ++frame) driver.frame();
        ASSERT_FALSE(carousel().moving());
    }

    // How many packaged levels of a kind there are: d1, d2, ... (or s1, ...) up to the first gap.
    int packagedLevels(bool single) {
        const std::string letter = single ? "s" : "d";
        int count = 0;
        while (app.resources().loadText("Levels/" + letter + std::to_string(count + 1))) ++count;
        return count;
    }
    // The cells holding a block of a packaged level, as "x,y,z".
    std::set<std::string> cellsOfLevel(const std::string& fileName) {
        std::string error;
        const std::optional<board::LevelFile> level =
            board::parseLevelFile(app.resources().loadText("Levels/" + fileName).value_or(""), error);
        std::set<std::string> cells;
        if (!level) return cells;
        for (std::size_t y = 0; y < level->layers.size(); ++y) {
            const board::LevelLayer& layer = level->layers[y];
            for (int z = 0; z < layer.rows; ++z) {
                for (int x = 0; x < layer.columns; ++x) {
                    if (layer.cells(z, x) == 1) cells.insert(std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z));
                }
            }
        }
        return cells;
    }
    // The cells of the blocks of the one preview inside the carousel container of that name.
    std::set<std::string> cellsInContainer(const char* name) {
        const platform::GameObject& container = named(name);
        EXPECT_EQ(container.children().size(), 1u) << name;
        std::set<std::string> cells;
        if (container.children().empty()) return cells;
        const platform::GameObject* preview = scene().get(container.children().front());
        for (platform::ObjectId id : preview->children()) {
            const board::BlockName b = *board::parseBlockName(scene().get(id)->name);
            cells.insert(std::to_string(b.x) + "," + std::to_string(b.y) + "," + std::to_string(b.z));
        }
        return cells;
    }
    // Expects the three containers to hold the previews of these entries of the kind's list.
    void expectShown(bool single, int left, int centre, int right) {
        const char letter = single ? 's' : 'd';
        const auto file = [&](int k) { return std::string(1, letter) + std::to_string(k + 1); };
        EXPECT_EQ(cellsInContainer("LeftContainer"), cellsOfLevel(file(left))) << "left " << left;
        EXPECT_EQ(cellsInContainer("CentralContainer"), cellsOfLevel(file(centre))) << "centre " << centre;
        EXPECT_EQ(cellsInContainer("RightContainer"), cellsOfLevel(file(right))) << "right " << right;
        EXPECT_EQ(carousel().centralNumber(), centre);
    }
    int objectsNamed(const std::string& name) { return testing_support::objectsNamed(scene(), name); }
    int soundPlays(const char* name) { return named(name).sound->playCount; }
    bool settingsSaved() { return platform::fileExists(dataDirectory + "/game.settings"); }
};

}  // namespace newgame_testing
