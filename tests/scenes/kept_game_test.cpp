// [Game][KeptGame] The game in progress survives: written to game.json as it is played and when
// hidden, taken back by a new app exactly, and played on from there to the same end; the clock
// stands while the game is hidden; redo takes back what undo put back until a new removal; and
// the loss dialog plays the same deal again from the start.
#include <filesystem>
#include <functional>
#include <random>

#include "campaign/chosen_level.h"
#include "catalogue/kept_game.h"
#include "catalogue/level_statistics.h"
#include "game_fixture.h"
#include "menus/main_menu.h"
#include "platform/files.h"

namespace {

using scene_testing::GameScene;

bool facing(board::currentLevel& b, int n) {
    const board::Cell c = b.pile.cellOf(n);
    return b.checkRemovePossibility(c.x, c.y, c.z);
}

// The free pairs, in block-number order; with `facingOnly`, those both free on the side facing
// the player, the others taken across the two sides.
std::vector<std::array<int, 2>> freePairs(board::currentLevel& b, bool facingOnly) {
    std::vector<int> free;
    for (int n : b.pile.freeBlocks(b.mode)) {
        if (!facingOnly || facing(b, n)) free.push_back(n);
    }
    std::vector<std::array<int, 2>> pairs;
    for (std::size_t i = 0; i < free.size(); ++i) {
        for (std::size_t j = i + 1; j < free.size(); ++j) {
            if (b.pile.tile(free[i]) == b.pile.tile(free[j])) pairs.push_back({free[i], free[j]});
        }
    }
    return pairs;
}

// One app playing the game scene through its screen, as GameScene does.
struct Player {
    platform::App& app;
    headless::Driver& driver;

    play::levelBuild& game() { return *app.scene().find("Main Camera")->getComponent<play::levelBuild>(); }
    board::currentLevel& board() { return game().board(); }
    void tap(const platform::GameObject& o) { driver.tap(platform::shownAt(*app.scene().firstCamera(), o, app.screenSize())); }
    void tapBlock(int n) { tap(*app.scene().get(board().blocksOnLevel.at(static_cast<std::size_t>(n)))); }
    void take(const std::array<int, 2>& pair) {
        for (int n : pair) tapBlock(n);
        driver.runFor(0.6f);
    }
    // A pair free from two sides: one block, the turn, the other.
    void takeAcross(const std::array<int, 2>& pair) {
        const bool firstFacing = facing(board(), pair[0]);
        tapBlock(firstFacing ? pair[0] : pair[1]);
        turn();
        tapBlock(firstFacing ? pair[1] : pair[0]);
        driver.runFor(0.6f);
    }
    void turn() {
        const glm::vec2 size = app.screenSize();
        driver.swipe({size.x * 0.3f, size.y * 0.5f}, {size.x * 0.8f, size.y * 0.5f});
        driver.runFor(0.7f);
    }
    void button(const char* name) {
        tap(*app.scene().find(name));
        driver.runFor(0.6f);
    }
    // One move of a plain strategy: the first pair facing, else the first across the sides, else
    // a shuffle. False once the game is decided or nothing is left to do.
    bool move() {
        if (game().gameWon() || game().gameLost()) return false;
        const std::vector<std::array<int, 2>> pairs = freePairs(board(), true);
        const std::vector<std::array<int, 2>> across = freePairs(board(), false);
        if (!pairs.empty()) {
            take(pairs.front());
        } else if (!across.empty()) {
            takeAcross(across.front());
        } else if (game().shuffles() > 0) {
            button("shuffle_button");
        } else {
            return false;
        }
        return true;
    }
};

// What the kept game must bring back.
struct Standing {
    std::string cells;
    std::vector<int> tiles;
    board::Side facing;
    int shuffles;
    float clock;
    std::vector<std::array<int, 2>> taken, undone;

    bool operator==(const Standing&) const = default;
};

Standing standing(Player& p) {
    Standing s{p.board().pile.cellDigits(), {}, p.board().pile.facing, p.game().shuffles(), p.game().clockSeconds(),
               p.game().undoHistory().takenPairs(), p.game().undoHistory().undonePairs()};
    for (int n = 0; n < p.board().pile.dealtCount(); ++n) s.tiles.push_back(p.board().pile.tile(n));
    return s;
}

TEST_F(GameScene, AKeptGameTakenBackByANewAppStandsAndEndsAsTheUninterruptedOne) {
    std::string error;
    ASSERT_TRUE(launch::chooseLevel(app, "d12", false, error)) << error;
    ASSERT_TRUE(app.startScene("dualSideGame"));
    driver.frame();
    driver.tap({1.0f, 1.0f});  // the swipe tutorial
    Player first{app, driver};

    // A random point of the game, reached by taking pairs, turning, shuffling and undoing.
    std::mt19937 random(2026);
    const int moves = 8 + static_cast<int>(random() % 20);
    for (int m = 0; m < moves; ++m) {
        const unsigned roll = random() % 10;
        if (roll == 0) first.turn();
        else if (roll == 1 && first.game().undoSteps() > 0) first.button("undo_button");
        else if (roll == 2 && first.game().shuffles() > 0) first.button("shuffle_button");
        else ASSERT_TRUE(first.move());
    }
    first.button("undo_button");  // something for redo to take again
    app.setVisible(false);        // the page is hidden: the game is written, its clock stands
    const Standing left = standing(first);
    ASSERT_GT(left.taken.size() + left.undone.size(), 0u);

    // A new process on a copy of the data: the main menu offers the game back.
    const std::string otherData = testing_support::makeTempDirectory("resumed");
    std::filesystem::copy_file(dataDirectory + "/game.json", otherData + "/game.json");
    testing_support::TestApp t2{otherData};
    headless::Driver driver2{t2.app};
    launch::prepareGame(t2.app);
    ASSERT_TRUE(t2.app.startScene("mainmenu"));
    driver2.frame();
    ASSERT_TRUE(t2.app.scene().find("Main Camera")->getComponent<menus::mainMenu>()->continueOffered());
    const platform::GameObject& continueButton = *t2.app.scene().find("mainmenu_continuebutton");
    driver2.click(platform::shownAt(*t2.app.scene().firstCamera(), continueButton, t2.app.screenSize()));
    t2.app.setVisible(false);  // the clock stands, so that it can be compared
    driver2.runFor(0.4f);
    ASSERT_EQ(t2.app.scene().name(), "dualSideGame");
    driver2.frame();
    Player second{t2.app, driver2};
    EXPECT_EQ(standing(second), left);
    EXPECT_EQ(second.board().blocksCount(), first.board().blocksCount());
    t2.app.setVisible(true);
    app.setVisible(true);
    driver2.tap({1.0f, 1.0f});
    driver.tap({1.0f, 1.0f});

    // The same moves from here, with the same random numbers for the shuffles, end alike.
    app.random().seed(99);
    t2.app.random().seed(99);
    first.button("undo_button");
    second.button("undo_button");
    for (int m = 0; m < 200; ++m) {
        const bool a = first.move();
        const bool b = second.move();
        ASSERT_EQ(a, b) << "move " << m;
        ASSERT_EQ(second.board().pile.cellDigits(), first.board().pile.cellDigits()) << "move " << m;
        if (!a) break;
    }
    EXPECT_TRUE(first.game().gameWon() || first.game().gameLost());
    EXPECT_EQ(second.game().gameWon(), first.game().gameWon());
    EXPECT_EQ(second.game().gameLost(), first.game().gameLost());
    EXPECT_EQ(second.game().shuffles(), first.game().shuffles());
    // A decided game is not kept.
    EXPECT_FALSE(platform::fileExists(dataDirectory + "/game.json"));
    EXPECT_FALSE(platform::fileExists(otherData + "/game.json"));
}

TEST_F(GameScene, TheClockStandsWhileTheGameIsHidden) {
    open(scene_testing::quad);
    driver.runFor(2.0f);
    const float shown = controller().clockSeconds();
    EXPECT_NEAR(shown, 2.0f, 0.05f);
    app.setVisible(false);
    driver.runFor(60.0f);
    EXPECT_EQ(controller().clockSeconds(), shown);
    EXPECT_EQ(label("time"), "00:00:02");
    // Hiding wrote the game with its clock.
    std::string error;
    const std::optional<std::string> text = platform::readFileText(dataDirectory + "/game.json", platform::readCap::playerFile);
    ASSERT_TRUE(text);
    EXPECT_EQ(levels::keptGameFromText(*text, error)->seconds, shown) << error;
    app.setVisible(true);
    driver.runFor(1.0f);
    EXPECT_NEAR(controller().clockSeconds(), shown + 1.0f, 0.05f);
}

// Keys pressed together in one frame.
void chord(GameScene& g, std::initializer_list<platform::Key> keys) {
    for (platform::Key key : keys) g.driver.pressKey(key);
    g.driver.frame();
}

TEST_F(GameScene, RedoTakesBackThePairUndoPutBackUntilANewRemoval) {
    const struct {
        const char* way;
        std::function<void(GameScene&)> redo;
    } ways[] = {
        {"Ctrl+Y", [](GameScene& g) { chord(g, {platform::Key::Control, platform::Key::Y}); }},
        {"Ctrl+Shift+Z", [](GameScene& g) { chord(g, {platform::Key::Control, platform::Key::Shift, platform::Key::Z}); }},
        {"holding undo", [](GameScene& g) {
             const glm::vec2 at = g.screenPoint(*g.scene().find("undo_button"));
             g.driver.touchBegin(at);
             g.driver.runFor(play::UndoPress::holdTime + 0.1f);
             g.driver.touchEnd(at);
         }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        open("Rows\n1\n2\n4\n4\n1111\n1111\n");
        setTiles({1, 5, 5, 1, 2, 6, 6, 2});
        tapBlock(0);
        tapBlock(3);
        driver.runFor(0.6f);
        const std::string cellsTaken = board().pile.cellDigits();
        tapNamed("undo_button");
        driver.runFor(0.3f);
        ASSERT_EQ(label("blockCountText"), "8");
        ASSERT_EQ(controller().redoSteps(), 1);

        w.redo(*this);
        driver.runFor(0.6f);
        EXPECT_EQ(board().pile.cellDigits(), cellsTaken);
        EXPECT_EQ(label("blockCountText"), "6");
        EXPECT_EQ(controller().undoSteps(), 1);
        EXPECT_EQ(controller().redoSteps(), 0);

        tapNamed("undo_button");
        driver.runFor(0.3f);
        tapBlock(4);  // a new removal: redo has nothing left to take
        tapBlock(7);
        driver.runFor(0.6f);
        EXPECT_EQ(controller().redoSteps(), 0);
        w.redo(*this);
        driver.runFor(0.6f);
        EXPECT_EQ(label("blockCountText"), "6");
    }
}

TEST_F(GameScene, TryingTheDealAgainAfterALossPlaysTheFirstDealFromTheStart) {
    open("Row\n1\n1\n6\n4\n111111\n", true);
    const board::Pile dealt = board().pile;
    for (int s = 0; s < 3; ++s) {
        tapNamed("shuffle_button");
        driver.runFor(0.2f);
    }
    setTiles({1, 2, 3, 2, 3, 1});
    tapBlock(0);
    tapBlock(5);  // the ends left, 2 and 3, make no pair and no shuffle is left
    driver.runFor(0.6f);
    ASSERT_TRUE(controller().gameLost());
    ASSERT_TRUE(scene().find("messageRetryButton"));
    EXPECT_EQ(scene().find("messageRetryButtonText")->text->text, "Try this deal again");
    click("messageRetryButton");
    driver.frame();
    EXPECT_EQ(board().pile.cellDigits(), dealt.cellDigits());
    for (int n = 0; n < dealt.dealtCount(); ++n) EXPECT_EQ(board().pile.tile(n), dealt.tile(n)) << n;
    EXPECT_EQ(controller().shuffles(), 3);
    EXPECT_EQ(label("blockCountText"), "6");
    EXPECT_EQ(controller().undoSteps(), 0);
    EXPECT_LT(controller().clockSeconds(), 0.1f);
    EXPECT_FALSE(controller().gameLost());
    // A game of its own: counted as started, as the lost one was.
    const std::string file = *campaign::chosenLevel(app.log()).file;
    EXPECT_EQ(GameSettings::CurrentState::levelStatistics(app).record(levels::BoardKind::SingleSided, file).started, 2);
}

}  // namespace
