/*
 * Fetches a level's text by name and fills the pile from it, reporting false with a log line when
 * the text cannot be loaded, does not parse or holds no block.
 */
#include "board/current_level.h"
#include "platform/app.h"
#include "platform/files.h"

namespace board {

currentLevel::currentLevel(platform::Scene& scene, Mode mode) : LevelPile(scene), mode(mode) {}

bool currentLevel::readLevelFromAssets(const std::string& fileName) {
    platform::App& app = scene_->app();
    const std::string path = "Levels/" + fileName;
    platform::ReadProblem problem;
    std::optional<std::string> text = app.resources().loadText(path, &problem);
    if (!text) {
        app.log().write(path + ": " + levelFileProblem(problem) + "; the board stays empty");
        return false;
    }
    if (!readLevel(path, *text)) return false;
    if (blocksCount() == 0) {
        app.log().write(path + ": the level has no blocks; the board stays empty");
        return false;
    }
    return true;
}

bool currentLevel::readLevel(const std::string& fileName, std::string_view text) {
    // The text is stored before parsing, so it is kept even when the parser refuses it.
    levelFile = std::string(text);
    return readLevelText(fileName, levelFile);
}

}  // namespace board
