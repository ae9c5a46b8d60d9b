#include "board/current_level.h"
#include "campaign/static_settings_for_map.h"
#include "catalogue/current_state.h"
#include "platform/app.h"

namespace board {

using campaign::StaticSettingsForMap;
using GameSettings::CurrentState;

currentLevel::currentLevel(platform::Scene& scene) : LevelPile(scene) {}

void currentLevel::readLevelFromAssets() {
    const bool single = CurrentState::gui_switcher2;
    const std::optional<std::string>& chosen =
        single ? (StaticSettingsForMap::MapGame ? StaticSettingsForMap::SelectedSingleLevelFile
                                                : CurrentState::SelectedSingleLevelFile)
               : (StaticSettingsForMap::MapGame ? StaticSettingsForMap::SelectedDualLevelFile
                                                : CurrentState::SelectedDualLevelFile);
    platform::App& app = scene_->app();
    const std::string path = "Levels/" + chosen.value_or("");
    std::optional<std::string> text = chosen ? app.resources().loadText(path) : std::nullopt;
    if (!text) {
        app.log().write(path + ": level file missing; the board stays empty");
        return;
    }
    readLevel(path, *text);
}

void currentLevel::readLevel(const std::string& fileName, std::string_view text) {
    levelFile = std::string(text);
    readLevelText(fileName, levelFile);
}

}  // namespace board
