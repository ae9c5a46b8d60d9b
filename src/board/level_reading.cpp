#include <algorithm>

#include "board/current_level.h"
#include "campaign/static_settings_for_map.h"
#include "catalogue/current_state.h"
#include "platform/app.h"
#include "platform/text_format.h"

namespace board {

using campaign::StaticSettingsForMap;
using GameSettings::CurrentState;

currentLevel::currentLevel(platform::Scene& scene) : scene_(&scene) {}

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
    std::string error;
    std::optional<LevelFile> level = parseLevelFile(levelFile, error);
    if (!level) {
        scene_->app().log().write(fileName + ": " + error + "; the board stays empty");
        return;
    }
    LevelName = level->name;
    LayerCount = static_cast<int>(level->layers.size());
    LevelSizeY = ((ySize + ySpace) * static_cast<float>(LayerCount) - ySpace) * 0.5f;
    LayerZ.assign(level->layers.size(), 0);
    LayerX.assign(level->layers.size(), 0);
    LayerShift.assign(level->layers.size(), 0);
    LevelMatrix.assign(level->layers.size(), LayerGrid());
    for (std::size_t i = 0; i < level->layers.size(); ++i) {
        LevelLayer& layer = level->layers[i];
        LayerZ[i] = layer.rows;
        MaxLayerZ = std::max(MaxLayerZ, layer.rows);
        LayerX[i] = layer.columns;
        MaxLayerX = std::max(MaxLayerX, layer.columns);
        LayerShift[i] = layer.shift;
        LevelMatrix[i] = std::move(layer.cells);
    }
    blocksCount += level->blockCount;
    LevelSizeZ = ((zSize + zSpace) * static_cast<float>(MaxLayerZ) - zSpace) * 0.5f;
    LevelSizeX = ((xSize + xSpace) * static_cast<float>(MaxLayerX) - xSpace) * 0.5f;
}

void currentLevel::levelPositionDebug() {
    platform::Log& log = scene_->app().log();
    using platform::formatFloat;
    log.write("Level Size Y: " + formatFloat(LevelSizeY));
    log.write("Level Size Z: " + formatFloat(LevelSizeZ));
    log.write("Level Size X: " + formatFloat(LevelSizeX));
    log.write("Block Y Size: " + formatFloat(ySize));
    log.write("Block Z Size: " + formatFloat(zSize));
    log.write("Block X Size: " + formatFloat(xSize));
    log.write("Block Y Space: " + formatFloat(ySpace));
    log.write("Block Z Space: " + formatFloat(zSpace));
    log.write("Block X Space: " + formatFloat(xSpace));
    log.write("Max Layer Z: " + std::to_string(MaxLayerZ));
    log.write("Max Layer X: " + std::to_string(MaxLayerX));
}

}  // namespace board
