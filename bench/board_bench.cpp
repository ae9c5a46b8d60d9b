// The board model on the largest packaged level (144 blocks in 5 layers): the free-pair count that
// follows every tap, and a whole deal (clear, build, count) as a shuffle does it.
#include <benchmark/benchmark.h>

#include "board/current_level.h"
#include "platform/app.h"

namespace {

struct Board {
    platform::App app{platform::AppConfig{PYRAMIDS_SOURCE_DIR "/assets", "", "English", {540.0f, 960.0f}}};
    board::currentLevel level{app.scene()};

    Board() {
        platform::GameObject& container = app.scene().create("LevelContainer");
        app.scene().create("pyramid", &container);
        level.readLevel("Levels/d12", *app.resources().loadText("Levels/d12"));
        level.buildLevel();
        app.frame(0.0f);
    }
};

void BM_countFreePair(benchmark::State& state) {
    Board b;
    b.level.countFreePair();  // markers are made once; later counts find them
    for (auto _ : state) benchmark::DoNotOptimize(b.level.countFreePair());
    state.counters["blocks"] = static_cast<double>(b.level.blocksCount);
}
BENCHMARK(BM_countFreePair)->Unit(benchmark::kMicrosecond);

void BM_buildLevel(benchmark::State& state) {
    Board b;
    for (auto _ : state) {
        b.level.clearBlocksOnScene();
        b.app.frame(0.0f);  // destroyed blocks leave at the end of the frame
        b.level.buildLevel();
        benchmark::DoNotOptimize(b.level.countFreePair());
    }
}
BENCHMARK(BM_buildLevel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
