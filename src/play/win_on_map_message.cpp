/*
 * Sets up the campaign's win dialog and turns presses on its three named objects into scene
 * changes. The button's visibility and the jump to the next level both compare the shared
 * CurrentLevelNumber, counted from 1, with the rows of MapLevelsArr.
 */
#include "play/win_on_map_message.h"

#include "campaign/campaign_table.h"
#include "campaign/chosen_level.h"
#include "campaign/static_settings_for_map.h"
#include "catalogue/current_state.h"
#include "platform/app.h"
#include "platform/physics/screen_pick.h"
#include "ui/scene_names.h"

namespace play {

using campaign::catalogueScale;
using campaign::levelFileName;
using campaign::MapLevelsArr;
using campaign::startCampaignLevel;
using campaign::StaticSettingsForMap;

void winOnMapMessage::fields(platform::FieldVisitor& v) {
    WinDialog::fields(v);
    v.field("NextLevelButton", NextLevelButton);
}

void winOnMapMessage::start() {
    WinDialog::start();
    const int rows = static_cast<int>(StaticSettingsForMap::MapLevelsArr.size());
    // With 40 rows, level 40 is the last and loses the button, while level 39 keeps it.
    if (StaticSettingsForMap::CurrentLevelNumber >= rows) setActive(NextLevelButton, false);
    if (campaign::chosenLevel(app().log()).campaign) StaticSettingsForMap::CheckNewLevel(app());
}

void winOnMapMessage::update() {
    const platform::GameObject* hit = platform::pressedObject(scene(), myCamera);
    if (!hit) return;
    if (hit->name == "messageMapButton") {
        leaveFor(ui::scenes::Map);
    } else if (hit->name == "messageReplayButton") {
        leaveFor(ui::scenes::Game);
    } else if (hit->name == "messageNextButton") {
        startNextLevel();
    }
}

void winOnMapMessage::startNextLevel() {
    const int next = StaticSettingsForMap::CurrentLevelNumber + 1;
    const std::vector<MapLevelsArr>& table = StaticSettingsForMap::MapLevelsArr;
    // Level n sits in row n - 1: after level 3, next is 4 and row 3 is read. This check keeps that
    // index inside the table.
    if (next < 1 || next > static_cast<int>(table.size())) return;
    const MapLevelsArr& row = table[static_cast<std::size_t>(next - 1)];
    // A level the catalogue lacks costs a log line and leaves the dialog open, since leaveFor is
    // not reached.
    if (!catalogueScale(GameSettings::CurrentState::levels.get(), row.Type, row.LevelName)) {
        app().log().write("campaign level " + std::to_string(next) + ": " + levelFileName(row.Type, row.LevelName) +
                          " is not in the level catalogue; nothing is started");
        return;
    }
    startCampaignLevel(next, row);
    leaveFor(ui::scenes::Game);
}

}  // namespace play
