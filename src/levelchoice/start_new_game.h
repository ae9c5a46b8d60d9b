#pragma once
// The controller of the new-game screen "newGame", on "Main Camera" beside the carousel
// (level_select.h) and the gesture reader. It holds the three switches, board kind, skin and
// winnable deals, the back and play buttons and the captions, builds the carousel's previews on request, and marks
// the coming game as a free one.
//
// The skin switch reaches CurrentState and the settings file at once; the kind switch 0.4 s
// later, just before the screen reloads with the other kind's levels; the winnable-deals switch is
// a preference, kept at once. Play saves everything and
// opens "dualSideGame"; back and Escape open "mainmenu" and save nothing. Once the screen is on
// its way out its switches and buttons wait, so that a late press cannot start a game of the
// kind the screen no longer shows.
#include <string>

#include <glm/glm.hpp>

#include "ui/screen_component.h"

namespace levelchoice {

class startNewGame : public ui::ScreenComponent {
public:
    platform::ObjectId Loading;      // the loading indicator, shown just before leaving
    platform::ObjectId backText;     // caption of the back button
    platform::ObjectId playText;     // caption of the play button
    platform::ObjectId newGameText;  // the screen's title
    platform::ObjectId loadingText;  // the loading indicator's text
    platform::ObjectId ButtonClickSound;
    platform::ObjectId StartNewGameSound;

    void fields(platform::FieldVisitor& v) override;
    void start() override;
    void update() override;

    // Builds the preview of the level file `levelName`, entry `LevelNumber` of the catalogue list
    // that `LevelType` names ("dual" or "single"), into `container` at its present position.
    void LevelToContainer(platform::GameObject& container, const std::string& levelName, int LevelNumber,
                          const std::string& LevelType);
    // The size of entry `LevelNumber` of the catalogue list that `LevelType` names; 0, logged, when
    // there is no such entry (the preview then stays hidden).
    float previewSize(int LevelNumber, const std::string& LevelType);
    // After 0.3 s: hides the screen, shows the loading text, saves and opens the game.
    platform::Sequence& startDualGame();
    // After 0.3 s: hides the screen, shows the loading text and opens the main menu.
    platform::Sequence& goToMainMenu();

    // The knob's place within its switch when the switch is on.
    static inline const glm::vec3 knobOnPosition{0.432847f, -0.005324871f, -0.1413922f};

private:
    // After 0.4 s: stores the board kind, saves and reloads the screen.
    platform::Sequence& reloadScene(bool switcher2);
    // True when the carousel's kind has no level, so Play has nothing to start.
    bool shownListIsEmpty() const;
    void toggleSkin();
    void toggleMode();
    void toggleWinnableDeals();
    // Plays "switchOn" or "switchOff" on a switch and slides its knob with "knobOn" or "knobOff".
    void flipSwitch(platform::ObjectId switcher, bool on);
    static void saveSettings();

    platform::ObjectId myCamera;
    bool switcher1 = false;  // skin: false bamboo woods, true summer night
    bool switcher2 = false;  // board kind: false double-sided, true single-sided
    bool winnableDeals = true;  // free games deal only boards the solver proves winnable
    platform::ObjectId gui_switcher1;
    platform::ObjectId gui_switcher2;
    platform::ObjectId gui_switcher3;  // winnable deals
    platform::ObjectId gui_pushBackButton;
    platform::ObjectId gui_pushGameButton;
    platform::ObjectId gameModeText;
    platform::ObjectId skinNameText;
    bool leaving = false;  // a scene change is under way
};

}  // namespace levelchoice
