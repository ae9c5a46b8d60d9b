#pragma once
// Bringing a stored catalogue up to date with the packaged levels. Without it a settings file
// written before a level was added would hide that level for good, and a campaign button for it
// would find no entry.
//
// The stored entries of files that are still packaged stay as they were stored (names, scales,
// solved flags), in their stored order, so the carousel goes on as the player knows it; the
// packaged files the stored lists lack follow in file-number order, as probed; entries of files
// no longer packaged go. Only a drop can move an entry's index or take the chosen level's file
// away, so only then does that kind's selection move: to its file's new index, or to the first
// level when its file has gone. A selection never made (no file) is left to the carousel.
#include <string>
#include <vector>

#include "catalogue/formatted_setting.h"

namespace GameSettings {

// The file names a merge added and dropped, double-sided ones first.
struct CatalogueChanges {
    std::vector<std::string> added;
    std::vector<std::string> dropped;
};

// Merges the levels of `packaged` into the catalogue `settings` holds (which must be present)
// and moves its selection where entries were dropped.
CatalogueChanges mergePackagedLevels(FormattedSetting& settings, const levels::MahjongLevels& packaged);

// The changes as one log line's text; empty when nothing changed.
std::string describeChanges(const CatalogueChanges& changes);

}  // namespace GameSettings
