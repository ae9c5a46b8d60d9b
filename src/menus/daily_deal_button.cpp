/*
 * Opens the deal of the day when its button is pressed. start clears any earlier daily game and
 * shows or hides the done mark, update reacts to one press, and after 0.3 s playToday picks from
 * the level lists by date and opens the game. `leaving` bars further presses from the first one
 * until the scene changes or the pick fails.
 */
#include "menus/daily_deal_button.h"

#include "campaign/daily_deal.h"
#include "campaign/static_settings_for_map.h"
#include "catalogue/current_state.h"
#include "catalogue/mahjong_levels.h"
#include "platform/app.h"
#include "platform/physics/screen_pick.h"

namespace menus {

using campaign::DailyGame;
using GameSettings::CurrentState;

namespace {

template <typename Level>
std::vector<std::string> fileNames(const std::vector<Level>& list) {
    std::vector<std::string> names;
    for (const Level& level : list) names.push_back(level.fileName);
    return names;
}

}  // namespace

void dailyDealButton::fields(platform::FieldVisitor& v) {
    v.field("caption", caption);
    v.field("doneText", doneText);
    v.field("Loading", Loading);
    v.field("ButtonClickSound", ButtonClickSound);
}

void dailyDealButton::start() {
    DailyGame::reset();  // a game opened from here on is no deal of the day unless pressed for
    myCamera = firstCameraId();
    setLabelFromKey(caption, "dealOfTheDay");
    setLabelFromKey(doneText, "doneToday");
    setActive(doneText, campaign::doneOn(CurrentState::levelStatistics(app()).daily(), DailyGame::today()));
}

void dailyDealButton::update() {
    // Compares addresses, so only a press on the object carrying this component counts.
    if (leaving || platform::pressedObject(scene(), myCamera) != &gameObject()) return;
    playSound(ButtonClickSound);
    playClip(gameObject().id(), "clickNewGameButton");
    leaving = true;
    after(0.3f, [this] { playToday(); });
}

void dailyDealButton::playToday() {
    // Builds the catalogue only if it does not exist yet.
    if (!CurrentState::levels) CurrentState::refreshCatalogue(app());
    const levels::MahjongLevels* catalogue = CurrentState::levels.get();
    const std::optional<campaign::DailyChoice> choice =
        catalogue ? campaign::dailyChoice(DailyGame::today(), fileNames(catalogue->DualLevels), fileNames(catalogue->SingleLevels))
                  : std::nullopt;
    if (!choice) {
        app().log().write("mainmenu: the catalogue holds no level; there is no deal of the day");
        // Nothing was opened, so the button accepts presses again.
        leaving = false;
        return;
    }
    // Both campaign states are set before the scene change; DailyGame::play replaces the cleared
    // state left by start.
    campaign::StaticSettingsForMap::MapGame = false;
    DailyGame::play(*choice);
    leaveFor("dualSideGame", Loading);
}

}  // namespace menus
