/*
 * Raises the stored campaign progress after a win, and puts the in-memory campaign fields back to
 * their defaults without touching that stored progress.
 */
#include "campaign/static_settings_for_map.h"

#include "platform/app.h"
#include "preferences/preference_keys.h"

namespace campaign {

using GameSettings::PreferenceKeys::CompletedLevels;

void StaticSettingsForMap::CheckNewLevel(platform::App& app) {
    const int completed = app.prefs().getInt(CompletedLevels);
    app.log().write("CompletedLevels " + std::to_string(completed));
    // Replaying an earlier level changes nothing: with 7 completed, winning level 3 stops here,
    // while winning 8 stores 8.
    if (completed >= CurrentLevelNumber) return;
    app.log().write("StaticSettingsForMap.CurrentLevelNumber " + std::to_string(CurrentLevelNumber));
    app.prefs().setInt(CompletedLevels, CurrentLevelNumber);
}

void StaticSettingsForMap::reset() {
    MapGame = false;
    CurrentLevelNumber = 0;
    SelectedDualLevelFile.reset();
    SelectedSingleLevelFile.reset();
    MapLevelsArr.clear();
    size = 0.0f;
}

}  // namespace campaign
