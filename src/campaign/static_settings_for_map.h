#pragma once
// The map campaign's process-wide state: whether the game being played came from the map, which
// campaign level it is, its level file and board scale, and the campaign table the map fills.
// Campaign progress itself is not kept here but in the preference "CompletedLevels", which only
// ever grows: levels 1 to it are completed, the next one is open.
#include <optional>
#include <string>
#include <vector>

namespace platform {
class App;
}

namespace campaign {

enum class LevelTypes { Dubleside = 0, Singleside = 1 };
enum class MapSkins { Outside = 0, Inside = 1 };

// One row of the campaign table.
struct MapLevelsArr {
    MapSkins Skin = MapSkins::Outside;
    LevelTypes Type = LevelTypes::Dubleside;
    int LevelName = 0;  // the level file's number: "d" or "s" followed by it
    float size = 0.0f;
};

struct StaticSettingsForMap {
    static inline bool MapGame = false;
    static inline int CurrentLevelNumber = 0;
    static inline std::optional<std::string> SelectedDualLevelFile;
    static inline std::optional<std::string> SelectedSingleLevelFile;
    static inline std::vector<campaign::MapLevelsArr> MapLevelsArr;
    static inline float size = 0.0f;

    // Records the win of campaign level CurrentLevelNumber: raises "CompletedLevels" to it when it
    // was lower, and logs what it found.
    static void CheckNewLevel(platform::App& app);

    // Back to the values of a fresh process (tests and tools only).
    static void reset();
};

}  // namespace campaign
