#include "play/win_dialog.h"

#include "platform/scene/scene.h"
#include "play/game_record.h"
#include "play/level_build.h"
#include "text/localization.h"
#include "ui/clock_text.h"

namespace play {

using Velmora::Localization;

std::string gameClock(const platform::Scene& scene) {
    const platform::GameObject* mainCamera = scene.find("Main Camera");
    const levelBuild* controller = mainCamera ? mainCamera->getComponent<levelBuild>() : nullptr;
    const platform::GameObject* clock = controller ? scene.get(controller->timeText) : nullptr;
    return clock && clock->text ? clock->text->text : std::string();
}

std::string solvedForLine(const std::string& clock) { return Localization::GetString("pyramidSolvedFor") + " " + clock; }

std::string bestTimeLine(const GameRecord& record) {
    if (record.bestSeconds() < 0) return "";
    const std::string best = ui::bestTimeText(record.bestSeconds());
    return record.newBest() ? best + "  " + Localization::GetString("newBestTime") : best;
}

void WinDialog::fields(platform::FieldVisitor& v) {
    v.field("timeTextOutput", timeTextOutput);
    v.field("bestTextOutput", bestTextOutput);
    v.field("headerText", headerText);
}

void WinDialog::start() {
    findCamera();
    timeValue = gameClock(scene());
    setLabelFromKey(headerText, "youWin");
    setLabel(timeTextOutput, solvedForLine(timeValue));
    platform::GameObject* mainCamera = scene().find("Main Camera");
    levelBuild* game = mainCamera ? mainCamera->getComponent<levelBuild>() : nullptr;
    // The game counts the win at the clock just read, so that the two lines agree.
    if (game) game->recordWin();
    setLabel(bestTextOutput, game ? bestTimeLine(game->record()) : std::string());
    // A deal of the day shows the days in a row won where other games show the best time.
    if (game && game->record().dailyStreak() >= 0) {
        setLabel(bestTextOutput, Localization::GetString("daysInARow") + " " + std::to_string(game->record().dailyStreak()));
    }
}

}  // namespace play
