#pragma once
// The scene "dualSideGame" on a level of the test's own, played through the headless driver the
// way a player's finger would: blocks and buttons are tapped where the camera shows them.
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "backend/headless/driver.h"
#include "board/block_name.h"
#include "campaign/static_settings_for_map.h"
#include "catalogue/current_state.h"
#include "launch/session.h"
#include "platform/scene/object.h"
#include "platform/scene/view_zoom.h"
#include "play/level_build.h"
#include "preferences/preference_keys.h"
#include "support/process_state.h"
#include "support/test_app.h"
#include "text/localization.h"

namespace scene_testing {

// Two layers of two blocks each, one straight above the other: the top pair is free from the
// front only, the bottom pair from the back only.
inline const char* twoByTwo = "Stack\n2\n1\n2\n4\n11\n1\n2\n4\n11\n";
// One layer of two rows of two: every block is free from both sides.
inline const char* quad = "Quad\n1\n2\n2\n4\n11\n11\n";
// Markers, dialogs and bursts come and go by name.
using testing_support::objectsNamed;

// One layer of eight rows, every other cell filled: 32 blocks, all free, under most of the middle
// of the screen.
inline const char* wide =
    "Wide\n1\n8\n8\n4\n10101010\n01010101\n10101010\n01010101\n10101010\n01010101\n10101010\n01010101\n";

struct GameScene : ::testing::Test {
    std::string dataDirectory = testing_support::makeTempDirectory("data");
    testing_support::TestApp t{dataDirectory};
    platform::App& app = t.app;
    headless::Driver driver{app};

    GameScene() {
        testing_support::resetProcessState();
        launch::prepareGame(app);
        app.prefs().setInt(GameSettings::PreferenceKeys::Sound, 1);
    }
    ~GameScene() override {
        testing_support::resetProcessState();
    }

    // Chooses `levelText` for a free game, as the launcher's --level does.
    void choose(const std::string& levelText, bool single = false) {
        const std::string file = dataDirectory + "/level";
        std::ofstream(file) << levelText;
        std::string error;
        ASSERT_TRUE(launch::chooseLevel(app, file, single, error)) << error;
    }
    // Opens the game scene on `levelText` and runs its first frame.
    void open(const std::string& levelText, bool single = false, bool hideTutorial = true) {
        choose(levelText, single);
        ASSERT_TRUE(app.startScene("dualSideGame"));
        driver.frame();
        // A double-sided game opens with the swipe tutorial over the board: a first tap hides it.
        if (!single && hideTutorial) driver.tap({1.0f, 1.0f});
    }

    platform::Scene& scene() { return app.scene(); }
    play::levelBuild& controller() { return *scene().find("Main Camera")->getComponent<play::levelBuild>(); }
    board::currentLevel& board() { return controller().board(); }
    std::string label(const char* name) { return scene().find(name)->text->text; }

    platform::GameObject& block(int number) {
        return *scene().get(board().blocksOnLevel.at(static_cast<std::size_t>(number)));
    }
    // The object's screen point as the camera shows it, through the board's zoom.
    glm::vec2 screenPoint(const platform::GameObject& object) {
        return platform::shownAt(*scene().firstCamera(), object, app.screenSize());
    }
    void tap(const platform::GameObject& object) { driver.tap(screenPoint(object)); }
    void tapBlock(int number) { tap(block(number)); }
    void tapNamed(const char* name) { tap(*scene().find(name)); }
    // A mouse press on a dialog's button.
    void click(const char* name) {
        driver.click(screenPoint(*scene().find(name)));
        driver.frame();
    }
    // Deals tiles by hand, on the board and in the blocks' names. Recounts the free pairs.
    void setTiles(std::initializer_list<int> tiles) {
        int number = 0;
        for (int tile : tiles) {
            board().pile.setTile(number, tile);
            platform::GameObject& b = block(number++);
            board::BlockName name = *board::parseBlockName(b.name);
            name.tile = tile;
            b.name = board::blockName(name);
        }
        board().countFreePair();
    }
    // True when the object exists and is switched on (find() sees only active objects).
    bool shown(platform::ObjectId id) {
        const platform::GameObject* o = scene().get(id);
        return o && o->activeSelf();
    }
    int soundPlays(const char* name) { return scene().find(name)->sound->playCount; }
    // Log lines that are a bare number: they say nothing to whoever reads stderr or the console.
    int bareNumberLines() {
        int count = 0;
        for (const std::string& line : t.app.log().lines()) {
            count += !line.empty() && line.find_first_not_of("0123456789") == std::string::npos;
        }
        return count;
    }
};

}  // namespace scene_testing
