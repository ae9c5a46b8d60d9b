/*
 * Turns map buttons into rows of the campaign table, and puts one chosen row into the shared
 * statics that chosenLevel() reads for the game scene. The file name built from a level's kind and
 * number is the key to its catalogue entry, and the scale found there travels through the row into
 * StaticSettingsForMap::size.
 */
#include "campaign/campaign_table.h"

#include "catalogue/current_state.h"
#include "platform/app.h"

namespace campaign {

using GameSettings::CurrentState;

namespace {

// The first entry with that name wins. A template, so one search serves both of the catalogue's
// lists.
template <typename Level>
std::optional<float> scaleOf(const std::vector<Level>& list, const std::string& fileName) {
    for (const Level& level : list) {
        if (level.fileName == fileName) return level.size;
    }
    return std::nullopt;
}

}  // namespace

std::string levelFileName(LevelTypes type, int LevelName) {
    // Parentheses matter here: they make a string of one character, so Singleside and 12 give
    // "s12".
    std::string name(1, type == LevelTypes::Singleside ? 's' : 'd');
    name += std::to_string(LevelName);
    return name;
}

std::optional<float> catalogueScale(const levels::MahjongLevels* catalogue, LevelTypes type, int LevelName) {
    if (!catalogue) return std::nullopt;
    const std::string fileName = levelFileName(type, LevelName);
    return type == LevelTypes::Singleside ? scaleOf(catalogue->SingleLevels, fileName)
                                          : scaleOf(catalogue->DualLevels, fileName);
}

void fillCampaignTable(const std::vector<CampaignButton>& buttons, const levels::MahjongLevels* catalogue,
                       platform::Log& log) {
    std::vector<MapLevelsArr> table(buttons.size());
    for (std::size_t j = 0; j < buttons.size(); ++j) {
        const CampaignButton& button = buttons[j];
        const std::optional<float> scale = catalogueScale(catalogue, button.LevelType, button.LevelName);
        if (!scale) {
            log.write("map button " + std::to_string(j + 1) + " plays " + levelFileName(button.LevelType, button.LevelName) +
                      ", which the level catalogue does not hold; it cannot be played");
        }
        // A button without a scale still gets its row, so row j stays the row of button j and
        // level n is found at index n - 1.
        table[j] = MapLevelsArr{button.MapSkin, button.LevelType, button.LevelName, scale.value_or(0.0f)};
    }
    StaticSettingsForMap::MapLevelsArr = std::move(table);
}

void startCampaignLevel(int number, const MapLevelsArr& row) {
    StaticSettingsForMap::MapGame = true;
    StaticSettingsForMap::CurrentLevelNumber = number;
    CurrentState::gui_switcher1 = row.Skin == MapSkins::Inside;
    if (row.Type == LevelTypes::Dubleside) {
        CurrentState::gui_switcher2 = false;
        // Only the file of the row's own kind is written; the other kind's keeps its earlier
        // value, so the switch and the file must be set together.
        StaticSettingsForMap::SelectedDualLevelFile = levelFileName(row.Type, row.LevelName);
    } else {
        CurrentState::gui_switcher2 = true;
        StaticSettingsForMap::SelectedSingleLevelFile = levelFileName(row.Type, row.LevelName);
    }
    StaticSettingsForMap::size = row.size;
}

}  // namespace campaign
