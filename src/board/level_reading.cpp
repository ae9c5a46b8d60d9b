#include "board/current_level.h"
#include "campaign/static_settings_for_map.h"
#include "catalogue/current_state.h"
#include "platform/app.h"

namespace board {

using campaign::StaticSettingsForMap;
using GameSettings::CurrentState;

currentLevel::currentLevel(platform::Scene& scene) : LevelPile(scene) {}

bool currentLevel::readLevelFromAssets() {
    const bool single = CurrentState::gui_switcher2;
    const std::optional<std::string>& chosen =
        single ? (StaticSettingsForMap::MapGame ? StaticSettingsForMap::SelectedSingleLevelFile
                                                : CurrentState::SelectedSingleLevelFile)
               : (StaticSettingsForMap::MapGame ? StaticSettingsForMap::SelectedDualLevelFile
                                                : CurrentState::SelectedDualLevelFile);
    platform::App& app = scene_->app();
    if (!chosen) {
        app.log().write(std::string("no ") + (single ? "single" : "double") + "-sided level is chosen; the board stays empty");
        return false;
    }
    const std::string path = "Levels/" + *chosen;
    std::optional<std::string> text = app.resources().loadText(path);
    if (!text) {
        app.log().write(path + ": level file missing; the board stays empty");
        return false;
    }
    if (!readLevel(path, *text)) return false;
    if (blocksCount == 0) {
        app.log().write(path + ": the level has no blocks; the board stays empty");
        return false;
    }
    return true;
}

bool currentLevel::readLevel(const std::string& fileName, std::string_view text) {
    levelFile = std::string(text);
    return readLevelText(fileName, levelFile);
}

}  // namespace board
