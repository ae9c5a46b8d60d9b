#pragma once
// What the screens keep in process-wide holders (the current selection, the campaign, the deal of
// the day, the string table), put back as a fresh process has it, so that no test's screens reach into the next.
#include <string>

#include "campaign/daily_deal.h"
#include "campaign/static_settings_for_map.h"
#include "catalogue/current_state.h"
#include "catalogue/kept_game.h"
#include "platform/scene/scene.h"
#include "text/localization.h"

namespace testing_support {

inline void resetProcessState() {
    GameSettings::CurrentState::reset();
    campaign::StaticSettingsForMap::reset();
    campaign::DailyGame::reset();
    campaign::DailyGame::fixedTime.reset();
    Velmora::Localization::reset();
    levels::GameToResume::next.reset();
    levels::GameToResume::playedAgain = false;
}

// How many active objects of the scene bear `name`.
inline int objectsNamed(platform::Scene& scene, const std::string& name) {
    int count = 0;
    scene.visit([&](platform::GameObject& o) {
        count += o.name == name;
        return true;
    });
    return count;
}

}  // namespace testing_support
