// [MainMenu] the scene "mainmenu" through the screen: its start, the sound switch, the help
// screen and Escape, the ways out, and the launch counter of the rate prompt.
#include <algorithm>

#include "catalogue/settings_editor.h"
#include "menu_fixture.h"
#include "menus/menu_dialogs.h"
#include "platform/files.h"

namespace {

using GameSettings::CurrentState;
namespace Keys = menu_testing::Keys;
using menu_testing::MenuApp;
using Velmora::Localization;

// GoogleTest builds a new fixture for every test, so each one starts with its own data directory,
// app and driver. Inheriting from MenuApp lets the tests call open(), press() and the rest
// directly.
struct MainMenu : ::testing::Test, MenuApp {};

TEST_F(MainMenu, AFirstStartSwitchesSoundOnAndPlaysTheTheme) {
    open("mainmenu");
    // The streamed front() is evaluated only when the expectation fails, and then the log has at
    // least one line.
    EXPECT_TRUE(app.log().lines().empty()) << app.log().lines().front();
    EXPECT_EQ(pref(Keys::Sound), 1);
    EXPECT_EQ(soundPlays("MainMenuThemeSound"), 1);
    EXPECT_FALSE(menu().soundIsDisabled());
    // The mark over the sound button is hidden by a scale of 0 and shown by a scale of 1, so the
    // tests read its scale.
    EXPECT_EQ(scene().find("mainmenu_disablesound")->local.scale.x, 0.0f);
    EXPECT_EQ(label("AllPyramidsText"), Localization::GetString("allpyramid"));
    // Without this line the check above would also pass if the key were missing and both sides
    // held the same fallback text.
    EXPECT_NE(label("AllPyramidsText"), std::string(Localization::unknownString));
    EXPECT_TRUE(shown(menu().LogoEN));
    EXPECT_FALSE(shown(menu().LogoRU));
    EXPECT_EQ(app.sleepTimeout(), -1);
    EXPECT_FALSE(shown(menu().helpScreen));
    EXPECT_FALSE(shown(menu().transparentLock));
}

TEST_F(MainMenu, EveryStartMakesANewSettingsEditorAndLoadsNothing) {
    open("mainmenu");
    // Holding the first editor keeps it alive through the second start. Were it freed, the new one
    // could land at the same address and the comparison below would mean nothing.
    const std::shared_ptr<GameSettings::SettingsEditor> first = CurrentState::editor;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->path(), dataDirectory + "/game.settings");
    EXPECT_EQ(CurrentState::levels, nullptr);
    open("mainmenu");
    EXPECT_NE(CurrentState::editor, first);
}

TEST_F(MainMenu, AStartWithSoundOffShowsTheMarkAndPlaysNoTheme) {
    // A stored 0 must survive the start. Only a device with no stored choice has its sound
    // switched on, as the first test shows.
    app.prefs().setInt(Keys::Sound, 0);
    open("mainmenu");
    driver.runFor(0.3f);
    EXPECT_TRUE(menu().soundIsDisabled());
    EXPECT_EQ(scene().find("mainmenu_disablesound")->local.scale.x, 1.0f);
    EXPECT_EQ(soundPlays("MainMenuThemeSound"), 0);
    EXPECT_EQ(pref(Keys::Sound), 0);
}

TEST_F(MainMenu, TheSoundSwitchClicksOnlyOnTheWayOff) {
    open("mainmenu");
    press("mainmenu_soundbutton");
    driver.runFor(0.3f);
    EXPECT_EQ(soundPlays("ButtonClickSound"), 1);
    EXPECT_EQ(pref(Keys::Sound), 0);
    EXPECT_TRUE(menu().soundIsDisabled());
    EXPECT_EQ(scene().find("mainmenu_disablesound")->local.scale.x, 1.0f);
    EXPECT_FALSE(soundPlaying("MainMenuThemeSound"));

    press("mainmenu_soundbutton");
    driver.runFor(0.3f);
    // Still the one click from switching off: switching on adds none.
    EXPECT_EQ(soundPlays("ButtonClickSound"), 1);
    EXPECT_EQ(pref(Keys::Sound), 1);
    EXPECT_FALSE(menu().soundIsDisabled());
    EXPECT_EQ(scene().find("mainmenu_disablesound")->local.scale.x, 0.0f);
    // One play from the start of the menu and a second from switching the sound back on.
    EXPECT_EQ(soundPlays("MainMenuThemeSound"), 2);
    EXPECT_TRUE(soundPlaying("MainMenuThemeSound"));
    // The press animation plays on the switch and returns it to its size.
    EXPECT_EQ(scene().find("mainmenu_soundbutton")->local.scale.x, 1.2f);
}

TEST_F(MainMenu, ThePlayButtonsLeaveAfterTheirPressAnimation) {
    const std::pair<const char*, const char*> roads[] = {{"mainmenu_playbutton", "Map"}, {"mainmenu_playbutton2", "newGame"}};
    for (const auto& [button, target] : roads) {
        SCOPED_TRACE(button);
        open("mainmenu");
        press(button);
        EXPECT_EQ(scene().find(button)->clips->playing(), "clickNewGameButton");
        // The count is 1 in the second round as well, because opening the menu again builds new
        // sound objects whose counts start from zero.
        EXPECT_EQ(soundPlays("ButtonClickSound"), 1);
        // The two waits bracket the change of scene: after 0.25 s the menu must still stand, and
        // 0.1 s later the target must be open.
        driver.runFor(0.25f);
        ASSERT_EQ(scene().name(), "mainmenu");
        EXPECT_NE(scene().find("content"), nullptr);
        driver.runFor(0.1f);
        EXPECT_EQ(app.scene().name(), target);
    }
}

TEST_F(MainMenu, LeavingHidesTheMenuAndShowsLoadingFirst) {
    open("mainmenu");
    press("mainmenu_playbutton2");
    // The controller and the scene are fetched before the loop, so the checks after it look at the
    // menu being left and not at the scene that follows.
    menus::mainMenu& controller = menu();
    platform::Scene& menuScene = scene();
    // Run the sequences by hand so that the scene is looked at before the change happens.
    for (int frame = 0; frame < 60 && app.pendingScene().empty(); ++frame) menuScene.tick(driver.step());
    ASSERT_EQ(app.pendingScene(), "newGame");
    // find() gives null for the hidden content, while Loading is looked up by its id and must be
    // switched on.
    EXPECT_EQ(menuScene.find("content"), nullptr);
    EXPECT_TRUE(shown(controller.Loading));
}

TEST_F(MainMenu, EscapeClosesHelpFirstAndOpensOneQuitDialog) {
    open("mainmenu");
    press("mainmenu_helpbutton");
    // The help waits for its button's animation, so it is not yet open in the frame after the
    // press.
    EXPECT_FALSE(shown(menu().helpScreen));
    driver.runFor(0.3f);
    ASSERT_TRUE(shown(menu().helpScreen));
    escape();
    EXPECT_FALSE(shown(menu().helpScreen));
    EXPECT_EQ(count("gameExitMessage"), 0);
    escape();
    EXPECT_EQ(count("gameExitMessage"), 1);
    EXPECT_TRUE(menu().exitDialogOpen());
    EXPECT_TRUE(shown(menu().transparentLock));
    escape();  // the dialog's "No", and no second dialog
    EXPECT_EQ(count("gameExitMessage"), 0);
    EXPECT_FALSE(menu().exitDialogOpen());
}

TEST_F(MainMenu, TheHelpScreenShowsTheRulesBrokenToItsWidth) {
    open("mainmenu");
    press("mainmenu_helpbutton");
    driver.runFor(0.3f);
    driver.frame();  // the help screen's texts are filled when it first shows
    EXPECT_EQ(label("helpHeader"), Localization::GetString("gameRules"));
    for (const auto& [name, key] : {std::pair{"helpText1", "rulesPart1"}, std::pair{"helpText2", "rulesPart2"}}) {
        std::string shownText = label(name);
        std::string rules = Localization::GetString(key);
        // More line breaks than the table's text has shows that the rules were wrapped to the
        // width of the screen.
        EXPECT_GT(std::count(shownText.begin(), shownText.end(), '\n'), std::count(rules.begin(), rules.end(), '\n'));
        // With every break turned into a space on both sides, only the words are compared. This
        // holds as long as each wrap takes the place of a space.
        std::replace(shownText.begin(), shownText.end(), '\n', ' ');
        std::replace(rules.begin(), rules.end(), '\n', ' ');
        EXPECT_EQ(shownText, rules) << name;
    }
    press("helpCloseButton");
    EXPECT_FALSE(shown(menu().helpScreen));
    // One click for the help button and one for the close button.
    EXPECT_EQ(soundPlays("ButtonClickSound"), 2);
}

TEST_F(MainMenu, TheKeysStandBesideTheRulesWhenTheScreenHasRoomAndTheMenuGoesBehindThem) {
    open("mainmenu");
    press("mainmenu_helpbutton");
    driver.runFor(0.3f);
    driver.frame();
    EXPECT_EQ(scene().find("helpKeys"), nullptr) << "an upright phone has no room beside the rules";
    EXPECT_EQ(scene().find("content"), nullptr) << "the menu is hidden behind the help";
    const float middle = scene().find("helpRules")->local.position.x;

    // The size changes while the help is open, so its layout has to follow in the next frame
    // without being opened again.
    app.setScreenSize({1366.0f, 768.0f});
    driver.frame();
    ASSERT_NE(scene().find("helpKeys"), nullptr) << "a laptop's screen has the keys beside the rules";
    EXPECT_LT(scene().find("helpRules")->local.position.x, middle);
    EXPECT_GT(scene().find("helpKeys")->local.position.x, middle);
    EXPECT_EQ(label("keysHeader"), Localization::GetString("keysTitle"));
    std::string keys = label("keysText"), listed = Localization::GetString("keysList");
    std::replace(keys.begin(), keys.end(), '\n', ' ');
    std::replace(listed.begin(), listed.end(), '\n', ' ');
    EXPECT_EQ(keys, listed);

    app.setScreenSize({360.0f, 640.0f});
    driver.frame();
    EXPECT_EQ(scene().find("helpKeys"), nullptr) << "turned upright again";
    // Exactly the first position, so turning the screen back and forth leaves no shift behind.
    EXPECT_EQ(scene().find("helpRules")->local.position.x, middle);
    press("helpCloseButton");
    EXPECT_NE(scene().find("content"), nullptr) << "the menu is back";
}

TEST_F(MainMenu, TheHelpScreenKeepsPressesFromTheMenuBehindIt) {
    open("mainmenu");
    // The point is worked out before the help opens, since the menu's content is hidden behind it
    // and find() would then give null.
    const glm::vec3 sound = platform::worldToScreenPoint(*scene().firstCamera(), scene().find("mainmenu_soundbutton")->position(), app.screenSize());
    press("mainmenu_helpbutton");
    driver.runFor(0.3f);
    driver.click({sound.x, sound.y});
    driver.frame();
    // The first start set the sound to 1, so a press that reached the switch would leave 0 here.
    EXPECT_EQ(pref(Keys::Sound), 1);
}

TEST_F(MainMenu, TheQuitDialogClosesOnNoAndQuitsOnYesWithoutSaving) {
    open("mainmenu");
    escape();
    driver.frame();  // the dialog starts
    EXPECT_EQ(scene().find("gameExitMessage")->findChild("headerBand")->findChild("header")->text->text,
              Localization::GetString("exitFromGame"));
    press("messageNoButton");
    EXPECT_EQ(count("gameExitMessage"), 0);
    EXPECT_FALSE(menu().exitDialogOpen());
    EXPECT_FALSE(shown(menu().transparentLock));
    EXPECT_FALSE(app.quitRequested());

    escape();
    driver.frame();
    press("messageOkButton");
    EXPECT_TRUE(app.quitRequested());
    EXPECT_FALSE(platform::fileExists(dataDirectory + "/game.settings"));
    EXPECT_TRUE(app.openedUrls().empty());
}

// A web page cannot close itself.
struct PageMainMenu : ::testing::Test, MenuApp {
    PageMainMenu() : MenuApp("English", {.canQuit = false}) {}
};

TEST_F(PageMainMenu, YesOnTheQuitDialogGoesBackToTheSplash) {
    open("mainmenu");
    escape();
    driver.frame();
    press("messageOkButton");
    EXPECT_EQ(scene().name(), "splash");
    EXPECT_FALSE(app.quitRequested());
}

TEST_F(MainMenu, TheLockKeepsPressesFromTheMenuWhileADialogIsOpen) {
    open("mainmenu");
    escape();
    driver.frame();
    press(*scene().find("mainmenu_playbutton"));
    // Longer than the play button needs to leave the menu, which is under 0.4 s, so a press that
    // got through would show as another scene.
    driver.runFor(0.5f);
    EXPECT_EQ(scene().name(), "mainmenu");
}

// --- the rate prompt ---

// The counter after each run from an empty store, and whether that run asked for the dialog.
struct LaunchRun {
    int launch;
    bool asks;
};

TEST_F(MainMenu, SixteenLaunchesAskForARatingOnTheThirdAndTheSixteenth) {
    std::vector<LaunchRun> runs;
    for (int n = 1; n <= 18; ++n) {
        // Forgets only that this process has counted its launch. The stored counter stays, so it
        // adds up over the 18 runs.
        menus::mainMenu::forgetLaunch();  // a new process
        open("mainmenu");
        runs.push_back({pref(Keys::GameLaunch), count("gameRateMessage") == 1});
    }
    // The counter does not always rise by one. Run 3 finds 4, asks and leaves 7; run 16 finds 19,
    // asks and leaves 21. From 21 on it stands still and no run asks again.
    const int expected[] = {2, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 21, 21};
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].launch, expected[i]) << "run " << i + 1;
        EXPECT_EQ(runs[i].asks, i + 1 == 3 || i + 1 == 16) << "run " << i + 1;
    }
}

// A build for no store has nowhere to send the player to rate the game.
struct StorelessMainMenu : ::testing::Test, MenuApp {
    StorelessMainMenu() : MenuApp("English", {.storePage = ""}) {}
};

TEST_F(StorelessMainMenu, NeverAsksForARatingThoughTheLaunchesAreCounted) {
    for (int n = 1; n <= 18; ++n) {
        menus::mainMenu::forgetLaunch();
        open("mainmenu");
        EXPECT_EQ(count("gameRateMessage"), 0) << "run " << n;
        EXPECT_FALSE(menu().rateDialogOpen());
    }
    // The same end value as in the runs that do ask, so counting does not depend on the dialog
    // being shown.
    EXPECT_EQ(pref(Keys::GameLaunch), 21);
}

TEST_F(MainMenu, OnlyTheFirstStartOfAProcessCountsALaunch) {
    open("mainmenu");
    open("mainmenu");
    open("mainmenu");
    // The value one counted launch leaves in an empty store. Three counted starts would have left
    // 7.
    EXPECT_EQ(pref(Keys::GameLaunch), 2);
}

TEST_F(MainMenu, ACountThatAsksWhileTheDialogIsOpenStillAdvances) {
    // The value a third run finds, so this start opens the rate dialog.
    app.prefs().setInt(Keys::GameLaunch, 4);
    open("mainmenu");
    ASSERT_TRUE(menu().rateDialogOpen());
    // The other value that asks. Calling rateSystem() directly stands for a second count within
    // one process, which opening the menu again would not give.
    app.prefs().setInt(Keys::GameLaunch, 19);
    menu().rateSystem();
    EXPECT_EQ(pref(Keys::GameLaunch), 21);
    driver.frame();
    EXPECT_EQ(count("gameRateMessage"), 1);
}

TEST_F(MainMenu, TheRateDialogOpensTheStorePageAsOftenAsAskedAndClosesOnLater) {
    app.prefs().setInt(Keys::GameLaunch, 4);
    open("mainmenu");
    driver.frame();
    platform::GameObject& dialog = *scene().find("gameRateMessage");
    EXPECT_EQ(dialog.findChild("headerBand")->findChild("header")->text->text, Localization::GetString("likeApp"));
    std::string request = dialog.findChild("textBox")->findChild("text")->text->text;
    // The dialog breaks its text to fit, so the breaks are turned back into spaces before the
    // words are compared.
    std::replace(request.begin(), request.end(), '\n', ' ');
    EXPECT_EQ(request, Localization::GetString("rateAppPleaseText"));
    EXPECT_TRUE(shown(menu().transparentLock));

    press("messageOkButton");
    // The dialog stays open after its OK button, so a second press opens the page again. Only the
    // No button closes it.
    press("messageOkButton");
    ASSERT_EQ(app.openedUrls().size(), 2u);
    EXPECT_EQ(app.openedUrls()[0], app.storePage());
    EXPECT_EQ(app.openedUrls()[1], app.storePage());
    EXPECT_EQ(count("gameRateMessage"), 1);

    press("messageNoButton");
    EXPECT_EQ(count("gameRateMessage"), 0);
    EXPECT_FALSE(menu().rateDialogOpen());
    EXPECT_FALSE(shown(menu().transparentLock));
}

TEST_F(MainMenu, AQuitDialogOverTheRateDialogAnswersItsOwnButtonsOnly) {
    app.prefs().setInt(Keys::GameLaunch, 4);
    open("mainmenu");
    escape();
    driver.frame();
    ASSERT_EQ(count("gameExitMessage"), 1);
    ASSERT_EQ(count("gameRateMessage"), 1);

    // Both dialogs name their buttons alike, so each button is looked up inside its own dialog and
    // not in the whole scene.
    platform::GameObject& quit = *scene().find("gameExitMessage");
    platform::GameObject& rate = *scene().find("gameRateMessage");
    // The rate dialog's buttons lie behind the quit dialog's panel: a press there does nothing.
    press(*rate.findChild("messageNoButton"));
    press(*rate.findChild("messageOkButton"));
    EXPECT_EQ(count("gameExitMessage"), 1);
    EXPECT_EQ(count("gameRateMessage"), 1);
    EXPECT_TRUE(app.openedUrls().empty());

    press(*quit.findChild("messageNoButton"));
    EXPECT_EQ(count("gameExitMessage"), 0);
    EXPECT_EQ(count("gameRateMessage"), 1);
    // The lock must outlast the quit dialog, because the rate dialog is still open over the menu.
    EXPECT_TRUE(shown(menu().transparentLock));

    escape();
    driver.frame();
    // The quit dialog closed above is gone, so the new one is looked up again and the earlier
    // reference is not used.
    press(*scene().find("gameExitMessage")->findChild("messageOkButton"));
    EXPECT_TRUE(app.quitRequested());
    EXPECT_TRUE(app.openedUrls().empty());
}

}  // namespace
