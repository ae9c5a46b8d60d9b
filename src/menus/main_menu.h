#pragma once
// The controller of the scene "mainmenu", on "Main Camera". At scene start it fills the caption
// "All pyramids", shows the logo of the player's language, keeps the screen on, makes the
// process's settings editor, starts the theme or shows the sound-off mark, and counts the launch
// for the rate prompt. Every frame it reads Escape (help screen or language list first, then the
// quit dialog) and presses on its buttons: the map, the new-game screen, the sound switch, help
// and help's close, and the language button that opens the list of languages.
//
// The sound switch's state is the preference "Sound", which every scene reads; the launch
// counter "GameLaunch" is counted once per process, at the menu's first start.
//
// When a game in progress is kept (catalogue/kept_game.h), "Continue" stands first, between the
// logo and the other buttons, and takes the player back into that game. Starting another game from
// the map or the new-game screen simply replaces the kept one.
#include <optional>

#include "catalogue/kept_game.h"
#include "ui/screen_component.h"

namespace platform {
class Sequence;
}

namespace menus {

class mainMenu : public ui::ScreenComponent {
public:
    platform::ObjectId AllPyramidsText;
    platform::ObjectId helpScreen;
    platform::ObjectId Loading;
    platform::TemplateRef exitGameMessage;
    platform::TemplateRef rateGameMessage;
    platform::TemplateRef languageChoiceMessage;
    platform::ObjectId transparentLock;
    platform::ObjectId LogoEN;
    platform::ObjectId LogoRU;
    platform::ObjectId ButtonClickSound;
    platform::ObjectId MainMenuThemeSound;
    platform::ObjectId ContinueButton;  // "mainmenu_continuebutton", shown while a game is kept

    void fields(platform::FieldVisitor& v) override;
    void start() override;
    void update() override;

    // Closes the quit dialog; its "messageNoButton" calls this.
    void closeGameExitMessage();
    // Closes the rate dialog; its "messageNoButton" calls this.
    void closeGameRateMessage();
    // Closes the language list; its "messageNoButton" calls this.
    void closeLanguageChoice();
    // After 0.3 s: leaves for the campaign map.
    platform::Sequence& OpenMap();
    // After 0.3 s: leaves for the new-game screen.
    platform::Sequence& newGame();
    // After 0.3 s: shows the help screen.
    platform::Sequence& showHelpScreen();
    // After 0.3 s: opens the language list.
    platform::Sequence& showLanguageChoice();
    // After 0.3 s: back into the kept game.
    platform::Sequence& continueGame();

    // How far the logo moves up and the other buttons down to make room for "Continue" between.
    static constexpr float continueLogoLift = 0.65f;
    static constexpr float continueRowDrop = 0.55f;

    // Advances "GameLaunch" and asks for the rate dialog at its two counts (never shown by a
    // build with no store page); the start runs it once per process.
    void rateSystem();

    // --- read by tests ---
    bool exitDialogOpen() const { return gameExitMessageShowed; }
    bool rateDialogOpen() const { return gameRateMessageShowed; }
    bool languageChoiceOpen() const { return languageChoiceShowed; }
    bool soundIsDisabled() const { return soundDisabled; }
    bool continueOffered() const { return keptGame_.has_value(); }
    // Lets the next start count a launch again, as in a fresh process (tests only).
    static void forgetLaunch() { launchCounted = false; }

private:
    void showGameExitMessage();
    void showRateMessage();
    // Opens a dialog from `dialog` named `name` unless `shown` says it is open.
    void openDialog(const platform::TemplateRef& dialog, const char* name, bool& shown);
    // Destroys the dialog named `name` and lets the menu be pressed again.
    void closeDialog(const char* name, bool& shown);
    void toggleSound();
    // Shows or hides the help screen; the menu behind it goes while it shows, so that nothing of
    // it peeks out beside the panels on a wide screen.
    void showHelp(bool shown);
    // Shows "Continue" above the other buttons.
    void offerContinue();

    static inline bool launchCounted = false;  // the counter moves once per process

    platform::ObjectId myCamera;
    platform::ObjectId content;
    platform::ObjectId mainmenu_playbutton;
    platform::ObjectId mainmenu_playbutton2;
    platform::ObjectId mainmenu_soundbutton;
    platform::ObjectId mainmenu_disablesound;
    platform::ObjectId mainmenu_helpbutton;
    platform::ObjectId mainmenu_languagebutton;
    bool gameExitMessageShowed = false;
    bool gameRateMessageShowed = false;
    bool languageChoiceShowed = false;
    bool soundDisabled = false;
    std::optional<levels::KeptGame> keptGame_;  // the game "Continue" takes back
};

}  // namespace menus
