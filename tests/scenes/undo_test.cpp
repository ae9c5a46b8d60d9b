// Undo in the scene "dualSideGame": the button puts back the last pair on the board value and in
// the scene together, down to the deal, and waits while the pile turns or a dialog is up.
#include <algorithm>
#include <random>
#include <sstream>

#include "game_fixture.h"
#include "platform/files.h"

namespace {

using scene_testing::GameScene;

// What a player could tell apart: the board value, every block object with its place and
// markers, the free-block records and the counters.
struct Snapshot {
    board::Pile pile;
    std::vector<std::string> blocks;  // by block number; empty where none stands
    std::vector<std::string> free;    // the free-block records, sorted
    std::string freePairs;
    std::string blockCount;

    bool operator==(const Snapshot&) const = default;
};

// The board value is left out: the texts show where two snapshots differ.
void PrintTo(const Snapshot& s, std::ostream* out) {
    *out << "free pairs " << s.freePairs << ", blocks " << s.blockCount << "\n";
    for (const std::string& block : s.blocks) *out << "  " << (block.empty() ? "-" : block) << "\n";
    for (const std::string& record : s.free) *out << "  free " << record << "\n";
}

std::string describe(const platform::GameObject& block) {
    std::ostringstream out;
    const platform::Transform& t = block.local;
    out << block.name << " at " << t.position.x << ' ' << t.position.y << ' ' << t.position.z << " turned " << t.rotation.w
        << ' ' << t.rotation.x << ' ' << t.rotation.y << ' ' << t.rotation.z << " scaled " << t.scale.x << ' ' << t.scale.y
        << ' ' << t.scale.z << (block.findChild("mark") ? " marked" : "") << (block.findChild("select") ? " selected" : "")
        << (block.collider && block.collider->enabled ? " tappable" : "");
    return out.str();
}

Snapshot snapshot(GameScene& g) {
    Snapshot s{g.board().pile, {}, {}, g.label("freePairText"), g.label("blockCountText")};
    for (platform::ObjectId id : g.board().blocksOnLevel) {
        const platform::GameObject* block = g.scene().get(id);
        s.blocks.push_back(block ? describe(*block) : "");
    }
    for (const board::FreePair& r : g.board().FreeBlocks) {
        s.free.push_back(std::to_string(r.number) + " tile " + std::to_string(r.id) + (r.free ? " paired" : ""));
    }
    std::sort(s.free.begin(), s.free.end());
    return s;
}

// The free pairs the player can tap now: two free blocks of one tile on the side facing them.
std::vector<std::array<int, 2>> tappablePairs(GameScene& g) {
    std::vector<std::array<int, 2>> pairs;
    const std::vector<board::FreePair>& records = g.board().FreeBlocks;
    for (std::size_t i = 0; i < records.size(); ++i) {
        for (std::size_t j = i + 1; j < records.size(); ++j) {
            const board::FreePair& a = records[i];
            const board::FreePair& b = records[j];
            if (a.id == b.id && g.board().checkRemovePossibility(a.x, a.y, a.z) && g.board().checkRemovePossibility(b.x, b.y, b.z)) {
                pairs.push_back({a.number, b.number});
            }
        }
    }
    return pairs;
}

void undo(GameScene& g) {
    g.tapNamed("undo_button");
    g.driver.runFor(0.3f);  // the blocks grow back
}

TEST_F(GameScene, UndoAtRandomPutsBackBoardSceneAndFreeBlocksAsTheyWere) {
    const std::optional<std::string> level =
        platform::readFileText(testing_support::assetsRoot() + "/Levels/d12", platform::readCap::levelFile);
    ASSERT_TRUE(level);
    open(*level);
    std::mt19937 random(14);
    std::vector<Snapshot> before;
    int undone = 0;
    for (int step = 0; step < 60; ++step) {
        const std::vector<std::array<int, 2>> pairs = tappablePairs(*this);
        if (!before.empty() && (pairs.empty() || random() % 5 < 2)) {
            undo(*this);
            EXPECT_EQ(snapshot(*this), before.back()) << "undo of step " << before.size();
            before.pop_back();
            ++undone;
            continue;
        }
        if (pairs.empty()) break;
        before.push_back(snapshot(*this));
        const std::array<int, 2> pair = pairs[random() % pairs.size()];
        tapBlock(pair[0]);
        tapBlock(pair[1]);
        driver.runFor(0.6f);  // the pair's exit is over
        ASSERT_EQ(board().blocksCount(), before.back().pile.blockCount() - 2) << "step " << step;
        ASSERT_FALSE(controller().gameWon());
    }
    while (!before.empty()) {
        undo(*this);
        EXPECT_EQ(snapshot(*this), before.back()) << "undo of step " << before.size();
        before.pop_back();
        ++undone;
    }
    EXPECT_GT(undone, 10);
    EXPECT_EQ(controller().undoSteps(), 0);
}

TEST_F(GameScene, UndoReachesTheDealAndNoFurtherAndAShuffleStartsAnew) {
    open("Rows\n1\n2\n4\n4\n1111\n1111\n");
    setTiles({1, 5, 5, 1, 2, 6, 6, 2});
    Snapshot deal = snapshot(*this);
    deal.freePairs = "2";  // setTiles leaves the label as the first deal had it
    tapBlock(0);
    tapBlock(3);
    driver.frame();
    tapBlock(1);
    tapBlock(2);
    driver.frame();
    tapBlock(4);  // selected, then undone with the rest
    ASSERT_EQ(label("blockCountText"), "4");
    const int clicks = soundPlays("ButtonClickSound");
    undo(*this);
    EXPECT_EQ(soundPlays("ButtonClickSound"), clicks + 1);
    EXPECT_EQ(controller().selectionCount(), 0);
    EXPECT_EQ(label("blockCountText"), "6");
    undo(*this);
    EXPECT_EQ(snapshot(*this), deal);
    undo(*this);  // at the deal: nothing to put back
    EXPECT_EQ(snapshot(*this), deal);

    tapBlock(0);
    tapBlock(3);
    driver.frame();
    tapNamed("shuffle_button");
    driver.runFor(0.2f);
    ASSERT_EQ(label("shuffleCountText"), "2");
    undo(*this);
    EXPECT_EQ(label("blockCountText"), "6");
    EXPECT_EQ(controller().undoSteps(), 0);
}

TEST_F(GameScene, UndoWaitsWhileThePileTurnsADialogIsUpOrTheGameIsDecided) {
    open(scene_testing::quad);
    setTiles({3, 3, 4, 4});
    tapBlock(0);
    tapBlock(1);
    driver.frame();
    const glm::vec2 centre = app.screenSize() * 0.5f;
    driver.swipe(centre - glm::vec2(200.0f, 10.0f), centre + glm::vec2(200.0f, 10.0f));
    tapNamed("undo_button");
    EXPECT_EQ(label("blockCountText"), "2") << "while the pile turns";
    driver.runFor(0.6f);

    driver.pressKey(platform::Key::Escape);
    driver.frame();
    ASSERT_TRUE(controller().exitDialogOpen());
    tapNamed("undo_button");
    EXPECT_EQ(label("blockCountText"), "2") << "while the exit dialog is open";
    click("messageNoButton");
    ASSERT_FALSE(controller().exitDialogOpen());

    undo(*this);
    EXPECT_EQ(label("blockCountText"), "4");
    tapBlock(0);
    tapBlock(1);
    tapBlock(2);
    tapBlock(3);
    driver.frame();
    ASSERT_TRUE(controller().gameWon());
    undo(*this);
    EXPECT_EQ(label("blockCountText"), "0") << "after the win";
}

// The win dialog's blocker keeps taps from the board, so only a scene without that dialog shows
// that a decided game is never undone by the controller itself.
TEST_F(GameScene, AWonGameIsNotUndoneEvenWithNoDialogToBlockTheButton) {
    open(scene_testing::quad);
    controller().youWinMessage = nullptr;
    setTiles({3, 3, 4, 4});
    for (int number : {0, 1, 2, 3}) tapBlock(number);
    driver.frames(2);
    ASSERT_TRUE(controller().gameWon());
    ASSERT_FALSE(shown(controller().transparentLock));
    undo(*this);
    EXPECT_EQ(label("blockCountText"), "0");
    EXPECT_EQ(board().blocksCount(), 0);
    EXPECT_EQ(controller().undoSteps(), 2);
}

}  // namespace
