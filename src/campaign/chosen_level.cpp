/*
 * Gathers the level to play from one of three sources into a single ChosenLevel. A deal of the day
 * comes first, then a campaign game, then the new-game selection, so DailyGame::playing has to be
 * reset before either of the others can be chosen. Only the free game's path may write back to the
 * shared selection.
 */
#include "campaign/chosen_level.h"

#include <algorithm>
#include <vector>

#include "campaign/static_settings_for_map.h"
#include "catalogue/current_state.h"
#include "catalogue/mahjong_levels.h"
#include "platform/log.h"
#include "ui/scene_names.h"

namespace campaign {

using GameSettings::CurrentState;

namespace {

// The scale of a free game's entry, with the number clamped into the list and the file following.
template <typename Level>
float chosenEntrySize(const std::vector<Level>& list, int& number, std::optional<std::string>& file, platform::Log& log) {
    if (list.empty()) return 1.0f;  // nothing to play: the level reader says so
    const int last = static_cast<int>(list.size()) - 1;
    if (number < 0 || number > last) {
        // With 5 levels, last is 4: a stored 7 becomes 4 and a stored -2 becomes 0.
        const int kept = std::clamp(number, 0, last);
        log.write("level number " + std::to_string(number) + " is outside the catalogue of " +
                  std::to_string(list.size()) + " levels; number " + std::to_string(kept) + " is played");
        // Both are references to the selection in CurrentState, so the correction outlasts this
        // call. The file changes only here; a number within range leaves it as it was.
        number = kept;
        file = list[static_cast<std::size_t>(kept)].fileName;
    }
    return list[static_cast<std::size_t>(number)].size;
}

}  // namespace

// The day's deal is tested first because dailyLevel() leaves `campaign` false, which alone would
// lead to the new-game screen.
const char* ChosenLevel::backScene() const {
    if (daily) return ui::scenes::MainMenu;
    return campaign ? ui::scenes::Map : ui::scenes::NewGame;
}

namespace {

// The deal of the day's level: its entry in the catalogue gives the number and the scale.
ChosenLevel dailyLevel(const DailyChoice& daily) {
    ChosenLevel chosen;
    chosen.kind = daily.kind;
    chosen.file = daily.levelFile;
    chosen.daily = daily;
    const levels::MahjongLevels* catalogue = CurrentState::levels.get();
    // Number 0 and scale 1 remain, as they also do when no entry bears the file's name.
    if (!catalogue) return chosen;
    // A generic lambda, so one body can walk either list. It does not stop at a match: if a name
    // occurred twice, the later entry would count.
    const auto find = [&](const auto& list) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].fileName != daily.levelFile) continue;
            chosen.number = static_cast<int>(i);
            chosen.size = list[i].size;
        }
    };
    if (chosen.singleSided()) find(catalogue->SingleLevels);
    else find(catalogue->DualLevels);
    return chosen;
}

}  // namespace

ChosenLevel chosenLevel(platform::Log& log) {
    if (DailyGame::playing) return dailyLevel(*DailyGame::playing);
    ChosenLevel chosen;
    const bool single = CurrentState::singleSided();
    chosen.kind = single ? levels::BoardKind::SingleSided : levels::BoardKind::DoubleSided;
    chosen.campaign = StaticSettingsForMap::MapGame;
    if (chosen.campaign) {
        chosen.number = StaticSettingsForMap::CurrentLevelNumber;
        // The campaign keeps a file for each kind, and startCampaignLevel() sets just the one its
        // board switch selects, so the same switch picks it here.
        chosen.file = single ? StaticSettingsForMap::SelectedSingleLevelFile : StaticSettingsForMap::SelectedDualLevelFile;
        chosen.size = StaticSettingsForMap::size;
        return chosen;
    }
    // References, not copies: chosenEntrySize() may correct them, and they are read again below
    // for the result.
    int& number = single ? CurrentState::SelectedSingleLevelNumber : CurrentState::SelectedDualLevelNumber;
    std::optional<std::string>& file = single ? CurrentState::SelectedSingleLevelFile : CurrentState::SelectedDualLevelFile;
    if (const levels::MahjongLevels* catalogue = CurrentState::levels.get()) {
        chosen.size = single ? chosenEntrySize(catalogue->SingleLevels, number, file, log)
                             : chosenEntrySize(catalogue->DualLevels, number, file, log);
    }
    chosen.number = number;
    chosen.file = file;
    return chosen;
}

}  // namespace campaign
