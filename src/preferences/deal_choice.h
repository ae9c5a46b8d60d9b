#pragma once
// Whether free games deal only boards the solver proves winnable: on unless the player turned it
// off. The campaign always does, whatever this says.
#include "preferences/preference_keys.h"
#include "platform/prefs.h"

namespace GameSettings {

inline bool winnableDealsChosen(const platform::PreferenceStore& prefs) {
    return !prefs.hasKey(PreferenceKeys::WinnableDeals) || prefs.getInt(PreferenceKeys::WinnableDeals) != 0;
}

inline void chooseWinnableDeals(platform::PreferenceStore& prefs, bool on) {
    prefs.setInt(PreferenceKeys::WinnableDeals, on ? 1 : 0);
}

}  // namespace GameSettings
