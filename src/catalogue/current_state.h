#pragma once
// What the player chose for the next free game: the level picked for each board kind, the two
// switches of the new-game screen, the level catalogue, the settings editor and the statistics
// per level. One set of
// fields for the whole process; scenes read and write them directly.
#include <memory>
#include <optional>
#include <string>

namespace levels {
class LevelStatistics;
struct MahjongLevels;
}

namespace platform {
class App;
}

namespace GameSettings {

class SettingsEditor;

struct CurrentState {
    static inline int SelectedDualLevelNumber = 0;
    static inline std::optional<std::string> SelectedDualLevelFile;
    static inline int SelectedSingleLevelNumber = 0;
    static inline std::optional<std::string> SelectedSingleLevelFile;
    // Board kind: false plays double-sided levels, true single-sided ones. Read it as singleSided().
    static inline bool gui_switcher2 = false;
    // Skin: false the bamboo woods by day, true the summer night.
    static inline bool gui_switcher1 = false;
    static inline std::shared_ptr<levels::MahjongLevels> levels;
    static inline std::shared_ptr<SettingsEditor> editor;
    static inline std::shared_ptr<levels::LevelStatistics> statistics;

    // True when the board-kind switch plays single-sided levels.
    static bool singleSided() { return gui_switcher2; }

    // Builds the catalogue anew from the packaged levels and reads the settings file over it, as
    // every screen that lists levels does when it starts. The main menu makes the editor; a screen
    // opened directly (a maintainer's --scene) gets one made here.
    static void refreshCatalogue(platform::App& app);
    // The statistics per level, read from the app's data directory on first use.
    static levels::LevelStatistics& levelStatistics(platform::App& app);

    // Back to the values of a fresh process (tests and tools only; the game never resets).
    static void reset();
};

}  // namespace GameSettings
