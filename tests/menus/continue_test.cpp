// [MainMenu][KeptGame] "Continue": offered while a kept game fits its level, above the other
// buttons; a damaged or stale game.json is refused with one log line, kept aside, and the menu is
// as it always is.
#include <filesystem>
#include <functional>

#include "board/level_file.h"
#include "catalogue/current_state.h"
#include "catalogue/kept_game.h"
#include "catalogue/level_statistics.h"
#include "menu_fixture.h"
#include "platform/files.h"
#include "play/level_build.h"

namespace {

using menu_testing::MenuApp;

// A game of the packaged level d1 just dealt, every block of tile 1 (any tiles fit a deal).
levels::KeptGame freshGame() {
    // The helper depends on d1 being packaged and parseable: the text and the parsed level are
    // both dereferenced without a check.
    const std::optional<std::string> text =
        platform::readFileText(testing_support::assetsRoot() + "/Levels/d1", platform::readCap::levelFile);
    std::string error;
    const board::Pile pile(*board::parseLevelFile(*text, error));
    levels::KeptGame game;
    game.levelFile = "d1";
    // The digest comes from the same text the pile was parsed from, so the kept game matches its
    // level file until a test changes one of them.
    game.levelDigest = levels::levelDigest(*text);
    game.firstTiles.assign(static_cast<std::size_t>(pile.blockCount()), 1);
    game.tiles = game.firstTiles;
    // The cells come from the pile itself, so they fit the level. The damage test drops the last
    // one to break that match.
    game.dealtCells = pile.cellDigits();
    return game;
}

// Changes the first match only. A text that is not found fails the test, because otherwise a valid
// game would pass unnoticed for a damaged one.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// ASSERT_TRUE returns from the function it stands in, so this helper has to be void, and a failed
// write ends the helper but not the test that called it.
void writeText(const std::string& path, const std::string& text) {
    ASSERT_TRUE(platform::writeFileAtomically(path, text.data(), text.size()));
}

TEST(KeptGameMenu, ContinueStandsFirstAndTakesThePlayerBackIntoTheKeptGame) {
    MenuApp m;
    levels::KeptGame game = freshGame();
    game.seconds = 75.0f;
    // One pair taken, blocks 0 and 1, is what the single undo step expected below comes from.
    game.taken = {{0, 1}};
    // The file has to be there before the scene opens, as the menu's components start in the first
    // frame that open() runs.
    writeText(m.dataDirectory + "/game.json", levels::keptGameToText(game));
    m.open("mainmenu");
    ASSERT_TRUE(m.menu().continueOffered());
    const platform::GameObject* continueButton = m.scene().find("mainmenu_continuebutton");
    ASSERT_TRUE(continueButton);
    EXPECT_EQ(m.label("continueCaption"), "Continue");
    EXPECT_GT(continueButton->position().y, m.scene().find("mainmenu_playbutton")->position().y + 1.0f);

    m.press("mainmenu_continuebutton");
    m.driver.runFor(0.5f);
    ASSERT_EQ(m.scene().name(), "dualSideGame");
    const play::levelBuild& game2 = *m.scene().find("Main Camera")->getComponent<play::levelBuild>();
    EXPECT_EQ(game2.undoSteps(), 1);
    // The clock goes on from where it stood, for the frames played since the scene opened.
    EXPECT_GE(game2.clockSeconds(), 75.0f);
    // Only half a second is run after the press, so about 75.5 is the most to expect. A clock
    // begun again from zero fails the lower bound, and one that adds the kept time twice fails
    // this one.
    EXPECT_LT(game2.clockSeconds(), 76.0f);
    // It was counted as started when it was dealt, not again as it is taken back.
    EXPECT_EQ(GameSettings::CurrentState::levelStatistics(m.app).record(levels::BoardKind::DoubleSided, "d1").started, 0);
}

TEST(KeptGameMenu, AGameTakenBackWithNoShuffleLeftHasItsShuffleButtonDimmed) {
    MenuApp m;
    levels::KeptGame game = freshGame();
    // A fresh game is written with 3 shuffles, so zero has to be set by hand.
    game.shuffles = 0;
    writeText(m.dataDirectory + "/game.json", levels::keptGameToText(game));
    m.open("mainmenu");
    m.press("mainmenu_continuebutton");
    m.driver.runFor(0.5f);
    ASSERT_EQ(m.scene().name(), "dualSideGame");
    EXPECT_EQ(m.scene().find("shuffleCountText")->text->text, "0");
    EXPECT_LT(m.scene().find("shuffle_button")->mesh->tint.a, 1.0f);
}

TEST(KeptGameMenu, DamagedOrStaleKeptGameIsRefusedAndKeptAside) {
    const std::string valid = levels::keptGameToText(freshGame());
    // Changes the game before it is written, so the JSON stays well formed and only its content is
    // wrong. The cases made with substr or replaced() damage the text itself.
    const auto edited = [](const std::function<void(levels::KeptGame&)>& change) {
        levels::KeptGame game = freshGame();
        change(game);
        return levels::keptGameToText(game);
    };
    // Each case pairs a file text with a word its log line must hold. In the last one block 1 is
    // taken twice, first in {0, 1} and then in {1, 2}.
    const struct {
        const char* what;
        std::string text;
        const char* logged;
    } cases[] = {
        {"truncated", valid.substr(0, valid.size() / 2), "damaged kept game"},
        {"not an object", "[1, 2]", "damaged kept game"},
        {"shuffles of the wrong type", replaced(valid, "\"shuffles\":3", "\"shuffles\":\"three\""), "shuffles"},
        {"a member missing", replaced(valid, "\"seconds\":0.0,", ""), "seconds"},
        {"a deal of the day's day of the wrong type", replaced(valid, "{", "{\"dailyDay\":\"today\","), "dailyDay"},
        {"a level file that changed", edited([](levels::KeptGame& g) { g.levelDigest = "0000000000000000"; }), "has changed"},
        {"a level that is gone", edited([](levels::KeptGame& g) { g.levelFile = "d999"; }), "is gone"},
        {"cells of another level", edited([](levels::KeptGame& g) { g.dealtCells.pop_back(); }), "does not fit"},
        {"a pair that is not on the board", edited([](levels::KeptGame& g) { g.taken = {{0, 1}, {1, 2}}; }), "does not fit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new app with its own data directory for each case keeps log counts and files set aside
        // from carrying over to the next.
        MenuApp m;
        const std::string path = m.dataDirectory + "/game.json";
        writeText(path, c.text);
        m.open("mainmenu");
        EXPECT_FALSE(m.menu().continueOffered());
        EXPECT_FALSE(m.scene().find("mainmenu_continuebutton"));
        EXPECT_FLOAT_EQ(m.scene().find("mainmenu_playbutton")->local.position.y, 0.55f);
        EXPECT_EQ(m.app.log().count("not offered"), 1);
        EXPECT_EQ(m.app.log().count(c.logged), 1);
        EXPECT_FALSE(platform::fileExists(path));
        // The copy must hold the refused text byte for byte. A missing copy reads as an empty
        // optional, which never equals a string, so it fails here too.
        EXPECT_EQ(platform::readFileText(path + ".bad", platform::readCap::playerFile), c.text);
        m.press("mainmenu_playbutton2");  // the menu goes on as usual
        m.driver.runFor(0.5f);
        EXPECT_EQ(m.scene().name(), "newGame");
    }
}

}  // namespace
