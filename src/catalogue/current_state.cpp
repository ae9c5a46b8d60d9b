/*
 * Builds the process-wide catalogue, editor and statistics when they are asked for, and lets go of
 * them on reset.
 */
#include "catalogue/current_state.h"

#include "catalogue/level_statistics.h"
#include "catalogue/mahjong_levels.h"
#include "catalogue/settings_editor.h"
#include "platform/app.h"

namespace GameSettings {

void CurrentState::refreshCatalogue(platform::App& app) {
    levels = std::make_shared<levels::MahjongLevels>();
    levels->initializeLevels(app);
    // Unlike the catalogue, the editor is kept from one refresh to the next.
    if (!editor) editor = std::make_shared<SettingsEditor>(app);
    editor->LoadSettingsFromDisk();
}

levels::LevelStatistics& CurrentState::levelStatistics(platform::App& app) {
    // Later calls ignore `app` and return this same object until reset drops it.
    if (!statistics) statistics = std::make_shared<levels::LevelStatistics>(app.data(), app.log());
    return *statistics;
}

void CurrentState::reset() {
    SelectedDualLevelNumber = 0;
    SelectedDualLevelFile.reset();
    SelectedSingleLevelNumber = 0;
    SelectedSingleLevelFile.reset();
    gui_switcher2 = false;
    gui_switcher1 = false;
    levels.reset();
    editor.reset();
    statistics.reset();
}

}  // namespace GameSettings
