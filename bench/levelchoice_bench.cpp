// The new-game screen over the packaged levels: building one preview of the largest level (144
// blocks), a whole carousel move with the slowest frame of it (the one that builds the entering
// preview), a frame at rest, and the screen's start (catalogue, settings file, three previews).
#include <algorithm>
#include <chrono>

#include <benchmark/benchmark.h>

#include "backend/headless/driver.h"
#include "bench_app.h"
#include "board/show_level.h"
#include "catalogue/current_state.h"
#include "catalogue/mahjong_levels.h"
#include "launch/session.h"
#include "levelchoice/level_select.h"
#include "ui/scene_names.h"

namespace {

using GameSettings::CurrentState;

struct Screen {
    platform::App app{benchAppConfig()};
    headless::Driver driver{app};

    Screen() {
        app.log().silence();
        launch::prepareGame(app);
        CurrentState::reset();
    }
    ~Screen() { CurrentState::reset(); }
    void open() {
        app.startScene(ui::scenes::NewGame);
        driver.frame();
    }
    levelchoice::LevelSelect& carousel() { return *app.scene().find("Main Camera")->getComponent<levelchoice::LevelSelect>(); }
};

void BM_buildPreview(benchmark::State& state) {
    Screen s;
    launch::loadCatalogue(s.app);
    platform::Scene& scene = s.app.scene();
    int blocks = 0;
    for (auto _ : state) {
        platform::GameObject& slot = scene.create("CentralContainer");
        board::showLevel preview(slot);
        preview.readLevelFromAssets("d12");
        preview.buildLevel(1.0f, board::Mode::DoubleSided);
        blocks = preview.blocksCount();
        state.PauseTiming();
        scene.destroy(slot);
        s.app.frame(0.0f);
        state.ResumeTiming();
    }
    state.counters["blocks"] = blocks;
}
BENCHMARK(BM_buildPreview)->Unit(benchmark::kMicrosecond);

// From the press of the right arrow to rest; the counter gives the slowest frame of a move, on
// average over the moves.
void BM_carouselMove(benchmark::State& state) {
    Screen s;
    s.open();
    double slowestSum = 0.0;
    int frames = 0;
    for (auto _ : state) {
        s.driver.pressKey(platform::Key::Right);
        frames = 0;
        double slowest = 0.0;
        do {
            const auto begin = std::chrono::steady_clock::now();
            s.driver.frame();
            const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - begin;
            slowest = std::max(slowest, took.count());
            ++frames;
        } while (s.carousel().moving());
        slowestSum += slowest;
    }
    state.counters["frames"] = frames;
    state.counters["slowest_frame_us"] = slowestSum / static_cast<double>(state.iterations());
}
BENCHMARK(BM_carouselMove)->Unit(benchmark::kMicrosecond);

// A frame at rest: the centre preview turns, nothing is built.
void BM_restFrame(benchmark::State& state) {
    Screen s;
    s.open();
    for (auto _ : state) s.driver.frame();
}
BENCHMARK(BM_restFrame)->Unit(benchmark::kMicrosecond);

void BM_screenStart(benchmark::State& state) {
    Screen s;
    for (auto _ : state) s.open();
}
BENCHMARK(BM_screenStart)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
