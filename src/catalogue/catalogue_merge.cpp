/*
 * Merges two level lists per board kind, keyed by file name, and gathers the added and dropped
 * names in one record. mergePackagedLevels runs mergeList for each kind and calls followSelection
 * only when that list lost an entry; describeChanges then turns the record into text.
 */
#include "catalogue/catalogue_merge.h"

#include <algorithm>
#include <map>
#include <string_view>

namespace GameSettings {

namespace {

// True when a stored entry was dropped.
template <class Entry>
bool mergeList(std::vector<Entry>& stored, const std::vector<Entry>& packaged, CatalogueChanges& changes) {
    // Each packaged file, and whether a stored entry has kept it.
    std::map<std::string_view, bool> kept;
    // The keys are views into the file names of the packaged list, so that list must stay
    // unchanged while the map is in use. They do not depend on the stored entries, which are moved
    // from below.
    for (const Entry& entry : packaged) kept.emplace(entry.fileName, false);
    std::vector<Entry> merged;
    merged.reserve(packaged.size());
    bool dropped = false;
    for (Entry& entry : stored) {
        const auto file = kept.find(entry.fileName);
        if (file == kept.end()) {
            changes.dropped.push_back(entry.fileName);
            dropped = true;
            continue;
        }
        file->second = true;
        merged.push_back(std::move(entry));
    }
    // Every packaged name is in the map, so at() cannot throw. Packaged entries are copied, as
    // their list is const, while stored ones were moved.
    for (const Entry& entry : packaged) {
        if (kept.at(entry.fileName)) continue;
        changes.added.push_back(entry.fileName);
        merged.push_back(entry);
    }
    stored = std::move(merged);
    return dropped;
}

// Matches by file name because the old index may point at another entry after a drop. With d1, d2,
// d3 stored and d2 dropped, a selected d3 goes from index 2 to 1, while a selected d2 becomes d1
// at index 0. An emptied list leaves index 0 and no file.
template <class Entry>
void followSelection(std::optional<std::string>& file, int& number, const std::vector<Entry>& list) {
    if (!file) return;
    const auto at = std::find_if(list.begin(), list.end(), [&](const Entry& entry) { return entry.fileName == *file; });
    if (at != list.end()) {
        number = static_cast<int>(at - list.begin());
        return;
    }
    number = 0;
    if (list.empty()) {
        file.reset();
    } else {
        file = list.front().fileName;
    }
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

}  // namespace

CatalogueChanges mergePackagedLevels(FormattedSetting& settings, const levels::MahjongLevels& packaged) {
    levels::MahjongLevels& catalogue = *settings.levels;
    CatalogueChanges changes;
    if (mergeList(catalogue.DualLevels, packaged.DualLevels, changes)) {
        followSelection(settings.SelectedDualLevelFile, settings.SelectedDualLevelNumber, catalogue.DualLevels);
    }
    if (mergeList(catalogue.SingleLevels, packaged.SingleLevels, changes)) {
        followSelection(settings.SelectedSingleLevelFile, settings.SelectedSingleLevelNumber, catalogue.SingleLevels);
    }
    return changes;
}

std::string describeChanges(const CatalogueChanges& changes) {
    std::string text;
    if (!changes.added.empty()) {
        text += "added " + std::to_string(changes.added.size()) + " packaged since (" + joined(changes.added) + ")";
    }
    if (!changes.dropped.empty()) {
        // The std::string is needed here: the conditional gives a plain character pointer, and two
        // of those cannot be added.
        text += (text.empty() ? "" : ", ") + std::string("dropped ") + std::to_string(changes.dropped.size()) +
                " no longer packaged (" + joined(changes.dropped) + ")";
    }
    return text.empty() ? text : "the stored level catalogue is brought up to date: " + text;
}

}  // namespace GameSettings
