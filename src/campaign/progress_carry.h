#pragma once
// Campaign progress across a new order of the map. "CompletedLevels" counts positions on the path,
// so once the path is laid out anew the same count would stand for other levels. The preference
// "CampaignEdition" says which path a stored count was counted on (none: the first map of 24
// positions, s1 d1 s2 d2 ... s12 d12). A count from the first map is carried over once, at the
// map's start, and never lowered: every level the player had completed stays completed and the
// level that was open stays open, even when that completes levels the player has not played.
// If a reordered map is ever released over an earlier one, the earlier path joins firstMapPath
// as an edition of its own and thisEdition goes up by one.
#include <vector>

#include "campaign/campaign_table.h"

namespace platform {
class App;
}

namespace campaign {

// The edition of the path the map lays out today: ordered by the measured difficulty.
inline constexpr int thisEdition = 1;

// The first map's path, position by position. A level is the same level in either skin.
const std::vector<CampaignButton>& firstMapPath();

// The count on `path` that keeps what `completed` positions of `before` gave: no less than
// `completed`, every completed level of `before` within it and the open one just after it at
// the latest. A level that `path` does not play is left out of the reckoning.
int carriedProgress(int completed, const std::vector<CampaignButton>& before, const std::vector<CampaignButton>& path);

// At the map's start: carries a count of the first map over to `path` (one log line when it
// changes) and marks the stored count as counted on this edition.
void carryProgressOver(platform::App& app, const std::vector<CampaignButton>& path);

}  // namespace campaign
