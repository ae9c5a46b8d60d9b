#pragma once
// The map screen "Map": the campaign as a scrolled path of level buttons.
//
// InitLevelsForMap builds the level catalogue before anything else of the scene starts, so it must
// sit on the scene's first object. MapLevelManager, on the scrolled content, restores the scroll,
// fills the campaign table from its buttons (which the map's file alone can give too), carries progress counted on an earlier map over to
// this one (progress_carry.h) and shows each button completed, open or closed from the preference
// "CompletedLevels"; those looks hold until the next map start. A Level button starts its
// campaign level, or shakes while closed; MapBackButton returns to the main menu;
// MapTouches (map_touches.h) turns touches into scrolling and into their clicks, and PathDots
// (path_dots.h) dots the path from button to button. On a keyboard the arrows pick among the
// levels that can be played (those completed and the open one), the pick drawn larger, and Enter
// or Space starts it; the open one is picked first.
//
// The content's anchored position is its local (x, y) inside its view: x rests at -3 and y
// scrolls. The scene puts y at 0, so a saved "MapPosition" of 0, which is never restored, already
// is the resting place.
#include <vector>

#include "campaign/campaign_table.h"
#include "campaign/static_settings_for_map.h"
#include "ui/screen_component.h"

namespace campaign {

// Builds the catalogue and reads the settings file over it.
class InitLevelsForMap : public platform::Component {
public:
    void start() override;
};

// One level button of the path.
class Level : public ui::ScreenComponent {
public:
    int LevelNumber = 0;  // the campaign number, from 1; given when the map starts
    int LevelName = 0;    // the level file's number
    LevelTypes LevelType = LevelTypes::Dubleside;  // the scene writes "Dubleside" or "Singleside"
    MapSkins MapSkin = MapSkins::Outside;          // the scene writes "Outside" or "Inside"
    platform::ObjectId Loading;
    platform::ObjectId Map;
    platform::ObjectId LevelClosed;
    platform::ObjectId LevelCompleted;
    platform::ObjectId LevelOpened;
    platform::ObjectId Text;

    void fields(platform::FieldVisitor& v) override;

    // Swaps the closed look for the open one.
    void OpenLevel();
    // Swaps the closed look for the completed one.
    void CompleteLevel();
    // Lets a tap reach the closed look, so that a closed level can answer it with ShakeLock.
    void AnswerTapsWhileClosed();
    // True while the closed look shows.
    bool closed() const;
    // A closed level's answer to a tap: the locked button shakes for a moment, silently.
    void ShakeLock();
    // Plays the click, saves the scroll, shows the loading indicator and starts the level.
    void StartLevel();
};

// The map's controller, on the scrolled content.
class MapLevelManager : public ui::ScreenComponent {
public:
    // Where the content's x rests when a saved scroll is restored.
    static constexpr float restingX = -3.0f;
    // The open button's scale, which sets it off from the rest.
    static constexpr float openScale = 0.7f;

    // The level buttons in campaign order, listed by name in the scene.
    std::vector<platform::ObjectId> MapLevels;

    void fields(platform::FieldVisitor& v) override;
    void start() override;
    void update() override;
    // What the level buttons say of their levels, in campaign order.
    std::vector<CampaignButton> describeButtons();

private:
    std::vector<Level*> levelButtons();
    // Moves the keyboard's pick by `step` within the playable levels.
    void pick(int step);

    std::size_t playable_ = 0;  // the buttons from the first that can be played
    std::size_t picked_ = 0;
    bool pickShown_ = false;    // the pick is drawn larger once an arrow moved it
};

// Fills the campaign table from the map's scene file without showing the map: a campaign game
// continued from the main menu then offers its next level when won, as one started from the map.
void fillCampaignTableFromMapFile(platform::App& app);

// The back button.
class MapBackButton : public ui::ScreenComponent {
public:
    // Plays the press and loads the main menu 0.3 s later.
    void GoToMainMenu();
};

// Marks the container of the level buttons; no behaviour.
class LevelList : public platform::Component {};

}  // namespace campaign
