// [Map] the scene "Map" through the screen: the looks of the buttons from the stored progress, the
// campaign table, the scroll, the dotted path, a level button's start, the back button and Escape.
#include <glm/gtc/quaternion.hpp>

#include "campaign/map_touches.h"
#include "catalogue/settings_editor.h"
#include "map_fixture.h"

namespace {

using campaign::MapLevelManager;
using campaign::StaticSettingsForMap;
using campaign_testing::MapScene;
using campaign_testing::namedObject;
using GameSettings::CurrentState;
namespace keys = GameSettings::PreferenceKeys;

// Plays the packaged map scene through the headless driver and checks what the screen shows and
// what a level start leaves in the statics. Most tests store preferences first and then open the
// map, because the looks of the buttons, the scroll and the campaign table are set up as the scene
// opens. Taps, keys and drags follow, each given frames to take effect. The expected values come
// from the buttons and the catalogue where possible, so the tests hold when the path is reordered.
TEST_F(MapScene, AFirstRunOpensTheFirstButtonAndNumbersThemAll) {
    openMap();
    const int count = buttonCount();
    EXPECT_EQ(content().local.position, glm::vec3(MapLevelManager::restingX, 0.0f, 0.0f));
    EXPECT_TRUE(on(button(1).LevelOpened));
    EXPECT_FALSE(on(button(1).LevelClosed));
    EXPECT_EQ(buttonObject(1).local.scale, glm::vec3(MapLevelManager::openScale));
    for (int n = 1; n <= count; ++n) {
        campaign::Level& b = button(n);
        // The number comes from the button's place on the path, not from the level file it plays.
        EXPECT_EQ(b.LevelNumber, n);
        EXPECT_EQ(scene().get(b.Text)->text->text, std::to_string(n));
        EXPECT_FALSE(on(b.LevelCompleted)) << n;
        EXPECT_EQ(on(b.LevelClosed), n > 1) << n;
    }
    // The path opens in the day skin; each row is its button's level with the catalogue's scale.
    const std::vector<campaign::MapLevelsArr>& table = StaticSettingsForMap::MapLevelsArr;
    ASSERT_EQ(table.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(table[0].Skin, campaign::MapSkins::Outside);
    EXPECT_EQ(table[0].Type, button(1).LevelType);
    EXPECT_EQ(table[0].LevelName, button(1).LevelName);
    EXPECT_EQ(table[0].size, campaign::catalogueScale(CurrentState::levels.get(), table[0].Type, table[0].LevelName));
    for (const campaign::MapLevelsArr& row : table) EXPECT_GT(row.size, 0.0f) << "every button plays a packaged level";
    EXPECT_TRUE(t.app.log().lines().empty());
}

TEST_F(MapScene, StoredProgressCompletesTheButtonsBeforeTheOpenOne) {
    // This first opening only serves to learn how many buttons there are; the loop opens the map
    // again for each stored value.
    openMap();
    const int count = buttonCount();
    // The values cover the middle of the path, its exact end, a count beyond it and a negative
    // one. With 3 stored, buttons 1 to 3 are completed, 4 is open and the rest are closed. At
    // count or more, done + 1 lies past the last button, so none is open.
    for (const int completed : {3, count, count + 6, -2}) {
        storeProgress(completed);
        openMap();
        const int done = std::clamp(completed, 0, count);
        for (int n = 1; n <= count; ++n) {
            campaign::Level& b = button(n);
            EXPECT_EQ(on(b.LevelCompleted), n <= done) << completed << ", button " << n;
            EXPECT_EQ(on(b.LevelOpened), n == done + 1) << completed << ", button " << n;
            EXPECT_EQ(on(b.LevelClosed), n > done + 1) << completed << ", button " << n;
            EXPECT_EQ(buttonObject(n).local.scale.x, n == done + 1 ? MapLevelManager::openScale : 0.55f);
        }
        // The map has been opened several times by now, so rows that piled up instead of being
        // replaced would show here.
        EXPECT_EQ(StaticSettingsForMap::MapLevelsArr.size(), static_cast<std::size_t>(count));
    }
    // The log spans all the openings, so exactly one line means that only the negative value is
    // reported; the one that is too large is cut down without this message.
    EXPECT_EQ(t.app.log().count("preference CompletedLevels holds -2; read as 0"), 1);
}

TEST_F(MapScene, TheArrowsPickAmongThePlayableLevelsAndEnterStartsThePick) {
    storeProgress(2);
    openMap();
    // Each key gets a frame of its own, so that one step is done before the next key arrives.
    auto press = [&](platform::Key key) {
        driver.pressKey(key);
        driver.frame();
    };
    press(platform::Key::Right);  // the open level, 3, is the last that can be played
    EXPECT_GT(buttonObject(3).local.scale.x, MapLevelManager::openScale) << "the pick is drawn larger";
    press(platform::Key::Left);
    press(platform::Key::Down);
    press(platform::Key::Left);  // no further than the first
    EXPECT_EQ(buttonObject(3).local.scale.x, MapLevelManager::openScale);
    EXPECT_GT(buttonObject(1).local.scale.x, 0.55f);
    // The pick went from 3 to 2 to 1 and stayed there, so Up leads to 2. Had the last Left moved
    // it to 0, Up would reach only 1 and Enter would start the wrong level.
    press(platform::Key::Up);
    press(platform::Key::Enter);
    EXPECT_EQ(StaticSettingsForMap::CurrentLevelNumber, 2);
}

TEST_F(MapScene, TheStoredCatalogueGivesTheScales) {
    openMap();
    const bool single = button(1).LevelType == campaign::LevelTypes::Singleside;
    // Level names count from 1, so the entry's index is one less.
    const std::size_t entry = static_cast<std::size_t>(button(1).LevelName) - 1;
    // Dropping the state and loading again gives a catalogue and an editor to change outside the
    // running map.
    CurrentState::reset();
    launch::loadCatalogue(app);
    levels::MahjongLevels& catalogue = *CurrentState::levels;
    // The two lists hold different types, so the cast to their common base lets the conditional
    // yield one reference. Being a reference, it makes the new size land in the catalogue itself
    // and not in a copy.
    levels::LevelEntry& first = single ? static_cast<levels::LevelEntry&>(catalogue.SingleLevels[entry]) : catalogue.DualLevels[entry];
    first.size = 1.25f;
    ASSERT_TRUE(CurrentState::editor->SaveSettingsToDisk());
    // Without this second reset the changed catalogue would still be in memory, and the test would
    // pass even if nothing had been read back from disk.
    CurrentState::reset();
    openMap();
    EXPECT_EQ(StaticSettingsForMap::MapLevelsArr[0].size, 1.25f);
}

TEST_F(MapScene, AStartedLevelSavesTheScrollAndPlaysTheClickWhenSoundIsOn) {
    for (const int sound : {1, 0}) {
        app.prefs().setInt(keys::Sound, sound);
        storeProgress(2);
        openMap();
        content().local.position.y = -4.25f;
        platform::GameObject& click = *scene().find("ButtonClickSound");
        // The id is taken while the object is on, because once it is switched off it can't be
        // found by name.
        const platform::ObjectId shown = scene().find("Content")->id();
        campaign::Level& third = button(3);
        const std::string thirdFile = fileOf(3);
        // Calling StartLevel directly, without a tap and its frames, leaves the map loaded with
        // the game scene still pending, so the click, the saved scroll and the loading sign can be
        // checked in between.
        third.StartLevel();
        // The loop value doubles as the expected count: one play with sound on, none with it off.
        EXPECT_EQ(click.sound->playCount, sound) << sound;
        EXPECT_EQ(app.prefs().getFloat(keys::MapPosition), -4.25f);
        EXPECT_FALSE(on(shown));
        EXPECT_TRUE(on(third.Loading));
        // Both board kinds lead to this scene; gui_switcher2, checked below, tells them apart.
        EXPECT_EQ(app.pendingScene(), "dualSideGame");
        // Campaign level 3 is the level its button names, at its catalogue scale.
        const bool single = third.LevelType == campaign::LevelTypes::Singleside;
        EXPECT_EQ(StaticSettingsForMap::CurrentLevelNumber, 3);
        EXPECT_EQ(single ? StaticSettingsForMap::SelectedSingleLevelFile : StaticSettingsForMap::SelectedDualLevelFile,
                  thirdFile);
        EXPECT_EQ(CurrentState::gui_switcher2, single);
        EXPECT_EQ(StaticSettingsForMap::size, campaign::catalogueScale(CurrentState::levels.get(), third.LevelType, third.LevelName));
        // Runs a frame with the scene change pending before the next round opens the map again.
        driver.frame();
    }
}

TEST_F(MapScene, ASavedScrollComesBack) {
    // Only the height is stored; x is expected back at its resting value.
    app.prefs().setFloat(keys::MapPosition, -7.5f);
    openMap();
    EXPECT_EQ(content().local.position, glm::vec3(MapLevelManager::restingX, -7.5f, 0.0f));
}

TEST_F(MapScene, OnlyTheOpenAndCompletedButtonsTakeATap) {
    storeProgress(1);
    openMap();
    // With progress 1, button 2 is the open one and 3 is closed. The closed button has to be tried
    // first, as the tap on button 1 leaves the map.
    tapButton(3);  // closed
    EXPECT_EQ(app.scene().name(), "Map");
    EXPECT_FALSE(StaticSettingsForMap::MapGame);
    tapButton(1);  // completed: played again
    EXPECT_EQ(app.scene().name(), "dualSideGame");
    EXPECT_EQ(StaticSettingsForMap::CurrentLevelNumber, 1);
    EXPECT_TRUE(StaticSettingsForMap::MapGame);
}

TEST_F(MapScene, ATapOnAClosedLevelShakesItsLockSilentlyAndStartsNothing) {
    storeProgress(1);
    openMap();
    platform::GameObject& lock = buttonObject(3);
    // The rotation is copied before the tap, since the shake turns the button object itself.
    const glm::quat rest = lock.local.rotation;
    tapButton(3);
    EXPECT_EQ(app.scene().name(), "Map");
    EXPECT_FALSE(StaticSettingsForMap::MapGame);
    ASSERT_TRUE(lock.clips && lock.clips->isPlaying());
    EXPECT_EQ(soundPlays("ButtonClickSound"), 0);
    driver.runFor(0.05f);
    // Multiplying by the inverse of the resting rotation leaves just the turn away from rest, so
    // the check works for either direction of the shake.
    EXPECT_GT(glm::angle(lock.local.rotation * glm::inverse(rest)), glm::radians(5.0f));
    driver.runFor(0.5f);
    EXPECT_FALSE(lock.clips->isPlaying());
    // The end of the clip alone isn't enough: the button must also be back at its resting angle,
    // or repeated taps would leave it crooked.
    EXPECT_LT(glm::angle(lock.local.rotation * glm::inverse(rest)), 1e-3f);
    // The open level still starts.
    tapButton(2);
    EXPECT_EQ(app.scene().name(), "dualSideGame");
}

TEST_F(MapScene, AButtonWhoseLevelIsNotInTheCatalogueStartsNothing) {
    openMap();
    // The name is changed after the map has opened, so the message expected below has to come from
    // the tap and not from filling the table.
    button(1).LevelName = 99;
    tapButton(1);
    EXPECT_EQ(app.scene().name(), "Map");
    // Finding the content by name also shows that it is still switched on, so the refused start
    // did not hide the map.
    EXPECT_TRUE(scene().find("Content"));
    EXPECT_EQ(t.app.log().count("map button 1: " + fileOf(1) + " is not in the level catalogue; nothing is started"), 1);
}

TEST_F(MapScene, ADragScrollsTheMapUnderTheFingerAndClicksNothing) {
    openMap();
    const campaign::MapTouches& touches = *scene().findComponent<campaign::MapTouches>();
    // Dragging up from the open button: the content rests at that end of its range already.
    driver.swipe(screenPoint(buttonObject(1)), screenPoint(buttonObject(1)) + glm::vec2(0.0f, 150.0f));
    EXPECT_EQ(app.scene().name(), "Map");
    // Zero is the upper end of the scroll range, so an upward drag from there must not move the
    // content.
    EXPECT_EQ(content().local.position.y, 0.0f);

    // Dragging down: the button under the finger follows it and the later buttons come into view.
    const glm::vec2 from = screenPoint(buttonObject(2));
    // The touch is split into begin, move and end with a frame after each, so that the map can be
    // looked at while the finger is still down.
    driver.touchBegin(from);
    driver.frame();
    driver.touchMove(from - glm::vec2(0.0f, 200.0f));
    driver.frame();
    // The button moves by as many pixels as the finger, 200, with half a pixel allowed for
    // rounding.
    EXPECT_NEAR(screenPoint(buttonObject(2)).y, from.y - 200.0f, 0.5f);
    EXPECT_LT(content().local.position.y, -1.5f);
    // The finger lifts 60 pixels below its last position, so the content is still moving at the
    // release and has speed to glide with.
    driver.touchEnd(from - glm::vec2(0.0f, 260.0f));
    driver.frame();
    EXPECT_EQ(app.scene().name(), "Map");

    // Lifted mid-move, the content glides on and slows down.
    const float released = content().local.position.y;
    // A downward drag lowers the content's y, hence the negative speed.
    EXPECT_LT(touches.glideSpeed(), 0.0f);
    driver.runFor(0.5f);
    EXPECT_LT(content().local.position.y, released);
    driver.runFor(3.0f);
    // The speed has to reach exactly zero, not just become small, or the map would go on creeping.
    EXPECT_EQ(touches.glideSpeed(), 0.0f);

    // Long drags stop at the far end of the path, with the last button on screen.
    for (int i = 0; i < 20 && content().local.position.y > touches.lowest; ++i) {
        driver.swipe({270.0f, 900.0f}, {270.0f, 100.0f});
        // The wait lets each glide run before the loop looks at the position again.
        driver.runFor(1.0f);
    }
    // The comparison is exact because the content is held at the limit itself; a glide that
    // overshot it or stopped short would fail.
    EXPECT_EQ(content().local.position.y, touches.lowest);
    EXPECT_GT(screenPoint(buttonObject(buttonCount())).y, 480.0f) << "the last button is on screen";
    EXPECT_LT(screenPoint(buttonObject(buttonCount())).y, 960.0f);
}

TEST_F(MapScene, ThePathIsDottedFromButtonToButtonAndGrowsWithTheButtons) {
    // A copy of the map with one more button past the last, listed after it.
    nlohmann::json longer = campaign_testing::shippedJson("scenes/Map.json");
    // This is a reference into the copied scene, so the name pushed below changes the JSON that
    // gets written out.
    nlohmann::json& listed = namedObject(longer["objects"], "Map")->at("components")[0]["fields"]["MapLevels"];
    const int count = static_cast<int>(listed.size());
    const std::string extraName = "Level" + std::to_string(count + 1);
    // The entry has only a name and a position, which is enough for the dots checked here.
    const nlohmann::json extra = {{"name", extraName}, {"position", {0.5, 99.2, 0}}};
    namedObject(longer["objects"], "LevelList")->at("children").push_back(extra);
    listed.push_back(extraName);
    const std::string file = dataDirectory + "/longerMap.json";
    std::ofstream(file) << longer.dump();
    // The copy is mounted under a name of its own, so the shipped map can be opened beside it in
    // the same test.
    app.resources().mount("scenes/longerMap.json", file);

    for (const auto& [map, buttons] : {std::pair{"Map", count}, std::pair{"longerMap", count + 1}}) {
        ASSERT_TRUE(app.startScene(map));
        driver.frame();
        const platform::GameObject& list = *scene().find("LevelList");
        std::vector<glm::vec3> dots;
        for (platform::ObjectId id : list.children()) {
            const platform::GameObject& o = *scene().get(id);
            if (o.name == "pathDot") dots.push_back(o.local.position);
        }
        // Three dots fill each gap and there is one gap fewer than buttons, so 4 buttons would
        // give 9 dots.
        ASSERT_EQ(dots.size(), 3u * static_cast<std::size_t>(buttons - 1)) << map;
        for (int n = 1; n < buttons; ++n) {
            const glm::vec3 from = buttonObject(n).local.position;
            const glm::vec3 to = buttonObject(n + 1).local.position;
            const float along[] = {0.36f, 0.5f, 0.64f};
            for (int k = 0; k < 3; ++k) {
                const glm::vec3 expected = glm::mix(from, to, along[k]) + glm::vec3(0.0f, 0.0f, 0.05f);
                // The dots are listed in path order, three to a gap: the middle one after button 2
                // is at 3 * (2 - 1) + 1 = 4.
                const glm::vec3 dot = dots[static_cast<std::size_t>(3 * (n - 1) + k)];
                EXPECT_LT(glm::distance(dot, expected), 1e-5f) << map << ", after button " << n;
            }
        }
    }
    // The first dot of the shipped map is where the path has always begun.
    ASSERT_TRUE(app.startScene("Map"));
    driver.frame();
    const platform::GameObject& first = *scene().find("pathDot");
    // This compares the world position, unlike the local ones above, so a shift of the list or of
    // the content would be noticed too.
    EXPECT_LT(glm::distance(first.position(), glm::vec3(-0.6565f, -2.532f, 0.05f)), 1e-4f);
    EXPECT_EQ(first.local.scale, glm::vec3(0.11f, 0.11f, 1.0f));
    EXPECT_NEAR(first.localEulerAngles().z, 45.0f, 1e-3f);
}

TEST_F(MapScene, EscapeLeavesAtOnceAndTheBackButtonAfterItsPress) {
    openMap();
    driver.pressKey(platform::Key::Escape);
    // One frame is enough for Escape, as no press animation comes before the change of scene.
    driver.frame();
    EXPECT_EQ(app.scene().name(), "mainmenu");

    openMap();
    platform::GameObject& back = *scene().find("backButton");
    tap(back);
    EXPECT_EQ(back.clips->playing(), "PushButton");
    driver.runFor(0.25f);
    // The map must still be there 0.25 s after the tap and gone 0.1 s later, so the scene change
    // waits for the press to be seen.
    EXPECT_EQ(app.scene().name(), "Map");
    driver.runFor(0.1f);
    EXPECT_EQ(app.scene().name(), "mainmenu");
}

TEST_F(MapScene, EveryTextShownIsInTheTables) {
    for (const char* file : {"scenes/Map", "templates/dialogs/winOnMap"}) {
        const std::optional<std::string> text =
            platform::readFileText(testing_support::assetsRoot() + "/" + file + ".json", platform::readCap::asset);
        ASSERT_TRUE(text) << file;
        int keys = 0;
        // The lambda calls itself, so it needs a declared type, which std::function provides; auto
        // could not be used inside its own initializer.
        const std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
            // The test for an object comes first because value() throws on any other kind of JSON.
            if (j.is_object() && j.value("type", "") == "localizedLabel") {
                const std::string key = j["fields"]["key"];
                EXPECT_NE(Velmora::Localization::GetString(key), Velmora::Localization::unknownString) << file << ": " << key;
                ++keys;
            }
            // Structured means an object or an array; looping over an object visits its values, so
            // labels are found at any depth.
            if (j.is_structured()) {
                for (const nlohmann::json& child : j) walk(child);
            }
        };
        walk(nlohmann::json::parse(*text));
        // Without this count, a file in which no label was recognised would pass with nothing
        // checked.
        EXPECT_GT(keys, 0) << file;
    }
}

}  // namespace
