#include "campaign/static_settings_for_map.h"

namespace campaign {

void StaticSettingsForMap::reset() {
    MapGame = false;
    CurrentLevelNumber = 0;
    SelectedDualLevelFile.reset();
    SelectedSingleLevelFile.reset();
    MapLevelsArr.clear();
    size = 0.0f;
}

}  // namespace campaign
