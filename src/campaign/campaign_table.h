#pragma once
// The campaign table's rules: one row per map button, in the buttons' order, with the scale of its
// level file copied from the catalogue; and the one way a campaign level is started, from a map
// button or from the win dialog's next-level button. The catalogue is searched by file name:
// a damaged file left out of it shifts the index of every entry after it.
#include <optional>
#include <string>
#include <vector>

#include "campaign/static_settings_for_map.h"
#include "catalogue/mahjong_levels.h"

namespace platform {
class App;
class Log;
}  // namespace platform

namespace campaign {

// What a map button says about its level.
struct CampaignButton {
    int LevelName = 0;
    LevelTypes LevelType = LevelTypes::Dubleside;
    MapSkins MapSkin = MapSkins::Outside;
};

// The level file of that kind and number: "d" or "s" followed by the number ("d4").
std::string levelFileName(LevelTypes type, int LevelName);

// The board scale of that file's catalogue entry; nothing when the catalogue has no such file.
std::optional<float> catalogueScale(const levels::MahjongLevels* catalogue, LevelTypes type, int LevelName);

// Replaces the campaign table with a row per button. A button whose file the catalogue lacks gets
// a row of scale 0 and a log line; it cannot be started.
void fillCampaignTable(const std::vector<CampaignButton>& buttons, const levels::MahjongLevels* catalogue,
                       platform::Log& log);

// Chooses campaign level `number` (from 1) as `row` describes it, for the game scene the caller
// then leaves for: marks the game a campaign game, sets the skin and board-kind switches, the
// level file and the scale. The new-game screen's selection stays as it is and nothing is saved.
void startCampaignLevel(int number, const MapLevelsArr& row);

}  // namespace campaign
