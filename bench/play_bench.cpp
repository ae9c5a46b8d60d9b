// Headless frames of the game scene on the 144-block level: the game logic of one frame at rest,
// of a frame whose tap selects a block, of a frame whose tap completes a match (with the free-pair
// count that follows), and one shuffle.
#include <benchmark/benchmark.h>

#include "backend/headless/driver.h"
#include "board/block_name.h"
#include "launch/session.h"
#include "platform/app.h"
#include "platform/scene/camera_math.h"
#include "play/level_build.h"

namespace {

struct Game {
    platform::App app{platform::AppConfig{PYRAMIDS_SOURCE_DIR "/assets", "", "English", {540.0f, 960.0f}}};
    headless::Driver driver{app};

    Game() {
        app.log().capture();
        launch::prepareGame(app);
        std::string error;
        launch::chooseLevel(app, "d12", false, error);
        app.startScene("dualSideGame");
        driver.frame();
        driver.tap({1.0f, 1.0f});  // hides the swipe tutorial
    }
    play::levelBuild& controller() { return *app.scene().find("Main Camera")->getComponent<play::levelBuild>(); }
    glm::vec2 screenPoint(platform::ObjectId id) {
        const glm::vec3 p = platform::worldToScreenPoint(*app.scene().firstCamera(), app.scene().get(id)->position(), app.screenSize());
        return {p.x, p.y};
    }
    // The first counted free pair that is free on the facing side, by block id.
    std::vector<platform::ObjectId> facingPair() {
        board::currentLevel& b = controller().board();
        std::vector<platform::ObjectId> pair;
        for (const board::FreePair& r : b.FreeBlocks) {
            if (r.free && b.checkRemovePossibility(r.x, r.y, r.z)) pair.push_back(r.block);
        }
        return pair;
    }
    void clearLog() { app.log().clear(); }
};

void BM_RestFrame(benchmark::State& state) {
    Game g;
    for (auto _ : state) g.driver.frame();
    g.clearLog();
}
BENCHMARK(BM_RestFrame)->Unit(benchmark::kMicrosecond);

// A tap's ending frame on a free block, alternating between two blocks of different tiles so that
// every tap moves the selection.
void BM_SelectFrame(benchmark::State& state) {
    Game g;
    board::currentLevel& b = g.controller().board();
    std::vector<platform::ObjectId> targets;
    for (const board::FreePair& r : b.FreeBlocks) {
        if (b.checkRemovePossibility(r.x, r.y, r.z) && (targets.empty() || r.id != b.FreeBlocks.front().id)) {
            targets.push_back(r.block);
        }
        if (targets.size() == 2) break;
    }
    std::size_t next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const glm::vec2 point = g.screenPoint(targets[next++ % targets.size()]);
        g.driver.touchBegin(point);
        g.driver.frame();
        g.driver.touchEnd(point);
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
        std::vector<platform::ObjectId> pair = g.facingPair();
        if (pair.size() < 2 || g.controller().board().blocksCount() < 20) {
            g.app.startScene("dualSideGame");
            g.driver.frame();
            g.driver.tap({1.0f, 1.0f});
            pair = g.facingPair();
        }
        g.driver.tap(g.screenPoint(pair[0]));
        const glm::vec2 point = g.screenPoint(pair[1]);
        g.driver.touchBegin(point);
        g.driver.frame();
        g.driver.touchEnd(point);
        state.ResumeTiming();
        g.driver.frame();
        g.driver.frame();
    }
}
BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMicrosecond);

void BM_Shuffle(benchmark::State& state) {
    Game g;
    for (auto _ : state) {
        state.PauseTiming();
        g.app.startScene("dualSideGame");
        g.driver.frame();
        g.driver.tap({1.0f, 1.0f});
        g.driver.tap(g.screenPoint(g.app.scene().find("shuffle_button")->id()));
        g.driver.runFor(0.09f);
        state.ResumeTiming();
        g.driver.frame();  // the deal happens in this frame
        g.driver.frame();  // the old blocks leave at its end
        if (g.controller().shuffles() != 2) state.SkipWithError("the shuffle did not happen in the timed frames");
    }
}
BENCHMARK(BM_Shuffle)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
