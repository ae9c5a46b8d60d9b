#pragma once
// The record the settings file holds: the new-game screen's selection, its two switches and the
// whole level catalogue, fields in the order the file stores them.
#include <memory>
#include <optional>
#include <string>

#include "catalogue/mahjong_levels.h"

namespace GameSettings {

struct FormattedSetting {
    int SelectedDualLevelNumber = 0;
    std::optional<std::string> SelectedDualLevelFile;  // absent is stored as null
    int SelectedSingleLevelNumber = 0;
    std::optional<std::string> SelectedSingleLevelFile;
    bool gui_switcher2 = false;
    bool gui_switcher1 = false;
    std::shared_ptr<::levels::MahjongLevels> levels;  // absent is stored as null
    bool soundEnabled = false;  // always stored false and ignored: sound lives in the "Sound" preference
};

}  // namespace GameSettings
