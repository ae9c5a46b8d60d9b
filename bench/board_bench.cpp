// The board model on the largest packaged level (144 blocks in 5 layers): the free-pair count of
// the board as a value, a copy of it (what a solver pays per move), the count with the scene's
// records and markers that follows every tap, and a whole deal (clear, build, count) as a
// shuffle does it.
#include <benchmark/benchmark.h>

#include "board/current_level.h"
#include "board/dealing.h"
#include "platform/app.h"
#include "platform/files.h"

namespace {

board::Pile dealtPile() {
    std::string error;
    const std::optional<std::string> text = platform::readFileText(PYRAMIDS_SOURCE_DIR "/assets/Levels/d12", platform::readCap::levelFile);
    board::Pile pile(*board::parseLevelFile(text.value_or(""), error));
    platform::Random random;
    random.seed(1);
    pile.deal(board::dealTiles(pile.blockCount(), 38, random));
    return pile;
}

void BM_freePairsValue(benchmark::State& state) {
    const board::Pile pile = dealtPile();
    for (auto _ : state) benchmark::DoNotOptimize(pile.freePairCount(board::Mode::DoubleSided));
    state.counters["blocks"] = static_cast<double>(pile.blockCount());
}
BENCHMARK(BM_freePairsValue)->Unit(benchmark::kMicrosecond);

void BM_copyPile(benchmark::State& state) {
    const board::Pile pile = dealtPile();
    for (auto _ : state) {
        board::Pile copy = pile;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_copyPile)->Unit(benchmark::kNanosecond);

struct Board {
    platform::App app{platform::AppConfig{PYRAMIDS_SOURCE_DIR "/assets", "", "English", {540.0f, 960.0f}}};
    board::currentLevel level{app.scene(), board::Mode::DoubleSided};

    Board() {
        platform::GameObject& container = app.scene().create("LevelContainer");
        app.scene().create("pyramid", &container);
        level.readLevelFromAssets("d12");
        level.buildLevel();
        app.frame(0.0f);
    }
};

void BM_countFreePair(benchmark::State& state) {
    Board b;
    b.level.countFreePair();  // markers are made once; later counts find them
    for (auto _ : state) benchmark::DoNotOptimize(b.level.countFreePair());
    state.counters["blocks"] = static_cast<double>(b.level.blocksCount());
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
