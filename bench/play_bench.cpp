// Headless frames of the game scene on the 144-block level: the game logic of one frame at rest,
// of a frame whose tap selects a block, of a frame whose tap completes a match (with the free-pair
// count that follows), and one shuffle; and the game in progress written to its file, as after
// every move.
//
// Every tap aims at a block that is still on the board and free on the side facing the player,
// picked afresh from the last free-pair count: no benchmark may assume which blocks a count lists,
// nor that a block it tapped before is still there. The deals are pinned so that the repetitions
// of a run time the same boards; the seed deals one whose first listed free block is not free on
// the facing side, the board on which a pick made against the head of the list goes wrong.
#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "backend/headless/driver.h"
#include "catalogue/current_state.h"
#include "launch/session.h"
#include "bench_app.h"
#include "platform/scene/camera_math.h"
#include "play/level_build.h"
#include "ui/scene_names.h"

namespace {

using BlockPair = std::array<platform::ObjectId, 2>;

constexpr std::uint32_t dealSeed = 387785911;

struct Game {
    platform::App app;
    headless::Driver driver{app};

    explicit Game(const std::string& dataDirectory = "")
        : app(benchAppConfig(dataDirectory)) {
        app.random().seed(dealSeed);
        app.log().silence();
        launch::prepareGame(app);
        std::string error;
        launch::chooseLevel(app, "d12", false, error);
        deal();
    }
    // A fresh game scene with the swipe tutorial out of the way.
    void deal() {
        app.startScene(ui::scenes::Game);
        driver.frame();
        driver.tap({1.0f, 1.0f});
    }
    play::levelBuild& controller() { return *app.scene().find("Main Camera")->getComponent<play::levelBuild>(); }

    glm::vec2 screenPoint(const platform::GameObject& object) {
        const glm::vec3 p = platform::worldToScreenPoint(*app.scene().firstCamera(), object.position(), app.screenSize());
        return {p.x, p.y};
    }
    // Two blocks free on the facing side, of one tile (a match) or of two tiles (a selection that
    // moves); nothing when the board holds no such pair.
    std::optional<BlockPair> facingPair(bool sameTile) {
        board::currentLevel& b = controller().board();
        std::vector<const board::FreePair*> facing;
        for (const board::FreePair& r : b.FreeBlocks) {
            // blockExist answers whether the cell is clear: a matched block has left the grid.
            const bool onBoard = !b.blockExist(r.x, r.y, r.z) && app.scene().get(r.block);
            if (onBoard && b.checkRemovePossibility(r.x, r.y, r.z)) {
                facing.push_back(&r);
            }
        }
        for (std::size_t i = 0; i < facing.size(); ++i) {
            for (std::size_t j = i + 1; j < facing.size(); ++j) {
                if ((facing[i]->id == facing[j]->id) == sameTile) return BlockPair{facing[i]->block, facing[j]->block};
            }
        }
        return std::nullopt;
    }
    // A press on a block and a frame, then its release, which the next frame acts on.
    void pressAndRelease(platform::ObjectId id) {
        const glm::vec2 point = screenPoint(*app.scene().get(id));
        driver.touchBegin(point);
        driver.frame();
        driver.touchEnd(point);
    }
};

// Stops a benchmark whose timer is paused, with the reason shown in its row.
void skip(benchmark::State& state, const char* reason) {
    state.ResumeTiming();
    state.SkipWithError(reason);
}

void BM_RestFrame(benchmark::State& state) {
    Game g;
    for (auto _ : state) g.driver.frame();
}
BENCHMARK(BM_RestFrame)->Unit(benchmark::kMicrosecond);

// A tap's ending frame on a free block, alternating between two blocks of different tiles so that
// every tap moves the selection and none removes a block.
void BM_SelectFrame(benchmark::State& state) {
    Game g;
    const std::optional<BlockPair> targets = g.facingPair(false);
    std::size_t next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!targets || !g.app.scene().get((*targets)[next % 2])) {
            skip(state, "no two free blocks of different tiles to select");
            break;
        }
        g.pressAndRelease((*targets)[next++ % 2]);
        state.ResumeTiming();
        g.driver.frame();
    }
}
BENCHMARK(BM_SelectFrame)->Unit(benchmark::kMicrosecond);

// The frame of the second tap of a pair: the match, the free-pair count and, a frame later, the
// counters' refresh with the end-of-game test. The board is dealt anew when it runs low.
void BM_MatchFrame(benchmark::State& state) {
    Game g;
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<BlockPair> pair = g.facingPair(true);
        if (!pair || g.controller().board().blocksCount() < 20) {
            g.deal();
            pair = g.facingPair(true);
        }
        if (!pair) {
            skip(state, "a fresh deal has no pair free on the facing side");
            break;
        }
        const int blocks = g.controller().board().blocksCount();
        g.driver.tap(g.screenPoint(*g.app.scene().get((*pair)[0])));
        g.pressAndRelease((*pair)[1]);
        state.ResumeTiming();
        g.driver.frame();
        g.driver.frame();
        if (g.controller().board().blocksCount() != blocks - 2) {
            state.SkipWithError("the pair was not matched in the timed frames");
        }
    }
}
BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMicrosecond);

void BM_Shuffle(benchmark::State& state) {
    Game g;
    for (auto _ : state) {
        state.PauseTiming();
        g.deal();
        g.driver.tap(g.screenPoint(*g.app.scene().find("shuffle_button")));
        g.driver.runFor(0.09f);
        state.ResumeTiming();
        g.driver.frame();  // the deal happens in this frame
        g.driver.frame();  // the old blocks leave at its end
        if (g.controller().shuffles() != 2) state.SkipWithError("the shuffle did not happen in the timed frames");
    }
}
BENCHMARK(BM_Shuffle)->Unit(benchmark::kMicrosecond);

// The kept game written halfway through a game with its undo history and a pair to redo: what
// every removal, undo, redo, shuffle and turn costs, here set off by hiding the game.
void BM_keepGame(benchmark::State& state) {
    // One folder per process: two build trees benchmarked at once must not clear each other's.
    const std::string directory =
        (std::filesystem::temp_directory_path() / ("pyramids-play-bench-" + std::to_string(getpid()))).string();
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    // The statistics an earlier benchmark's game opened are bound to that game's data folder.
    GameSettings::CurrentState::reset();
    {
        Game g(directory);
        for (int taken = 0; taken < 30; ++taken) {
            const std::optional<BlockPair> pair = g.facingPair(true);
            if (!pair) break;
            g.driver.tap(g.screenPoint(*g.app.scene().get((*pair)[0])));
            g.pressAndRelease((*pair)[1]);
            g.driver.runFor(0.6f);
        }
        g.driver.tap(g.screenPoint(*g.app.scene().find("undo_button")));
        g.driver.runFor(0.3f);
        if (g.controller().undoSteps() == 0 || g.controller().redoSteps() != 1) {
            state.SkipWithError("no pairs were taken before the game was kept");
        }
        for (auto _ : state) {
            g.app.setVisible(false);
            g.app.setVisible(true);
        }
        if (!std::filesystem::exists(directory + "/game.json")) state.SkipWithError("the game was not kept");
    }
    GameSettings::CurrentState::reset();
    std::filesystem::remove_all(directory);
}
BENCHMARK(BM_keepGame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
