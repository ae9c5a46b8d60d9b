/*
 * Translates a progress count from the first order of the path to another. carryProgressOver runs
 * carriedProgress against firstMapPath and then stores the edition, which makes later calls return
 * at once.
 */
#include "campaign/progress_carry.h"

#include <algorithm>

#include "platform/app.h"
#include "preferences/preference_keys.h"

namespace campaign {

namespace keys = GameSettings::PreferenceKeys;

namespace {

bool sameLevel(const CampaignButton& a, const CampaignButton& b) {
    return a.LevelType == b.LevelType && a.LevelName == b.LevelName;
}

// The first position (from 1) at which `path` plays the level, or 0.
int firstPosition(const std::vector<CampaignButton>& path, const CampaignButton& level) {
    const auto found = std::find_if(path.begin(), path.end(), [&](const CampaignButton& b) { return sameLevel(b, level); });
    return found == path.end() ? 0 : static_cast<int>(found - path.begin()) + 1;
}

}  // namespace

const std::vector<CampaignButton>& firstMapPath() {
    static const std::vector<CampaignButton> path = [] {
        std::vector<CampaignButton> made;
        for (int n = 1; n <= 12; ++n) {
            const MapSkins skin = n <= 6 ? MapSkins::Outside : MapSkins::Inside;
            made.push_back({n, LevelTypes::Singleside, skin});
            made.push_back({n, LevelTypes::Dubleside, skin});
        }
        return made;
    }();
    return path;
}

int carriedProgress(int completed, const std::vector<CampaignButton>& before, const std::vector<CampaignButton>& path) {
    // Returning here also keeps a negative count out of the unsigned cast below.
    if (completed <= 0) return completed;
    int carried = completed;
    const std::size_t done = std::min(static_cast<std::size_t>(completed), before.size());
    // With `before` s1 d1 s2, `path` s1 s2 d1 and 2 completed, d1 sits at position 3, so the count
    // becomes 3.
    for (std::size_t j = 0; j < done; ++j) carried = std::max(carried, firstPosition(path, before[j]));
    // The open level must stay open, not become completed, hence one less than its position. A
    // level that `path` lacks gives -1, which max ignores.
    if (done < before.size()) carried = std::max(carried, firstPosition(path, before[done]) - 1);
    return carried;
}

void carryProgressOver(platform::App& app, const std::vector<CampaignButton>& path) {
    platform::PreferenceStore& prefs = app.prefs();
    if (prefs.getInt(keys::CampaignEdition) >= thisEdition) return;
    const int completed = prefs.getInt(keys::CompletedLevels);
    const int carried = carriedProgress(completed, firstMapPath(), path);
    if (carried != completed) {
        app.log().write("CompletedLevels " + std::to_string(completed) + " of the first map carried over as " +
                        std::to_string(carried) + " on the map of today");
        prefs.setInt(keys::CompletedLevels, carried);
    }
    // Marked even when the count did not change, or a later count made on this path would be
    // translated as an old one.
    prefs.setInt(keys::CampaignEdition, thisEdition);
}

}  // namespace campaign
