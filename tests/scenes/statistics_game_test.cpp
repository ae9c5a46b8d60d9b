// The game scene keeps the statistics per level: a game counts when it starts and again when it
// ends, and the win dialog shows the level's best time and whether this win set it.
#include "campaign/chosen_level.h"
#include "catalogue/level_statistics.h"
#include "game_fixture.h"
#include "platform/files.h"
#include "play/dialogs.h"
#include "ui/clock_text.h"

namespace {

using GameSettings::CurrentState;
using levels::BoardKind;
using scene_testing::GameScene;

std::string bestLine(GameScene& g) {
    const platform::GameObject* dialog = g.scene().find("youWinMessage");
    return dialog ? dialog->findChild("panel")->findChild("bestTime")->text->text : "<no win dialog>";
}

void clearQuad(GameScene& g) {
    g.setTiles({2, 2, 3, 3});
    for (int n = 0; n < 4; ++n) g.tapBlock(n);
    g.driver.frames(3);  // the game is decided, the dialog is placed, then it starts
}

TEST_F(GameScene, AWinCountsWithItsTimeAndTheDialogShowsTheBest) {
    open(scene_testing::quad);
    const levels::LevelStatistics& statistics = CurrentState::levelStatistics(app);
    const std::string file = *campaign::chosenLevel(app.log()).file;
    EXPECT_EQ(statistics.record(BoardKind::DoubleSided, file).started, 1);
    clearQuad(*this);
    ASSERT_TRUE(controller().gameWon());
    std::string newBest = ui::bestTimeText(0);
    newBest.append("  ").append(Velmora::Localization::GetString("newBestTime"));
    EXPECT_EQ(bestLine(*this), newBest);

    click("messageOkButton");  // the same level again: as fast, so no new best
    driver.frame();
    driver.tap({1.0f, 1.0f});  // hides the swipe tutorial
    EXPECT_EQ(statistics.record(BoardKind::DoubleSided, file).started, 2);
    clearQuad(*this);
    EXPECT_EQ(bestLine(*this), ui::bestTimeText(0));
    EXPECT_EQ(statistics.record(BoardKind::DoubleSided, file), (levels::LevelRecord{2, 2, 0, levels::LevelRecord::Result::won}));
    EXPECT_EQ(statistics.record(BoardKind::SingleSided, file), levels::LevelRecord{});
}

TEST_F(GameScene, ANewBestIsTheTimeTheWinDialogShows) {
    // The dialog reads the clock two frames after the game is decided. Games ever quicker by a
    // frame cross from one second into the one before: there the decision and the dialog fall
    // either side of a second, and the best must still be the time the dialog says.
    open(scene_testing::quad);
    const platform::GameObject* panel = nullptr;
    for (int wait = 75; wait >= 40; --wait) {
        setTiles({2, 2, 3, 3});
        for (int n = 0; n < 3; ++n) tapBlock(n);
        driver.frames(wait);
        tapBlock(3);
        driver.frames(3);
        ASSERT_TRUE(controller().gameWon()) << wait;
        panel = scene().find("youWinMessage")->findChild("panel");
        if (controller().newBestTime()) {
            EXPECT_EQ(panel->findChild("solveTime")->text->text, play::solvedForLine(ui::clockText(static_cast<float>(controller().bestSeconds()))))
                << "after waiting " << wait << " frames";
        }
        click("messageOkButton");  // the same level again
        driver.frame();
        driver.tap({1.0f, 1.0f});  // hides the swipe tutorial
    }
}

TEST_F(GameScene, ALossCountsAndAPackagedLevelsGamesReachTheFile) {
    std::string error;
    ASSERT_TRUE(launch::chooseLevel(app, "s1", true, error)) << error;
    ASSERT_TRUE(app.startScene("dualSideGame"));
    driver.frame();
    const std::string path = dataDirectory + "/statistics.json";
    std::optional<levels::Statistics> stored = levels::statisticsFromText(
        platform::readFileText(path, platform::readCap::playerFile).value_or(""), error);
    ASSERT_TRUE(stored) << error;
    EXPECT_EQ(stored->singleSided["s1"].started, 1);
    EXPECT_TRUE(stored->doubleSided.empty());

    // A board with no free pair and no shuffle left is lost at the next count.
    for (int n = 0; n < board().pile.dealtCount(); ++n) board().pile.setTile(n, n + 1);
    scene().find("shuffleCountText")->text->text.assign(1, '0');
    controller().calcFreePair = true;
    driver.frame();
    ASSERT_TRUE(controller().gameLost());
    stored = levels::statisticsFromText(platform::readFileText(path, platform::readCap::playerFile).value_or(""), error);
    ASSERT_TRUE(stored) << error;
    EXPECT_EQ(stored->singleSided["s1"], (levels::LevelRecord{1, 0, -1, levels::LevelRecord::Result::lost}));
    EXPECT_FALSE(platform::fileExists(dataDirectory + "/game.settings")) << "never inside the settings file";
}

}  // namespace
