/*
 * Sets up what the scenes need and picks the board for a direct start. Component registration
 * comes first, as scene files refer to those components; the catalogue can be loaded afterwards. A
 * board is either looked up among the packaged levels or read from a file that is mounted under a
 * level name and appended to the catalogue in memory. Both ways end by writing the choice into
 * CurrentState, where it outlives the call.
 */
#include "launch/session.h"

#include "campaign/map_components.h"
#include "campaign/static_settings_for_map.h"
#include "catalogue/current_state.h"
#include "catalogue/level_statistics.h"
#include "catalogue/mahjong_levels.h"
#include "catalogue/settings_editor.h"
#include "levelchoice/components.h"
#include "menus/components.h"
#include "platform/app.h"
#include "platform/files.h"
#include "play/components.h"
#include "preferences/preference_keys.h"
#include "text/localization.h"
#include "ui/components.h"
#include "ui/save_notice.h"

namespace launch {

using GameSettings::CurrentState;

void prepareGame(platform::App& app) {
    play::registerComponents(app.components());
    levelchoice::registerComponents(app.components());
    menus::registerComponents(app.components());
    campaign::registerComponents(app.components());
    ui::registerComponents(app.components());
    Velmora::Localization::bind(app);
    ui::wordSaveNotice(app);
}

void loadCatalogue(platform::App& app) {
    CurrentState::editor.reset();  // a fresh editor and statistics for this app's data directory
    CurrentState::statistics.reset();
    CurrentState::refreshCatalogue(app);
}

namespace {

// Points the selection of the board's kind at entry `number` of its list.
void select(bool single, int number, const std::string& fileName) {
    // The switch records the kind, and only that kind's number and file are overwritten; the
    // selection of the other kind stays as it was.
    CurrentState::gui_switcher2 = single;
    campaign::StaticSettingsForMap::MapGame = false;
    (single ? CurrentState::SelectedSingleLevelNumber : CurrentState::SelectedDualLevelNumber) = number;
    (single ? CurrentState::SelectedSingleLevelFile : CurrentState::SelectedDualLevelFile) = fileName;
}

// Returns the position of the first exact match, or -1, which callers must test before using it as
// an index.
template <typename Level>
int indexOf(const std::vector<Level>& list, const std::string& fileName) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].fileName == fileName) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

bool chooseLevel(platform::App& app, const std::string& level, bool single, std::string& error) {
    if (!CurrentState::levels) loadCatalogue(app);
    // A reference, not a copy: an entry appended below lands in the catalogue that CurrentState
    // holds.
    levels::MahjongLevels& catalogue = *CurrentState::levels;
    // A direct game plays with sound, as the main menu would have set it.
    if (!app.prefs().hasKey(GameSettings::PreferenceKeys::Sound)) app.prefs().setInt(GameSettings::PreferenceKeys::Sound, 1);

    // A packaged level's name says its kind ("s2" is single-sided); `single` tells only a file's.
    if (levels::isLevelFileName(level, 's') || levels::isLevelFileName(level, 'd')) {
        // The first letter can be read without a length check, because the name has just passed
        // the test for a letter followed by a number.
        const bool packagedSingle = level[0] == 's';
        const int number =
            packagedSingle ? indexOf(catalogue.SingleLevels, level) : indexOf(catalogue.DualLevels, level);
        // Failing before the selection is touched leaves the previous choice in place.
        if (number < 0) {
            error = "no packaged level \"" + level + "\"";
            return false;
        }
        select(packagedSingle, number, level);
        return true;
    }
    if (!platform::fileExists(level)) {
        error = "\"" + level + "\" is neither a packaged level nor a level file";
        return false;
    }
    const char letter = single ? 's' : 'd';
    const std::string fileName = std::string(1, letter) + "0";
    // Mounting must come before the read, which finds the file by its resource name. With `single`
    // set, any path is served as "Levels/s0".
    app.resources().mount("Levels/" + fileName, level);
    if (catalogue.readCurrentLevel(app, "Levels/" + fileName) != levels::HeaderRead::Read) {
        error = level + ": the level file's header cannot be read";
        return false;
    }
    levels::LevelEntry entry;
    // The name and size are what the header read above left in the catalogue; a level without a
    // name gets an empty one.
    entry.levelName = catalogue.currentName.value_or("");
    entry.fileName = fileName;
    entry.size = catalogue.currentSize;
    int number = 0;
    if (single) {
        catalogue.SingleLevels.push_back(levels::SingleLevel{entry});
        // The new entry is the last one, so with 40 entries before, its number is 40. Searching by
        // name could instead find an entry that an earlier call added under the same name.
        number = static_cast<int>(catalogue.SingleLevels.size()) - 1;
    } else {
        catalogue.DualLevels.push_back(levels::DualLevel{entry});
        number = static_cast<int>(catalogue.DualLevels.size()) - 1;
    }
    // The borrowed entry must never reach the settings file, nor its games the statistics.
    CurrentState::editor.reset();
    CurrentState::statistics = std::make_shared<levels::LevelStatistics>();
    select(single, number, fileName);
    return true;
}

}  // namespace launch
