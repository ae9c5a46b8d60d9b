// [LevelChoice][Screen] the new-game screen around the carousel: the three switches, play, back and
// Escape, what is saved when, the free-game flag and the sound gate.
#include "new_game_fixture.h"
#include "preferences/deal_choice.h"
#include "platform/files.h"
#include "play/level_build.h"

namespace {

using GameSettings::CurrentState;
using newgame_testing::NewGameScreen;

// The settings file as the next process would read it.
GameSettings::FormattedSetting storedSettings(NewGameScreen& g) {
    // Reads the file itself and not CurrentState, so a test can tell what was saved from what is
    // only held in the process.
    const std::optional<std::vector<std::uint8_t>> bytes =
        platform::readFileBytes(g.dataDirectory + "/game.settings", platform::readCap::playerFile);
    std::string error;
    std::optional<GameSettings::FormattedSetting> settings =
        bytes ? GameSettings::SettingsEditor::BytesToSettings(*bytes, error) : std::nullopt;
    // A missing or unreadable file fails the test here without stopping it. The default record
    // returned below lets the caller go on without dereferencing an empty optional.
    EXPECT_TRUE(settings) << error;
    return settings.value_or(GameSettings::FormattedSetting{});
}

// The knob rests at the same distance either side of the middle, positive x for on and negative
// for off. A press moves it through a clip, so a test that has just clicked must let time run, or
// open the screen again, before calling this.
void expectKnob(NewGameScreen& g, const char* switcher, bool on) {
    const glm::vec3 knob = g.named(switcher).findChild("switch")->local.position;
    EXPECT_NEAR(knob.x, on ? 0.432847f : -0.432847f, 1e-5f) << switcher;
    EXPECT_NEAR(knob.z, -0.1413922f, 1e-5f) << switcher;
}

TEST_F(NewGameScreen, OpeningShowsTheStoredSwitchesAndTheCaptions) {
    struct Case {
        bool single, night;
        const char* modeKey;
        const char* skinKey;
    };
    for (const Case& c : {Case{false, false, "doubleSide", "bambooWoods"}, Case{true, false, "singleSide", "bambooWoods"},
                          Case{false, true, "doubleSide", "summerNignt"}}) {
        // The night skin is set before the save, so the opened screen can only have it from the
        // settings file.
        store(c.single, 0, [&](levels::MahjongLevels&) { CurrentState::gui_switcher1 = c.night; });
        open();
        EXPECT_EQ(label("gameModeText"), text(c.modeKey));
        EXPECT_EQ(label("skinNameText"), text(c.skinKey));
        expectKnob(*this, "gui_switcher2", c.single);
        expectKnob(*this, "gui_switcher1", c.night);
        EXPECT_EQ(CurrentState::gui_switcher2, c.single);
        EXPECT_EQ(CurrentState::gui_switcher1, c.night);
    }
    EXPECT_EQ(label("newGameText"), text("newGame"));
    EXPECT_EQ(label("backText"), text("backText"));
    EXPECT_EQ(label("playText"), text("playText"));
    EXPECT_EQ(scene().get(screen().loadingText)->text->text, text("loading"));
    // The captions are compared with what the same lookup returns, so a key missing from the table
    // would give equal texts on both sides. This line rules that out for the heading.
    EXPECT_NE(text("newGame"), "Unknown string");
    EXPECT_EQ(app.sleepTimeout(), -1);
}

TEST_F(NewGameScreen, TheSkinSwitchSavesAtOnceAndStaysOnTheScreen) {
    open();
    scene().create("marker");  // goes if the scene is reloaded
    click("gui_switcher1");
    EXPECT_EQ(label("skinNameText"), text("summerNignt"));
    EXPECT_EQ(named("gui_switcher1").clips->playing(), "switchOn");
    EXPECT_EQ(named("gui_switcher1").findChild("switch")->clips->playing(), "knobOn");
    EXPECT_TRUE(CurrentState::gui_switcher1);
    // Only the frame inside click() has run since the press, so the file must have been written in
    // that frame, before the knob has finished moving.
    EXPECT_TRUE(storedSettings(*this).gui_switcher1);
    // Gives the knob's clip time to reach its end before its resting place is checked.
    driver.runFor(1.0f);
    expectKnob(*this, "gui_switcher1", true);
    EXPECT_NE(scene().find("marker"), nullptr);

    click("gui_switcher1");
    EXPECT_EQ(label("skinNameText"), text("bambooWoods"));
    EXPECT_EQ(named("gui_switcher1").clips->playing(), "switchOff");
    EXPECT_FALSE(storedSettings(*this).gui_switcher1);
}

TEST_F(NewGameScreen, TheWinnableDealsSwitchIsOnAtFirstAndKeptAsAPreference) {
    open();
    EXPECT_EQ(label("winnableDealsText"), text("winnableDeals"));
    expectKnob(*this, "gui_switcher3", true);
    click("gui_switcher3");
    EXPECT_EQ(named("gui_switcher3").clips->playing(), "switchOff");
    // The choice is checked through the function that reads it and as the plain number kept under
    // its key, so both the reader and the stored form are held.
    EXPECT_FALSE(GameSettings::winnableDealsChosen(app.prefs()));
    EXPECT_EQ(app.prefs().getInt(GameSettings::PreferenceKeys::WinnableDeals), 0);

    open();  // shown as kept
    expectKnob(*this, "gui_switcher3", false);
    click("gui_switcher3");
    EXPECT_TRUE(GameSettings::winnableDealsChosen(app.prefs()));
}

TEST_F(NewGameScreen, TheModeSwitchShowsAtOnceThenSavesAndReloadsWithTheOtherKind) {
    store(false, 3);
    open();
    click("gui_switcher2");
    EXPECT_EQ(label("gameModeText"), text("singleSide"));
    EXPECT_EQ(named("gui_switcher2").clips->playing(), "switchOn");
    EXPECT_FALSE(CurrentState::gui_switcher2);  // reaches the state only with the reload
    scene().create("marker");  // goes with the reload
    // Together with the step of 0.11 below, this places the reload between 0.3 and 0.41 seconds
    // after the click's frame. Until then the old scene and the old kind must both still be there.
    driver.runFor(0.3f);
    EXPECT_NE(scene().find("marker"), nullptr);
    EXPECT_FALSE(CurrentState::gui_switcher2);
    driver.runFor(0.11f);
    // Reloaded: a fresh screen over the single-sided levels, with the double-sided choice kept.
    EXPECT_EQ(scene().find("marker"), nullptr);
    EXPECT_EQ(app.scene().name(), "newGame");
    EXPECT_TRUE(CurrentState::gui_switcher2);
    EXPECT_TRUE(storedSettings(*this).gui_switcher2);
    // The position stored at the start was 3, which is d4 in file names. Changing the kind must
    // not lose it.
    EXPECT_EQ(storedSettings(*this).SelectedDualLevelFile, "d4");
    // No single-sided level was selected in this test, so that list opens on its first level, with
    // its last one on the left.
    expectShown(true, packagedLevels(true) - 1, 0, 1);
    EXPECT_EQ(label("gameModeText"), text("singleSide"));
    expectKnob(*this, "gui_switcher2", true);
}

TEST_F(NewGameScreen, PlaySavesTheCentreLevelAndOpensItsGame) {
    // A solved level away from the selection shows further down that saving the new choice keeps
    // the rest of the catalogue.
    store(true, 0, [](levels::MahjongLevels& catalogue) { catalogue.SingleLevels[6].solved = true; });
    campaign::StaticSettingsForMap::MapGame = true;  // the player comes back from a campaign game
    open();
    EXPECT_FALSE(campaign::StaticSettingsForMap::MapGame);
    click("gui_arrow_left");
    settle();  // round to the last level
    const int last = packagedLevels(true) - 1;
    const std::string number = std::to_string(last + 1);
    const std::string lastFile = "s" + number;
    click("gui_pushGameButton");
    EXPECT_EQ(named("gui_pushGameButton").clips->playing(), "push");
    // Play acts between 0.25 and 0.35 seconds after the press. At the first check the file must
    // still hold the earlier selection, and at the second the new one is saved and the game is
    // open.
    driver.runFor(0.25f);
    EXPECT_EQ(app.scene().name(), "newGame");
    EXPECT_NE(storedSettings(*this).SelectedSingleLevelFile, lastFile);
    driver.runFor(0.1f);
    // The single-sided game opens in this scene too; the kind comes from gui_switcher2. The
    // assertion stops the test before the lookup below can dereference a component the new-game
    // scene lacks.
    ASSERT_EQ(app.scene().name(), "dualSideGame");
    const GameSettings::FormattedSetting stored = storedSettings(*this);
    EXPECT_EQ(stored.SelectedSingleLevelFile, lastFile);
    EXPECT_EQ(stored.SelectedSingleLevelNumber, last);
    EXPECT_TRUE(stored.gui_switcher2);
    ASSERT_TRUE(stored.levels);
    EXPECT_TRUE(stored.levels->SingleLevels[6].solved);
    // The game scene needs its first frame to start up before its board can be read.
    driver.frame();
    play::levelBuild& game = *scene().find("Main Camera")->getComponent<play::levelBuild>();
    EXPECT_EQ(game.board().pile.name(), CurrentState::levels->SingleLevels[static_cast<std::size_t>(last)].levelName);
}

TEST_F(NewGameScreen, BackAndEscapeReturnToTheMenuWithoutSaving) {
    open();
    click("gui_arrow_right");
    settle();
    click("gui_pushBackButton");
    EXPECT_EQ(named("gui_pushBackButton").clips->playing(), "push");
    // The menu opens between 0.28 and 0.33 seconds after the press, once the push clip has had
    // time to show.
    driver.runFor(0.28f);
    EXPECT_EQ(app.scene().name(), "newGame");
    driver.runFor(0.05f);
    EXPECT_EQ(app.scene().name(), "mainmenu");
    // This test never calls store(), so a settings file could only have come from the screen
    // itself.
    EXPECT_FALSE(settingsSaved());
    EXPECT_EQ(CurrentState::SelectedDualLevelFile, "d2");  // kept in the process, not on disk

    // Escape leaves in the frame of the key press. With a menu that cannot load, the screen stays
    // as it was left: hidden, with the loading text up.
    app.resources().mount("scenes/mainmenu.json", dataDirectory + "/no such scene.json");
    open();
    driver.pressKey(platform::Key::Escape);
    driver.frame();
    EXPECT_EQ(app.log().count("scene missing: scenes/mainmenu.json"), 1);
    // The hidden content is no longer found by name, while the loading text is reached through the
    // id the screen holds.
    EXPECT_EQ(scene().find("content"), nullptr);
    EXPECT_TRUE(scene().get(screen().Loading)->activeSelf());
    EXPECT_FALSE(settingsSaved());
}

TEST_F(NewGameScreen, PlayOnAnEmptyListStaysAndSavesNothing) {
    // No double-sided level is packaged (a stored list cannot hide packaged levels any more).
    app.resources().mount("Levels/d1", dataDirectory + "/no-such-level");
    store(false, 0);
    // Taken before the screen opens, so the comparison at the end covers everything the opening
    // and the press might have written.
    const std::optional<std::vector<std::uint8_t>> before = platform::readFileBytes(dataDirectory + "/game.settings", platform::readCap::playerFile);
    open();
    click("gui_pushGameButton");
    driver.runFor(0.5f);
    EXPECT_EQ(app.scene().name(), "newGame");
    EXPECT_EQ(app.log().count("newGame: the list shows no level; there is nothing to play"), 1);
    EXPECT_EQ(platform::readFileBytes(dataDirectory + "/game.settings", platform::readCap::playerFile), before);
}

TEST_F(NewGameScreen, OnceLeavingTheSwitchesAndButtonsWait) {
    // A play pressed while the kind switch is reloading would start a game of the kind the
    // screen no longer shows.
    open();
    // This click starts the wait for the reload, and the two after it fall inside that wait.
    // Neither may play a clip, change a caption or alter the state.
    click("gui_switcher2");
    click("gui_pushGameButton");
    click("gui_switcher1");
    EXPECT_FALSE(named("gui_pushGameButton").clips->isPlaying());
    EXPECT_EQ(label("skinNameText"), text("bambooWoods"));
    // Long enough for the reload to happen. The scene is still newGame, now with the other kind,
    // so the ignored press on play was dropped and not carried out late.
    driver.runFor(0.5f);
    EXPECT_EQ(app.scene().name(), "newGame");
    EXPECT_TRUE(CurrentState::gui_switcher2);
    EXPECT_FALSE(CurrentState::gui_switcher1);
}

// The fixture turns the sound on, so the first half has to turn it off before opening. The start
// sound is part of the opening, which is why the screen is opened again once the preference is
// back on.
TEST_F(NewGameScreen, EverySoundWaitsForTheSoundPreference) {
    app.prefs().setInt(GameSettings::PreferenceKeys::Sound, 0);
    open();
    click("gui_arrow_right");
    settle();
    click("gui_switcher1");
    EXPECT_EQ(soundPlays("ButtonClickSound") + soundPlays("StartNewGameSound"), 0);

    app.prefs().setInt(GameSettings::PreferenceKeys::Sound, 1);
    open();
    EXPECT_EQ(soundPlays("StartNewGameSound"), 1);
    click("gui_arrow_right");
    click("gui_arrow_left");  // clicks even while the carousel moves
    click("gui_switcher1");
    click("gui_pushBackButton");
    // Two arrows, the skin switch and the back button make four. The second arrow counts although
    // the carousel ignores it.
    EXPECT_EQ(soundPlays("ButtonClickSound"), 4);
}

TEST_F(NewGameScreen, OpenedDirectlyTheScreenMakesItsOwnSettingsEditor) {
    // Drops the editor the fixture made in place of the main menu, as if this scene were the first
    // to run.
    CurrentState::editor.reset();
    open();
    ASSERT_TRUE(CurrentState::editor);
    EXPECT_EQ(CurrentState::editor->path(), dataDirectory + "/game.settings");
    // The skin switch saves at once, so one press proves that the editor the screen made can write
    // its file.
    click("gui_switcher1");
    EXPECT_TRUE(settingsSaved());
}

}  // namespace

namespace {

TEST_F(NewGameScreen, APreviewTakesItsSizeFromTheNamedListOrStaysHidden) {
    open();
    levels::MahjongLevels& catalogue = *CurrentState::levels;
    // Changed after the screen has opened, so the size must be read from the catalogue at the time
    // of the call and not remembered from the opening.
    catalogue.DualLevels[1].size = 0.5f;
    EXPECT_FLOAT_EQ(screen().previewSize(1, "dual"), 0.5f);
    EXPECT_FLOAT_EQ(screen().previewSize(0, "single"), catalogue.SingleLevels[0].size);
    struct Case {
        int number;
        const char* kind;
        bool withCatalogue;
    };
    // Four ways to have no size: a kind that is neither "dual" nor "single", a position past the
    // end, a negative one, and no catalogue at all. The last case must stay last, because it drops
    // the catalogue for good.
    for (const Case& c : {Case{0, "double", true}, Case{99, "dual", true}, Case{-1, "single", true}, Case{0, "dual", false}}) {
        if (!c.withCatalogue) CurrentState::levels.reset();
        // Cleared for each case, so the count of 1 below belongs to this call alone.
        app.log().clear();
        EXPECT_EQ(screen().previewSize(c.number, c.kind), 0.0f) << c.kind << c.number;
        EXPECT_EQ(app.log().count("the preview stays hidden"), 1) << c.kind << c.number;
    }
}

}  // namespace
