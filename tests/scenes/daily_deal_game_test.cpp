// [Scenes][DailyDeal] the main menu's deal of the day: the same board for every run on a date, its
// win counted for the day it was dealt on (a win past midnight too) with the days in a row in its
// win dialog, and the button's "Done today".
#include <filesystem>

#include "board/solver.h"
#include "campaign/chosen_level.h"
#include "campaign/daily_deal.h"
#include "catalogue/mahjong_levels.h"
#include "game_fixture.h"

namespace {

using campaign::DailyGame;
using GameSettings::CurrentState;

// The shared fixture puts the deal of the day and the menu's clock back as a fresh process has them.
struct DailyGameScene : scene_testing::GameScene {
    // 23:50 UTC on the first day from 2026-12-30 whose deal is single-sided (cleared by taps alone).
    std::time_t lateOnASingleSidedDay() {
        launch::loadCatalogue(app);
        std::vector<std::string> doubles, singles;
        for (const auto& level : CurrentState::levels->DualLevels) doubles.push_back(level.fileName);
        for (const auto& level : CurrentState::levels->SingleLevels) singles.push_back(level.fileName);
        int day = 20817;
        while (campaign::dailyChoice(day, doubles, singles)->kind != levels::BoardKind::SingleSided) ++day;
        return static_cast<std::time_t>(day) * 86400 + 23 * 3600 + 50 * 60;
    }
    // Opens the deal of the day late on its day, the two days before it won; gives the time.
    std::time_t openLateAfterTwoDaysWon() {
        const std::time_t evening = lateOnASingleSidedDay();
        CurrentState::levelStatistics(app).setDaily({campaign::utcDay(evening) - 1, true, 50, 2});
        DailyGame::fixedTime = evening;
        openFromTheMenu();
        return evening;
    }
    void openFromTheMenu() {
        ASSERT_TRUE(app.startScene("mainmenu"));
        driver.frame();
        click("mainmenu_dailybutton");
        driver.runFor(1.0f);
        ASSERT_EQ(scene().name(), "dualSideGame");
    }
    std::vector<int> tiles() {
        std::vector<int> out;
        for (int n = 0; n < board().pile.dealtCount(); ++n) out.push_back(board().pile.tile(n));
        return out;
    }
};

TEST_F(DailyGameScene, EveryRunOnADateDealsTheSameWinnableBoardAndTheNextDayAnother) {
    const std::time_t evening = lateOnASingleSidedDay();
    DailyGame::fixedTime = evening;
    app.random().seed(1);
    openFromTheMenu();
    const std::string level = *campaign::chosenLevel(app.log()).file;
    const std::vector<int> first = tiles();
    EXPECT_EQ(board::Solver(board().pile, board().mode).solve(100'000).outcome, board::Outcome::Won);

    app.random().seed(2);  // whatever came before, the date alone decides
    openFromTheMenu();
    EXPECT_EQ(*campaign::chosenLevel(app.log()).file, level);
    EXPECT_EQ(tiles(), first);

    DailyGame::fixedTime = evening + 86400;
    openFromTheMenu();
    EXPECT_NE(*campaign::chosenLevel(app.log()).file, level);
}

TEST_F(DailyGameScene, AWinPastMidnightCountsForItsDayAndShowsTheDaysInARow) {
    const std::time_t evening = openLateAfterTwoDaysWon();
    const int day = campaign::utcDay(evening);

    DailyGame::fixedTime = evening + 20 * 60;  // 00:10 the next day
    const board::Solution solution = board::Solver(board().pile, board().mode).solve(100'000);
    ASSERT_EQ(solution.outcome, board::Outcome::Won);
    for (const auto& [a, b] : solution.pairs) {
        tapBlock(a);
        tapBlock(b);
        driver.frame();
    }
    driver.runFor(0.5f);
    ASSERT_TRUE(controller().gameWon());
    const platform::GameObject* dialog = scene().find("youWinMessage");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild("panel")->findChild("bestTime")->text->text,
              Velmora::Localization::GetString("daysInARow") + " 3");
    EXPECT_EQ(CurrentState::levelStatistics(app).daily().day, day);
    EXPECT_EQ(CurrentState::levelStatistics(app).daily().streak, 3);

    // "No" goes back to the menu the deal came from, where on the deal's own day the button says it
    // is done; the next day it does not.
    DailyGame::fixedTime = evening;
    driver.frame();
    click("messageNoButton");
    driver.runFor(1.0f);
    ASSERT_EQ(scene().name(), "mainmenu");
    driver.frame();
    EXPECT_NE(scene().find("dailyDoneText"), nullptr);
    DailyGame::fixedTime = evening + 86400;
    ASSERT_TRUE(app.startScene("mainmenu"));
    driver.frame();
    EXPECT_EQ(scene().find("dailyDoneText"), nullptr);
}

TEST_F(DailyGameScene, AKeptDealOfTheDayTakenBackPastMidnightCountsItsWinForTheDayItWasDealt) {
    const std::time_t evening = openLateAfterTwoDaysWon();
    const int day = campaign::utcDay(evening);
    const board::Solution solution = board::Solver(board().pile, board().mode).solve(100'000);
    ASSERT_EQ(solution.outcome, board::Outcome::Won);
    ASSERT_GT(solution.pairs.size(), 2u);
    for (std::size_t p = 0; p < 2; ++p) {
        tapBlock(solution.pairs[p].first);
        tapBlock(solution.pairs[p].second);
        driver.frame();
    }
    driver.runFor(0.5f);

    // The next launch, after midnight, on a copy of the data: no deal of the day is being played
    // until "Continue" takes the kept one back.
    const std::string otherData = testing_support::makeTempDirectory("resumed");
    for (const char* file : {"game.json", "statistics.json"}) {
        std::filesystem::copy_file(dataDirectory + "/" + file, otherData + "/" + file);
    }
    testing_support::resetProcessState();
    DailyGame::fixedTime = evening + 20 * 60;
    testing_support::TestApp t2{otherData};
    headless::Driver driver2{t2.app};
    launch::prepareGame(t2.app);
    ASSERT_TRUE(t2.app.startScene("mainmenu"));
    driver2.frame();
    const auto tap = [&](const platform::GameObject& o) {
        driver2.tap(platform::shownAt(*t2.app.scene().firstCamera(), o, t2.app.screenSize()));
    };
    tap(*t2.app.scene().find("mainmenu_continuebutton"));
    driver2.runFor(1.0f);
    ASSERT_EQ(t2.app.scene().name(), "dualSideGame");
    ASSERT_TRUE(DailyGame::playing);
    EXPECT_EQ(DailyGame::playing->day, day);
    EXPECT_EQ(DailyGame::playing->seed, campaign::dailySeed(day));

    play::levelBuild& resumed = *t2.app.scene().find("Main Camera")->getComponent<play::levelBuild>();
    for (std::size_t p = 2; p < solution.pairs.size(); ++p) {
        for (int n : {solution.pairs[p].first, solution.pairs[p].second}) {
            tap(*t2.app.scene().get(resumed.board().blocksOnLevel.at(static_cast<std::size_t>(n))));
        }
        driver2.frame();
    }
    driver2.runFor(0.5f);
    ASSERT_TRUE(resumed.gameWon());
    const platform::GameObject* dialog = t2.app.scene().find("youWinMessage");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild("panel")->findChild("bestTime")->text->text,
              Velmora::Localization::GetString("daysInARow") + " 3");
    EXPECT_EQ(CurrentState::levelStatistics(t2.app).daily().day, day);
    EXPECT_TRUE(CurrentState::levelStatistics(t2.app).daily().won);
    EXPECT_EQ(CurrentState::levelStatistics(t2.app).daily().streak, 3);
}

}  // namespace
