// The end of a game: won when no block is left, lost when no free pair is left and either fewer
// than two blocks are free (no deal can help) or no shuffle is left. The result goes into the
// level's statistics, a campaign game's too. The dialogs stand in front of the blocker, which
// keeps taps from the board while one is open.
#include "campaign/chosen_level.h"
#include "platform/app.h"
#include "play/level_build.h"
#include "play/win_burst.h"

namespace play {


void levelBuild::isGameOver() {
    if (gameIsOver) return;
    const std::string pairs = labelText(freePairText);
    const std::string blocks = labelText(blockCountText);
    if (blocks == "0") {
        gameIsOver = true;
        GameWin = true;
    }
    if (pairs == "0" && LoadedLevel->availableBlocksCount < 2 && blocks != "0" && !shuffling) {
        GameLoose = true;
        gameIsOver = true;
    }
    if (pairs == "0" && labelText(shuffleCountText) == "0" && blocks != "0" && !shuffling) {
        GameLoose = true;
        gameIsOver = true;
    }
    if (GameLoose) record_.lost(app());
    if (gameIsOver) keeper_.end();  // a decided game is not offered again
}

void levelBuild::recordWin() {
    if (GameWin) record_.won(app(), clock_.seconds());
}

platform::GameObject& levelBuild::placeDialog(const platform::TemplateRef& dialog) {
    static const glm::vec3 position{0.0f, 4.2f, 0.0f};
    platform::GameObject& clone = scene().instantiate(*dialog, position, platform::quatFromEuler({84.0f, 0.0f, 0.0f}));
    // Placed in the scene as laid out, which the framed camera sees as before.
    framing_.holdDialog(scene(), clone);
    setActive(transparentLock, true);
    return clone;
}

void levelBuild::celebrateWin() {
    const platform::GameObject* container = scene().get(LevelContainer);
    winBurst::launch(scene(), container ? container->position() : glm::vec3(0.0f));
}

void levelBuild::showWinMessage() {
    const platform::TemplateRef& dialog = campaign::chosenLevel(app().log()).campaign ? winOnMapMessage : youWinMessage;
    if (dialog) {
        placeDialog(dialog);
    } else {
        recordWin();  // no dialog to count it as it opens
    }
}

void levelBuild::showLooseMessage() {
    if (youLooseMessage) placeDialog(youLooseMessage);
}

void levelBuild::showLevelExitMessage() {
    if (levelExitMessageShowed || !levelExitMessage) return;
    placeDialog(levelExitMessage).name = "levelExitMessage";
    levelExitMessageShowed = true;
}

void levelBuild::closeLevelExitMessage() {
    if (platform::GameObject* dialog = scene().find("levelExitMessage")) scene().destroy(*dialog);
    setActive(transparentLock, false);
    levelExitMessageShowed = false;
}

}  // namespace play
