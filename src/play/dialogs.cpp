/*
 * Runs the win, loss and exit dialogs: start() fills the labels, then update() polls for a press
 * and acts on it. After a win or a loss, Ok loads the game scene again and No goes to the chosen
 * level's back scene. The exit dialog turns this round: Ok leaves for the back scene and No
 * returns to the board.
 */
#include "play/dialogs.h"

#include "campaign/chosen_level.h"
#include "catalogue/current_state.h"
#include "catalogue/mahjong_levels.h"
#include "catalogue/settings_editor.h"
#include "platform/app.h"
#include "platform/physics/screen_pick.h"
#include "play/level_build.h"
#include "ui/scene_names.h"

namespace play {

using GameSettings::CurrentState;
using ui::DialogButton;

// --- the win of a free game ---

void winMessage::fields(platform::FieldVisitor& v) {
    WinDialog::fields(v);
    v.field("playAgainText", playAgainText);
}

void winMessage::start() {
    WinDialog::start();
    setLabelFromKey(playAgainText, "wantPlayAgain");
    markLevelSolved();
}

// Marks by position in the list for the board's kind, counted from 0: in a list of 10, number 9
// marks the last entry, while 10 or -1 is only logged. Without a catalogue nothing is marked or
// saved.
void winMessage::markLevelSolved() {
    levels::MahjongLevels* catalogue = CurrentState::levels.get();
    if (!catalogue) return;
    auto mark = [&](auto& list, int number) {
        if (number >= 0 && number < static_cast<int>(list.size())) {
            list[static_cast<std::size_t>(number)].solved = true;
        } else {
            app().log().write("level number " + std::to_string(number) + " is outside the catalogue; no level marked solved");
        }
    };
    const campaign::ChosenLevel chosen = campaign::chosenLevel(app().log());
    if (chosen.singleSided()) mark(catalogue->SingleLevels, chosen.number);
    else mark(catalogue->DualLevels, chosen.number);
    // Reached even when the number was out of range; without an editor the mark stays in memory
    // only.
    if (CurrentState::editor) CurrentState::editor->SaveSettingsToDisk();
}

void winMessage::update() {
    switch (pressedButton()) {
        case DialogButton::No: leaveFor(campaign::chosenLevel(app().log()).backScene()); break;
        case DialogButton::Ok: leaveFor(ui::scenes::Game); break;
        case DialogButton::None: break;
    }
}

// --- the loss ---

void looseMessage::fields(platform::FieldVisitor& v) {
    v.field("headerText", headerText);
    v.field("playAgainText", playAgainText);
}

void looseMessage::start() {
    findCamera();
    setLabelFromKey(headerText, "youLoose");
    setLabelFromKey(playAgainText, "wantPlayAgain");
}

void looseMessage::update() {
    // Retry is looked for first and ends the frame's work, so one press cannot both deal again and
    // leave the scene.
    if (const platform::GameObject* hit = platform::pressedObject(scene(), myCamera); hit && hit->name == "messageRetryButton") {
        if (platform::GameObject* c = scene().find("Main Camera")) {
            if (levelBuild* controller = c->getComponent<levelBuild>()) controller->tryDealAgain();
        }
        return;
    }
    switch (pressedButton()) {
        case DialogButton::No: leaveFor(campaign::chosenLevel(app().log()).backScene()); break;
        case DialogButton::Ok: leaveFor(ui::scenes::Game); break;
        case DialogButton::None: break;
    }
}

// --- leaving the game ---

void levelExitMessage::fields(platform::FieldVisitor& v) {
    v.field("headerText", headerText);
    v.field("ifYouStopGameText", ifYouStopGameText);
    v.field("lineLength", lineLength);
}

void levelExitMessage::start() {
    findCamera();
    // Kept as an id, not a pointer, and looked up on each press, so a camera that has gone is
    // simply skipped.
    camera = objectId("Main Camera");
    setLabelFromKey(headerText, "exitToMenu");
    setLabelFromKey(ifYouStopGameText, "ifYouStopGameText", lineLength);
}

void levelExitMessage::update() {
    switch (pressedButton()) {
        case DialogButton::No:
            if (platform::GameObject* c = scene().get(camera)) {
                if (levelBuild* controller = c->getComponent<levelBuild>()) controller->closeLevelExitMessage();
            }
            break;
        case DialogButton::Ok:
            // The controller is told before the scene change is asked for; the dialog still leaves
            // when no controller is found.
            if (platform::GameObject* c = scene().get(camera)) {
                if (levelBuild* controller = c->getComponent<levelBuild>()) controller->leaveGame();
            }
            leaveFor(campaign::chosenLevel(app().log()).backScene());
            break;
        case DialogButton::None: break;
    }
}

}  // namespace play
