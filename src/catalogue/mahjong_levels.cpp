/*
 * Builds the level lists by probing the packaged files of each kind by number, from 1 upwards. For
 * each file, readCurrentLevel leaves the header's values in the catalogue's current fields, and
 * probe copies them into a new entry before the next read replaces them.
 */
#include "catalogue/mahjong_levels.h"

#include <algorithm>

#include "catalogue/level_header.h"
#include "platform/app.h"

namespace levels {

namespace {

template <class Entry>
void probe(MahjongLevels& catalogue, platform::App& app, std::vector<Entry>& list) {
    list.clear();
    // The first missing number ends the search, so files must be numbered without gaps. An
    // unreadable file is only skipped: if d2 is faulty, d3 lands at index 1, and an index does not
    // always equal the file number less one.
    for (int n = 1;; ++n) {
        const std::string fileName = Entry::fileLetter + std::to_string(n);
        const HeaderRead result = catalogue.readCurrentLevel(app, "Levels/" + fileName);
        if (result == HeaderRead::Missing) return;
        if (result == HeaderRead::Unreadable) continue;
        Entry entry;
        entry.levelName = catalogue.currentName.value_or("");
        entry.fileName = fileName;
        entry.size = catalogue.currentSize;
        list.push_back(std::move(entry));
    }
}

}  // namespace

void MahjongLevels::initializeLevels(platform::App& app) {
    probe(*this, app, DualLevels);
    probe(*this, app, SingleLevels);
}

// The current fields change only on a successful read; otherwise they still hold the previous
// level's values.
HeaderRead MahjongLevels::readCurrentLevel(platform::App& app, const std::string& LevelName) {
    const std::optional<std::string> text = app.resources().loadText(LevelName);
    if (!text) return HeaderRead::Missing;
    std::string error;
    const std::optional<LevelHeader> header = readLevelHeader(*text, error);
    if (!header) {
        app.log().write(LevelName + ": " + error + "; the level is left out of the catalogue");
        return HeaderRead::Unreadable;
    }
    currentName = header->name;
    currentLayers = header->layers;
    // The result can be ignored, because readLevelHeader already refuses a header whose first
    // layer has no scale.
    calcCurrentSize(static_cast<float>(header->layers), static_cast<float>(header->columns),
                    static_cast<float>(header->rows));
    return HeaderRead::Read;
}

bool MahjongLevels::calcCurrentSize(float l, float w, float h) {
    const std::optional<float> size = boardScale(l, w, h);
    if (size) currentSize = *size;
    return size.has_value();
}

// Needs the letter and at least one digit, with nothing after the digits: "d12" passes for 'd',
// while "d" and "d1a" do not.
bool isLevelFileName(std::string_view name, char letter) {
    if (name.size() < 2 || name[0] != letter) return false;
    return std::all_of(name.begin() + 1, name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace levels
