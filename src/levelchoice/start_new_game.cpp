#include "levelchoice/start_new_game.h"

#include "board/show_level.h"
#include "campaign/static_settings_for_map.h"
#include "catalogue/current_state.h"
#include "catalogue/mahjong_levels.h"
#include "catalogue/settings_editor.h"
#include "levelchoice/screen_object.h"
#include "platform/app.h"
#include "platform/physics/screen_pick.h"
#include "play/sound.h"
#include "text/localization.h"

namespace levelchoice {

using GameSettings::CurrentState;
using Velmora::Localization;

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
    play::playIfSoundOn(scene(), StartNewGameSound);
    app().setSleepTimeout(-1);

    if (platform::GameObject* camera = scene().firstCamera()) myCamera = camera->id();
    gui_switcher1 = screenObject(scene(), "gui_switcher1");
    gui_switcher2 = screenObject(scene(), "gui_switcher2");
    gui_pushBackButton = screenObject(scene(), "gui_pushBackButton");
    gui_pushGameButton = screenObject(scene(), "gui_pushGameButton");
    gameModeText = screenObject(scene(), "gameModeText");
    skinNameText = screenObject(scene(), "skinNameText");

    setText(skinNameText, "bambooWoods");
    setText(newGameText, "newGame");
    setText(gameModeText, "doubleSide");
    setText(loadingText, "loading");

    // The carousel starts first and has read the settings file, so the switches show what is stored.
    switcher2 = CurrentState::gui_switcher2;
    switcher1 = CurrentState::gui_switcher1;
    const auto knobOn = [&](platform::ObjectId switcher) {
        platform::GameObject* s = scene().get(switcher);
        if (platform::GameObject* knob = s ? s->findChild("switch") : nullptr) knob->local.position = knobOnPosition;
    };
    if (switcher2) {
        knobOn(gui_switcher2);
        setText(gameModeText, "singleSide");
    }
    if (switcher1) {
        knobOn(gui_switcher1);
        setText(skinNameText, "summerNignt");
    }
    setText(backText, "backText");
    setText(playText, "playText");
}

void startNewGame::update() {
    if (app().input().keyPressed(platform::Key::Escape)) {
        leaving = true;
        showLoading();
        app().loadScene("mainmenu");
        return;
    }
    const platform::GameObject* pressed = platform::pressedObject(scene(), myCamera);
    if (!pressed) return;
    const std::string& name = pressed->name;
    // The arrows move the carousel (level_select.cpp); here they only click, even mid-move.
    if (name == "gui_arrow_left" || name == "gui_arrow_right") click();
    if (leaving) return;
    if (name == "gui_switcher1") toggleSkin();
    if (name == "gui_switcher2") toggleMode();
    if (name == "gui_pushBackButton") {
        click();
        playClip(gui_pushBackButton, "push");
        goToMainMenu();
    }
    if (name == "gui_pushGameButton") {
        click();
        playClip(gui_pushGameButton, "push");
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
    click();
    switcher1 = !switcher1;
    flipSwitch(gui_switcher1, switcher1);
    setText(skinNameText, switcher1 ? "summerNignt" : "bambooWoods");
    CurrentState::gui_switcher1 = switcher1;
    saveSettings();
}

void startNewGame::toggleMode() {
    click();
    switcher2 = !switcher2;
    flipSwitch(gui_switcher2, switcher2);
    setText(gameModeText, switcher2 ? "singleSide" : "doubleSide");
    reloadScene(switcher2);
}

void startNewGame::flipSwitch(platform::ObjectId switcher, bool on) {
    playClip(switcher, on ? "switchOn" : "switchOff");
    // Clips move only their own object, so the knob slides by a clip of its own.
    platform::GameObject* s = scene().get(switcher);
    if (platform::GameObject* knob = s ? s->findChild("switch") : nullptr) playClip(knob->id(), on ? "knobOn" : "knobOff");
}

void startNewGame::LevelToContainer(platform::GameObject& container, const std::string& levelName, int LevelNumber,
                                    const std::string& LevelType) {
    board::showLevel preview(container);
    preview.readLevelFromAssets(levelName);
    preview.buildLevel(previewSize(LevelNumber, LevelType),
                       CurrentState::gui_switcher2 ? board::Mode::SingleSided : board::Mode::DoubleSided);
}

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

platform::Sequence& startNewGame::startDualGame() {
    leaving = true;
    return after(0.3f, [this] {
        showLoading();
        saveSettings();
        app().loadScene("dualSideGame");
    });
}

platform::Sequence& startNewGame::goToMainMenu() {
    leaving = true;
    return after(0.3f, [this] {
        showLoading();
        app().loadScene("mainmenu");
    });
}

platform::Sequence& startNewGame::reloadScene(bool switcher2Value) {
    leaving = true;
    return after(0.4f, [this, switcher2Value] {
        showLoading();
        CurrentState::gui_switcher2 = switcher2Value;
        saveSettings();
        app().loadScene("newGame");
    });
}

void startNewGame::showLoading() {
    if (platform::GameObject* content = scene().find("content")) content->setActive(false);
    if (platform::GameObject* loading = scene().get(Loading)) loading->setActive(true);
}

void startNewGame::click() { play::playIfSoundOn(scene(), ButtonClickSound); }

void startNewGame::setText(platform::ObjectId label, const std::string& key) {
    if (platform::GameObject* o = scene().get(label); o && o->text) o->text->text = Localization::GetString(key);
}

void startNewGame::playClip(platform::ObjectId object, const std::string& clip) {
    platform::GameObject* o = scene().get(object);
    if (o && o->clips) o->clips->play(clip);
}

void startNewGame::saveSettings() {
    if (CurrentState::editor) CurrentState::editor->SaveSettingsToDisk();
}

}  // namespace levelchoice
