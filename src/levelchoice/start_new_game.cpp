/*
 * Controls the new-game screen: start shows the stored switch states, update turns presses into
 * toggles or a scene change, and LevelToContainer builds previews when the carousel asks. Scene
 * changes from the buttons and the kind switch run in delayed callbacks; `leaving` is set as soon
 * as one is scheduled and blocks further toggles and buttons. The switch members mirror what the
 * screen shows, while CurrentState holds what outlives it, and saveSettings writes the settings
 * out through the shared editor.
 */
#include "levelchoice/start_new_game.h"

#include "board/show_level.h"
#include "campaign/daily_deal.h"
#include "campaign/static_settings_for_map.h"
#include "catalogue/current_state.h"
#include "preferences/deal_choice.h"
#include "catalogue/mahjong_levels.h"
#include "catalogue/settings_editor.h"
#include "platform/app.h"
#include "platform/physics/screen_pick.h"
#include "ui/scene_names.h"

namespace levelchoice {

using GameSettings::CurrentState;

void startNewGame::fields(platform::FieldVisitor& v) {
    v.field("Loading", Loading);
    v.field("backText", backText);
    v.field("playText", playText);
    v.field("newGameText", newGameText);
    v.field("loadingText", loadingText);
    v.field("ButtonClickSound", ButtonClickSound);
    v.field("StartNewGameSound", StartNewGameSound);
}

void startNewGame::start() {
    campaign::StaticSettingsForMap::MapGame = false;
    campaign::DailyGame::reset();
    playSound(StartNewGameSound);
    app().setSleepTimeout(-1);

    myCamera = firstCameraId();
    gui_switcher1 = objectId("gui_switcher1");
    gui_switcher2 = objectId("gui_switcher2");
    gui_switcher3 = objectId("gui_switcher3");
    gui_pushBackButton = objectId("gui_pushBackButton");
    gui_pushGameButton = objectId("gui_pushGameButton");
    gameModeText = objectId("gameModeText");
    skinNameText = objectId("skinNameText");

    setLabelFromKey(skinNameText, "bambooWoods");
    setLabelFromKey(newGameText, "newGame");
    setLabelFromKey(gameModeText, "doubleSide");
    setLabelFromKey(loadingText, "loading");
    setLabelFromKey(objectId("winnableDealsText"), "winnableDeals");

    // The carousel starts first and has read the settings file, so the switches show what is stored.
    switcher2 = CurrentState::singleSided();
    switcher1 = CurrentState::gui_switcher1;
    // Places the knob directly, without a clip, so a switch stored as on already looks on when the
    // screen opens. A missing switch or knob is skipped.
    const auto knobOn = [&](platform::ObjectId switcher) {
        platform::GameObject* s = scene().get(switcher);
        if (platform::GameObject* knob = s ? s->findChild("switch") : nullptr) knob->local.position = knobOnPosition;
    };
    if (switcher2) {
        knobOn(gui_switcher2);
        setLabelFromKey(gameModeText, "singleSide");
    }
    if (switcher1) {
        knobOn(gui_switcher1);
        setLabelFromKey(skinNameText, "summerNignt");
    }
    winnableDeals = GameSettings::winnableDealsChosen(app().prefs());
    if (winnableDeals) knobOn(gui_switcher3);
    setLabelFromKey(backText, "backText");
    setLabelFromKey(playText, "playText");
}

void startNewGame::update() {
    if (app().input().keyPressed(platform::Key::Escape)) {
        leaving = true;
        leaveFor(ui::scenes::MainMenu, Loading);
        return;
    }
    const platform::GameObject* pressed = platform::pressedObject(scene(), myCamera);
    if (!pressed) return;
    const std::string& name = pressed->name;
    // The arrows move the carousel (level_select.cpp); here they only click, even mid-move.
    if (name == "gui_arrow_left" || name == "gui_arrow_right") playSound(ButtonClickSound);
    if (leaving) return;
    if (name == "gui_switcher1") toggleSkin();
    if (name == "gui_switcher2") toggleMode();
    if (name == "gui_switcher3") toggleWinnableDeals();
    if (name == "gui_pushBackButton") {
        playSound(ButtonClickSound);
        playClip(gui_pushBackButton, "push");
        goToMainMenu();
    }
    if (name == "gui_pushGameButton") {
        playSound(ButtonClickSound);
        playClip(gui_pushGameButton, "push");
        // The sound and the push clip run either way; an empty list only keeps the game from
        // opening, and `leaving` stays false so the switches still work.
        if (shownListIsEmpty()) {
            app().log().write("newGame: the list shows no level; there is nothing to play");
        } else {
            startDualGame();
        }
    }
}

bool startNewGame::shownListIsEmpty() const {
    const levels::MahjongLevels* catalogue = CurrentState::levels.get();
    if (!catalogue) return true;
    return switcher2 ? catalogue->SingleLevels.empty() : catalogue->DualLevels.empty();
}

void startNewGame::toggleSkin() {
    playSound(ButtonClickSound);
    switcher1 = !switcher1;
    flipSwitch(gui_switcher1, switcher1);
    setLabelFromKey(skinNameText, switcher1 ? "summerNignt" : "bambooWoods");
    CurrentState::gui_switcher1 = switcher1;
    saveSettings();
}

void startNewGame::toggleMode() {
    playSound(ButtonClickSound);
    switcher2 = !switcher2;
    flipSwitch(gui_switcher2, switcher2);
    setLabelFromKey(gameModeText, switcher2 ? "singleSide" : "doubleSide");
    // Only the member has changed so far; CurrentState::gui_switcher2 follows 0.4 s later in
    // reloadScene's callback. A carousel move still under way goes on building previews of the old
    // kind.
    reloadScene(switcher2);
}

void startNewGame::toggleWinnableDeals() {
    playSound(ButtonClickSound);
    winnableDeals = !winnableDeals;
    flipSwitch(gui_switcher3, winnableDeals);
    GameSettings::chooseWinnableDeals(app().prefs(), winnableDeals);
}

void startNewGame::flipSwitch(platform::ObjectId switcher, bool on) {
    playClip(switcher, on ? "switchOn" : "switchOff");
    // Clips move only their own object, so the knob slides by a clip of its own.
    platform::GameObject* s = scene().get(switcher);
    if (platform::GameObject* knob = s ? s->findChild("switch") : nullptr) playClip(knob->id(), on ? "knobOn" : "knobOff");
}

// The file is read before the board is built from it. The size comes from the list named by
// LevelType but the mode from CurrentState::singleSided(), so both must stand for the same kind;
// the carousel takes its kind from that same call.
void startNewGame::LevelToContainer(platform::GameObject& container, const std::string& levelName, int LevelNumber,
                                    const std::string& LevelType) {
    board::showLevel preview(container);
    preview.readLevelFromAssets(levelName);
    preview.buildLevel(previewSize(LevelNumber, LevelType),
                       CurrentState::singleSided() ? board::Mode::SingleSided : board::Mode::DoubleSided);
}

// LevelNumber is zero-based: in a list of 3, entries 0 to 2 return their size, while -1 or 3 is
// logged and gives 0. The kind is checked before the catalogue, so an unknown word is reported as
// such even with no catalogue.
float startNewGame::previewSize(int LevelNumber, const std::string& LevelType) {
    platform::Log& log = app().log();
    const levels::MahjongLevels* catalogue = CurrentState::levels.get();
    const auto sizeOf = [&](const auto& list) {
        if (LevelNumber >= 0 && LevelNumber < static_cast<int>(list.size())) {
            return list[static_cast<std::size_t>(LevelNumber)].size;
        }
        log.write("preview of level number " + std::to_string(LevelNumber) + " (" + LevelType +
                  "): no such catalogue entry; the preview stays hidden");
        return 0.0f;
    };
    if (LevelType != "dual" && LevelType != "single") {
        log.write("preview of \"" + LevelType + "\" levels: no such kind; the preview stays hidden");
        return 0.0f;
    }
    if (!catalogue) {
        log.write("preview without a level catalogue; the preview stays hidden");
        return 0.0f;
    }
    return LevelType == "dual" ? sizeOf(catalogue->DualLevels) : sizeOf(catalogue->SingleLevels);
}

// `leaving` is set at the press, not in the callback, so a second press within the 0.3 s cannot
// schedule another start. Saving waits for the callback and so comes after any level the carousel
// settles on meanwhile.
platform::Sequence& startNewGame::startDualGame() {
    leaving = true;
    return after(0.3f, [this] {
        saveSettings();
        leaveFor(ui::scenes::Game, Loading);
    });
}

platform::Sequence& startNewGame::goToMainMenu() {
    leaving = true;
    return after(0.3f, [this] { leaveFor(ui::scenes::MainMenu, Loading); });
}

// The order matters: the kind is stored, then saved, then the scene reopens, because the new
// screen reads the settings file again at its start and would otherwise come back with the old
// kind.
platform::Sequence& startNewGame::reloadScene(bool switcher2Value) {
    leaving = true;
    return after(0.4f, [this, switcher2Value] {
        CurrentState::gui_switcher2 = switcher2Value;
        saveSettings();
        leaveFor(ui::scenes::NewGame, Loading);
    });
}

// Without an editor nothing is written and no error is reported.
void startNewGame::saveSettings() {
    if (CurrentState::editor) CurrentState::editor->SaveSettingsToDisk();
}

}  // namespace levelchoice
