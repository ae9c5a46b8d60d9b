// The board model on the largest packaged level (144 blocks in 5 layers): the free-pair count of
// the board as a value, a copy of it (what a solver pays per move), the count with the scene's
// records and markers that follows every tap, and a whole deal (clear, build, count) as a
// shuffle does it. Then a winnable deal on every packaged level.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "bench_app.h"
#include "board/current_level.h"
#include "board/dealing.h"
#include "board/solver.h"
#include "board/winnable_dealer.h"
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

// The solver on deals of d12 made as the game makes them. A few deals take far longer than the
// rest (a search gives up after 50,000 positions here), so the budget is on the median, given as
// a counter.
void BM_solveDeal(benchmark::State& state) {
    std::vector<board::Pile> deals;
    platform::Random random;
    random.seed(11);
    for (int d = 0; d < 100; ++d) {
        board::Pile pile = dealtPile();
        board::dealWithAFreePair(pile, board::Mode::DoubleSided, random);
        deals.push_back(pile);
    }
    std::vector<double> ms;
    std::size_t next = 0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(board::Solver(deals[next], board::Mode::DoubleSided).solve(50000));
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
        next = (next + 1) % deals.size();
    }
    std::nth_element(ms.begin(), ms.begin() + static_cast<std::ptrdiff_t>(ms.size() / 2), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
}
BENCHMARK(BM_solveDeal)->Unit(benchmark::kMillisecond)->Iterations(100);

// A whole winnable dealing (deals until one is proved, or a bound is reached), 200 times on every
// packaged level of both kinds. The budget is on the highest median of a level and on the slowest
// dealing of all, given as counters.
void BM_winnableDeal(benchmark::State& state) {
    struct Level {
        board::Pile pile;
        board::Mode mode;
    };
    std::vector<Level> levels;
    for (const auto& [letter, mode] : {std::pair{'d', board::Mode::DoubleSided}, std::pair{'s', board::Mode::SingleSided}}) {
        for (int number = 1;; ++number) {
            const std::optional<std::string> text = platform::readFileText(
                PYRAMIDS_SOURCE_DIR "/assets/Levels/" + std::string(1, letter) + std::to_string(number), platform::readCap::levelFile);
            if (!text) break;
            std::string error;
            if (const std::optional<board::LevelFile> level = board::parseLevelFile(*text, error)) levels.push_back({board::Pile(*level), mode});
        }
    }
    double highestMedian = 0.0;
    double slowest = 0.0;
    for (auto _ : state) {
        for (const Level& level : levels) {
            platform::Random random;
            random.seed(7);
            board::WinnableDealer dealer(level.mode);
            std::vector<double> ms;
            for (int d = 0; d < 200; ++d) {
                board::Pile pile = level.pile;
                const auto started = std::chrono::steady_clock::now();
                dealer.deal(pile, random);
                benchmark::DoNotOptimize(pile);
                ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
            }
            slowest = std::max(slowest, *std::max_element(ms.begin(), ms.end()));
            std::nth_element(ms.begin(), ms.begin() + static_cast<std::ptrdiff_t>(ms.size() / 2), ms.end());
            highestMedian = std::max(highestMedian, ms[ms.size() / 2]);
        }
    }
    state.counters["median_ms"] = highestMedian;
    state.counters["worst_ms"] = slowest;
    state.counters["levels"] = static_cast<double>(levels.size());
}
BENCHMARK(BM_winnableDeal)->Unit(benchmark::kMillisecond)->Iterations(1);

struct Board {
    platform::App app{benchAppConfig()};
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
