#pragma once
// The property the level-file fuzzer checks and the corpus test replays. The game reads level
// files twice: whole, by the board (parseLevelFile), and by their first four lines, by the
// catalogue (readLevelHeader). Neither may fail without a reason, and a file the board reads
// whose first layer fits the scale table must give the catalogue the same name and numbers.
#include <string>
#include <string_view>

#include "board/level_file.h"
#include "catalogue/level_header.h"

namespace fuzzing {

// Empty when the property holds, otherwise what broke.
inline std::string checkLevelFile(std::string_view text) {
    std::string error;
    const std::optional<board::LevelFile> level = board::parseLevelFile(text, error);
    if (!level && error.empty()) return "the board refused the file without a reason";
    std::string headerError;
    const std::optional<levels::LevelHeader> header = levels::readLevelHeader(text, headerError);
    if (!header && headerError.empty()) return "the catalogue refused the header without a reason";
    if (!level) return {};
    if (level->layers.empty()) return "the board read a level without layers";
    const board::LevelLayer& first = level->layers[0];
    const bool fitsTable = first.rows <= 9 && first.columns <= 9;
    if (fitsTable != header.has_value()) {
        return "the board read a " + std::to_string(first.rows) + " by " + std::to_string(first.columns) +
               " first layer and the catalogue " + (header ? "read it too" : "refused it: " + headerError);
    }
    if (header && (header->name != level->name || header->layers != static_cast<int>(level->layers.size()) ||
                   header->rows != first.rows || header->columns != first.columns)) {
        return "the catalogue read another header than the board";
    }
    return {};
}

}  // namespace fuzzing
