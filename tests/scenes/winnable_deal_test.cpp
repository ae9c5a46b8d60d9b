// [Scenes][WinnableDeals] the game's first deal and its shuffles are proved winnable unless the
// player turned that off, and then the game deals exactly as it always did.
#include <fstream>
#include <sstream>

#include "board/dealing.h"
#include "board/solver.h"
#include "preferences/deal_choice.h"
#include "game_fixture.h"

namespace {

using scene_testing::GameScene;

std::string packagedLevel(const char* file) {
    std::ifstream in(std::string(PYRAMIDS_SOURCE_DIR) + "/assets/Levels/" + file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

board::Outcome solved(const board::currentLevel& level) { return board::Solver(level.pile, level.mode).solve(100'000).outcome; }

TEST_F(GameScene, WithWinnableDealsOffTheGameDealsAsItAlwaysDid) {
    GameSettings::chooseWinnableDeals(app.prefs(), false);
    const std::string text = packagedLevel("d1");
    std::string error;
    board::Pile expected(*board::parseLevelFile(text, error));
    platform::Random random;
    random.seed(42);
    board::dealWithAFreePair(expected, board::Mode::DoubleSided, random);

    app.random().seed(42);
    open(text);
    ASSERT_EQ(board().pile.dealtCount(), expected.dealtCount());
    for (int n = 0; n < expected.dealtCount(); ++n) EXPECT_EQ(board().pile.tile(n), expected.tile(n)) << "block " << n;
}

TEST_F(GameScene, TheFirstDealAndEveryShuffleAreWinnableInFreeGamesAndTheCampaign) {
    // d1 is the packaged level least often won as dealt (about one deal in thirteen is not).
    const std::string text = packagedLevel("d1");
    for (const bool campaign : {false, true}) {
        SCOPED_TRACE(campaign ? "campaign, with the switch off" : "free game");
        // The switch is the free game's alone: the campaign deals winnable boards whatever it says.
        GameSettings::chooseWinnableDeals(app.prefs(), !campaign);
        for (std::uint32_t seed = 1; seed <= 15; ++seed) {
            app.random().seed(seed);
            if (campaign) {
                campaign::StaticSettingsForMap::MapGame = true;
                campaign::StaticSettingsForMap::SelectedDualLevelFile = "d1";
                campaign::StaticSettingsForMap::size = 1.0f;
                ASSERT_TRUE(app.startScene("dualSideGame"));
                driver.frame();
                driver.tap({1.0f, 1.0f});  // past the swipe tutorial
            } else {
                open(text);
            }
            EXPECT_EQ(solved(board()), board::Outcome::Won) << "seed " << seed;
            tapNamed("shuffle_button");
            driver.runFor(0.2f);
            EXPECT_EQ(label("shuffleCountText"), "2");
            EXPECT_EQ(solved(board()), board::Outcome::Won) << "shuffle, seed " << seed;
        }
    }
}

TEST_F(GameScene, AWinnableDealTriedAgainOrTakenBackIsTheSameDealAndNoneIsDealtAnew) {
    const auto tiles = [this] {
        std::vector<int> out;
        for (int n = 0; n < board().pile.dealtCount(); ++n) out.push_back(board().pile.tile(n));
        return out;
    };
    // Dealing draws random numbers; a game that only takes a deal back draws none.
    const auto drawsNone = [this](std::uint32_t seed) {
        platform::Random fresh;
        fresh.seed(seed);
        return app.random().range(0, 1 << 30) == fresh.range(0, 1 << 30);
    };
    app.random().seed(7);
    std::string error;
    ASSERT_TRUE(launch::chooseLevel(app, "d1", false, error)) << error;
    ASSERT_TRUE(app.startScene("dualSideGame"));
    driver.frame();
    driver.tap({1.0f, 1.0f});  // past the swipe tutorial
    const std::vector<int> first = tiles();
    ASSERT_EQ(solved(board()), board::Outcome::Won);
    tapNamed("shuffle_button");
    driver.runFor(0.2f);
    ASSERT_NE(tiles(), first);

    app.random().seed(77);
    controller().tryDealAgain();
    driver.frame();  // the scene is replaced
    driver.frame();  // and starts
    EXPECT_EQ(tiles(), first);
    EXPECT_EQ(label("shuffleCountText"), "3");
    EXPECT_TRUE(drawsNone(77));

    app.random().seed(78);
    ASSERT_TRUE(app.startScene("mainmenu"));
    driver.frame();
    ASSERT_TRUE(scene().find("mainmenu_continuebutton"));
    click("mainmenu_continuebutton");
    driver.runFor(1.0f);
    ASSERT_EQ(scene().name(), "dualSideGame");
    EXPECT_EQ(tiles(), first);
    EXPECT_TRUE(drawsNone(78));
}

}  // namespace
