/*
 * Turns Escape and named button presses into dialogs, sound switching and delayed scene changes.
 * Start sets up the state that the other screens share, then shifts the layout if a kept game is
 * found. Each dialog is tracked by a flag that guards against a second copy and decides when the
 * blocker may go. Continuing a kept game writes its choices into the shared static state before
 * the game scene loads, so that scene starts as if the player had just picked the level.
 */
#include "menus/main_menu.h"

#include <memory>

#include "campaign/daily_deal.h"
#include "campaign/map_screen.h"
#include "campaign/static_settings_for_map.h"
#include "catalogue/current_state.h"
#include "catalogue/settings_editor.h"
#include "platform/app.h"
#include "platform/physics/screen_pick.h"
#include "platform/scene/prefab.h"
#include "preferences/preference_keys.h"
#include "text/localization.h"
#include "ui/scene_names.h"

namespace menus {

using campaign::StaticSettingsForMap;
using GameSettings::CurrentState;
using Velmora::Localization;
namespace Keys = GameSettings::PreferenceKeys;

namespace {

// Scene changes and the help screen wait for the button's press animation.
constexpr float pressDelay = 0.3f;
// The menu's dialogs stand in front of the blocker, unturned.
constexpr glm::vec3 dialogPosition{0.0f, 0.0f, -5.0f};

}  // namespace

void mainMenu::fields(platform::FieldVisitor& v) {
    v.field("AllPyramidsText", AllPyramidsText);
    v.field("helpScreen", helpScreen);
    v.field("Loading", Loading);
    v.field("exitGameMessage", exitGameMessage);
    v.field("rateGameMessage", rateGameMessage);
    v.field("languageChoiceMessage", languageChoiceMessage);
    v.field("transparentLock", transparentLock);
    v.field("LogoEN", LogoEN);
    v.field("LogoRU", LogoRU);
    v.field("ButtonClickSound", ButtonClickSound);
    v.field("MainMenuThemeSound", MainMenuThemeSound);
    v.field("ContinueButton", ContinueButton);
}

void mainMenu::start() {
    setLabelFromKey(AllPyramidsText, "allpyramid");
    // One logo is switched on and the other is left as it is, so both have to be hidden in the
    // scene beforehand.
    setActive(Localization::DetectLanguage() == "Russian" ? LogoRU : LogoEN, true);
    app().setSleepTimeout(-1);

    myCamera = firstCameraId();
    content = objectId("content");
    mainmenu_playbutton = objectId("mainmenu_playbutton");
    mainmenu_playbutton2 = objectId("mainmenu_playbutton2");
    mainmenu_soundbutton = objectId("mainmenu_soundbutton");
    mainmenu_disablesound = objectId("mainmenu_disablesound");
    mainmenu_helpbutton = objectId("mainmenu_helpbutton");
    mainmenu_languagebutton = objectId("mainmenu_languagebutton");

    CurrentState::editor = std::make_shared<GameSettings::SettingsEditor>(app());

    platform::PreferenceStore& prefs = app().prefs();
    // Stored on the first run so that a player who never touched the switch has sound on; from
    // then on 0 means switched off.
    if (!prefs.hasKey(Keys::Sound)) prefs.setInt(Keys::Sound, 1);
    if (prefs.getInt(Keys::Sound) == 0) {
        playClip(mainmenu_disablesound, "showSoundDisable");
        soundDisabled = true;
    } else {
        playSound(MainMenuThemeSound);
    }

    // The flag is static and outlives the scene, so coming back to the menu, or restarting it in
    // another language, does not count as a launch.
    if (!launchCounted) {
        launchCounted = true;
        rateSystem();
    }
    keptGame_ = levels::KeptGameFile(app().data(), app().log()).offer(app());
    if (keptGame_) offerContinue();
}

// The moves are relative to the present positions, so this may run once per loaded scene; a second
// call would shift everything again. Both logos are lifted, whichever of them is shown, and absent
// objects are skipped.
void mainMenu::offerContinue() {
    for (const char* logo : {"LogoEN", "LogoRU"}) {
        if (platform::GameObject* o = scene().find(logo)) o->local.position.y += continueLogoLift;
    }
    for (const char* below : {"mainmenu_playbutton", "mainmenu_playbutton2", "mainmenu_dailybutton",
                              "mainmenu_soundbutton", "mainmenu_helpbutton", "mainmenu_languagebutton"}) {
        if (platform::GameObject* button = scene().find(below)) button->local.position.y -= continueRowDrop;
    }
    setActive(ContinueButton, true);
}

// Escape does not end the frame's work: a press in the same frame is still handled below. With the
// quit dialog already open, Escape changes nothing unless help or the language list is showing,
// because `openDialog` refuses a second copy.
void mainMenu::update() {
    if (app().input().keyPressed(platform::Key::Escape)) {
        if (isShown(helpScreen)) {
            showHelp(false);
        } else if (languageChoiceShowed) {
            closeLanguageChoice();
        } else {
            showGameExitMessage();
        }
    }
    const platform::GameObject* pressed = platform::pressedObject(scene(), myCamera);
    if (!pressed) return;
    // The name of the hit object itself is compared, not its parents' names, so a button's
    // collider must sit on the object that carries the name.
    const std::string& name = pressed->name;
    if (name == "mainmenu_playbutton") {
        playSound(ButtonClickSound);
        playClip(mainmenu_playbutton, "clickNewGameButton");
        OpenMap();
    }
    if (name == "mainmenu_playbutton2") {
        playSound(ButtonClickSound);
        playClip(mainmenu_playbutton2, "clickNewGameButton");
        newGame();
    }
    if (name == "mainmenu_soundbutton") {
        playSound(ButtonClickSound);  // before the switch: turning sound off clicks, turning it on is silent
        playClip(mainmenu_soundbutton, "clickSoundButton");
        toggleSound();
    }
    if (name == "mainmenu_helpbutton") {
        playSound(ButtonClickSound);
        playClip(mainmenu_helpbutton, "clickHelpButton");
        showHelpScreen();
    }
    // The test for a kept game is what lets `continueGame` dereference `keptGame_` without
    // checking it again.
    if (name == "mainmenu_continuebutton" && keptGame_) {
        playSound(ButtonClickSound);
        playClip(ContinueButton, "clickNewGameButton");
        continueGame();
    }
    if (name == "mainmenu_languagebutton") {
        playSound(ButtonClickSound);
        playClip(mainmenu_languagebutton, "clickHelpButton");
        showLanguageChoice();
    }
    if (name == "helpCloseButton") {
        playSound(ButtonClickSound);
        showHelp(false);
    }
}

// The flag and the stored preference hold the same state and must change together: the flag steers
// this switch, the preference tells the other scenes.
void mainMenu::toggleSound() {
    platform::PreferenceStore& prefs = app().prefs();
    if (soundDisabled) {
        playClip(mainmenu_disablesound, "hideSoundDisable");
        soundDisabled = false;
        // Written before the theme is asked for, since sounds are held back while the preference
        // is off.
        prefs.setInt(Keys::Sound, 1);
        playSound(MainMenuThemeSound);
    } else {
        playClip(mainmenu_disablesound, "showSoundDisable");
        soundDisabled = true;
        prefs.setInt(Keys::Sound, 0);
        // The theme is already playing, and changing the preference does not silence it, so it is
        // stopped by hand.
        if (platform::GameObject* theme = scene().get(MainMenuThemeSound); theme && theme->sound) theme->sound->stop();
    }
}

// Counting from 0, the first two launches add two each and reach 2 and 4. The third reaches 5,
// asks, steps to 6 and ends on 7. Later launches add one each, so the sixteenth reaches 20, asks
// again and rests on 21, where no branch applies any more. The extra step after each request moves
// the counter off the asking value, so a request is not repeated at the next launch.
void mainMenu::rateSystem() {
    platform::PreferenceStore& prefs = app().prefs();
    if (prefs.getInt(Keys::GameLaunch) <= 4) prefs.setInt(Keys::GameLaunch, prefs.getInt(Keys::GameLaunch) + 1);
    if (prefs.getInt(Keys::GameLaunch) == 5) {
        showRateMessage();
        prefs.setInt(Keys::GameLaunch, prefs.getInt(Keys::GameLaunch) + 1);
    }
    if (prefs.getInt(Keys::GameLaunch) < 20) prefs.setInt(Keys::GameLaunch, prefs.getInt(Keys::GameLaunch) + 1);
    if (prefs.getInt(Keys::GameLaunch) == 20) {
        showRateMessage();
        prefs.setInt(Keys::GameLaunch, prefs.getInt(Keys::GameLaunch) + 1);
    }
}

// --- dialogs ---

void mainMenu::showGameExitMessage() { openDialog(exitGameMessage, "gameExitMessage", gameExitMessageShowed); }

void mainMenu::showRateMessage() {
    // The counter still moves on in `rateSystem`, so the request is passed over and not put off.
    if (app().storePage().empty()) return;  // a game in no store has nowhere to be rated
    openDialog(rateGameMessage, "gameRateMessage", gameRateMessageShowed);
}

void mainMenu::closeGameExitMessage() { closeDialog("gameExitMessage", gameExitMessageShowed); }

void mainMenu::closeGameRateMessage() { closeDialog("gameRateMessage", gameRateMessageShowed); }

void mainMenu::closeLanguageChoice() { closeDialog("languageChoice", languageChoiceShowed); }

void mainMenu::openDialog(const platform::TemplateRef& dialog, const char* name, bool& shown) {
    // Leaving early on an empty template keeps the blocker off; otherwise the menu would be locked
    // with no dialog to close.
    if (shown || !dialog) return;
    // `closeDialog` finds the clone by this name, so opening and closing must use the same string
    // and the same flag.
    scene().instantiate(*dialog, dialogPosition, platform::quatFromEuler({0.0f, 0.0f, 0.0f})).name = name;
    setActive(transparentLock, true);
    shown = true;
}

void mainMenu::closeDialog(const char* name, bool& shown) {
    if (platform::GameObject* dialog = scene().find(name)) scene().destroy(*dialog);
    // Cleared before the test below, or this dialog would count as open and hold the blocker in
    // place. It is cleared even when no object of that name is found.
    shown = false;
    // The quit dialog may stand over another: the blocker stays while any is open.
    if (!gameExitMessageShowed && !gameRateMessageShowed && !languageChoiceShowed) setActive(transparentLock, false);
}

// --- timed sequences ---

platform::Sequence& mainMenu::OpenMap() {
    return after(pressDelay, [this] { leaveFor(ui::scenes::Map, Loading); });
}

platform::Sequence& mainMenu::newGame() {
    return after(pressDelay, [this] { leaveFor(ui::scenes::NewGame, Loading); });
}

// The work waits for the delay and reads `keptGame_` only then, so the kept game must stay in
// place until the sequence has run.
platform::Sequence& mainMenu::continueGame() {
    return after(pressDelay, [this] {
        // The catalogue and the settings file first, as the level screens read them; the kept
        // game's level over them, as the new-game screen or the map would have chosen it.
        CurrentState::refreshCatalogue(app());
        const levels::KeptGame& game = *keptGame_;
        const bool single = game.kind == levels::BoardKind::SingleSided;
        CurrentState::gui_switcher1 = game.nightSkin;
        StaticSettingsForMap::MapGame = game.campaign;
        // The day is tested before the campaign flag, so a game carrying a day is resumed as a
        // daily deal. The seed is worked out again from the kept day and therefore does not follow
        // the calendar.
        if (game.dailyDay) {
            // A deal of the day goes on as the day it was dealt for, whatever the date is now.
            const int day = *game.dailyDay;
            campaign::DailyGame::play({day, game.kind, game.levelFile, campaign::dailySeed(day)});
        } else if (game.campaign) {
            // The table the map fills as it opens, which the game's win dialog reads its next level from.
            if (StaticSettingsForMap::MapLevelsArr.empty()) campaign::fillCampaignTableFromMapFile(app());
            // A single-sided campaign game at level 12, for example, sets this switch to true, the
            // current level to 12 and the single-sided file; the dual file keeps its old value.
            CurrentState::gui_switcher2 = single;
            StaticSettingsForMap::CurrentLevelNumber = game.campaignLevel;
            (single ? StaticSettingsForMap::SelectedSingleLevelFile : StaticSettingsForMap::SelectedDualLevelFile) = game.levelFile;
            StaticSettingsForMap::size = game.scale;
        } else {
            CurrentState::gui_switcher2 = single;
            (single ? CurrentState::SelectedSingleLevelNumber : CurrentState::SelectedDualLevelNumber) = game.levelNumber;
            (single ? CurrentState::SelectedSingleLevelFile : CurrentState::SelectedDualLevelFile) = game.levelFile;
        }
        // Handed over before leaving, so that it is in place when the game scene starts.
        levels::GameToResume::next = game;
        leaveFor(ui::scenes::Game, Loading);
    });
}

platform::Sequence& mainMenu::showHelpScreen() {
    return after(pressDelay, [this] { showHelp(true); });
}

void mainMenu::showHelp(bool shown) {
    setActive(helpScreen, shown);
    setActive(content, !shown);
}

platform::Sequence& mainMenu::showLanguageChoice() {
    // The open flag is tested when the delay ends, not at the press, so two quick presses do not
    // stack a second list on the first.
    return after(pressDelay, [this] { openDialog(languageChoiceMessage, "languageChoice", languageChoiceShowed); });
}

}  // namespace menus
