// The catalogue and the settings file as the screens use them: building the catalogue from the
// packaged levels at every screen start, and saving and loading a settings file of 80 entries.
// Budget: each under 2 ms.
#include <filesystem>
#include <string>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "catalogue/current_state.h"
#include "catalogue/settings_editor.h"
#include "platform/app.h"

namespace {

using GameSettings::CurrentState;
using GameSettings::SettingsEditor;

platform::AppConfig packaged() {
    platform::AppConfig config;
    config.assetsRoot = std::string(PYRAMIDS_SOURCE_DIR) + "/assets";
    return config;
}

void BM_InitializeLevels(benchmark::State& state) {
    platform::App app(packaged());
    for (auto _ : state) {
        // A new catalogue on every pass, so that no pass starts with the entries of the one
        // before.
        auto catalogue = std::make_shared<levels::MahjongLevels>();
        catalogue->initializeLevels(app);
        benchmark::DoNotOptimize(catalogue->DualLevels.data());
    }
}
BENCHMARK(BM_InitializeLevels)->Unit(benchmark::kMicrosecond);

// 40 entries of each kind, with names and scales like the packaged ones.
std::shared_ptr<levels::MahjongLevels> eightyEntries() {
    auto catalogue = std::make_shared<levels::MahjongLevels>();
    for (int n = 1; n <= 40; ++n) {
        const std::string number = std::to_string(n);
        levels::DualLevel dual;
        dual.levelName = "Double-sided level " + number;
        dual.fileName = "d" + number;
        dual.size = 0.68f;
        // True for 3, 6 and so on up to 39: 13 of the 40, so the settings hold both values of the
        // flag.
        dual.solved = n % 3 == 0;
        catalogue->DualLevels.push_back(dual);
        levels::SingleLevel single;
        single.levelName = "Single-sided level " + number;
        single.fileName = "s" + number;
        single.size = 0.75f;
        catalogue->SingleLevels.push_back(single);
    }
    catalogue->currentName = "Single-sided level 40";
    return catalogue;
}

struct SettingsOnDisk {
    // One folder per process: two build trees benchmarked at once must not clear each other's.
    std::string directory =
        (std::filesystem::temp_directory_path() / ("pyramids-catalogue-bench-" + std::to_string(getpid()))).string();
    platform::Log log;
    SettingsEditor editor{directory, log, platform::FileAccess::readWrite};

    SettingsOnDisk() {
        // A run that was cut short never reached the destructor, so its files may still be here.
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory);
        CurrentState::levels = eightyEntries();
        // Counted from zero, entry 12 is the one made with n = 13, whose file is d13, so number
        // and file point at the same level.
        CurrentState::SelectedDualLevelNumber = 12;
        CurrentState::SelectedDualLevelFile = "d13";
    }
    ~SettingsOnDisk() {
        CurrentState::reset();
        std::filesystem::remove_all(directory);
    }
};

void BM_SaveSettings80Entries(benchmark::State& state) {
    SettingsOnDisk disk;
    for (auto _ : state) {
        if (!disk.editor.SaveSettingsToDisk()) state.SkipWithError("the settings file was not written");
    }
}
BENCHMARK(BM_SaveSettings80Entries)->Unit(benchmark::kMicrosecond);

void BM_LoadSettings80Entries(benchmark::State& state) {
    SettingsOnDisk disk;
    // The constructor has just emptied the directory, so without this save there would be no file
    // to load.
    disk.editor.SaveSettingsToDisk();
    for (auto _ : state) {
        if (!disk.editor.LoadSettingsFromDisk()) state.SkipWithError("the settings file was not read");
    }
    // Counted after the loads: 40 + 40 gives 80 when no entry was lost.
    state.counters["entries"] = static_cast<double>(CurrentState::levels->DualLevels.size() +
                                                    CurrentState::levels->SingleLevels.size());
}
BENCHMARK(BM_LoadSettings80Entries)->Unit(benchmark::kMicrosecond);

// The same without the file system: what the format itself costs.
void BM_SettingsBytesRoundTrip80Entries(benchmark::State& state) {
    GameSettings::FormattedSetting settings;
    settings.levels = eightyEntries();
    std::string error;
    for (auto _ : state) {
        // One pass times both directions, writing and reading back, as a single figure.
        const std::vector<std::uint8_t> bytes = SettingsEditor::SettingsToBytes(settings);
        benchmark::DoNotOptimize(SettingsEditor::BytesToSettings(bytes, error));
    }
}
BENCHMARK(BM_SettingsBytesRoundTrip80Entries)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
