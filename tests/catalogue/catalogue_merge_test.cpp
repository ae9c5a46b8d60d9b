// [Catalogue][Settings] a stored catalogue meets the levels packaged now: what is kept, added and
// dropped, where the selection goes, the log line, and what the next save writes.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <utility>

#include <gtest/gtest.h>

#include "catalogue/current_state.h"
#include "catalogue/settings_editor.h"
#include "platform/app.h"
#include "platform/files.h"
#include "support/test_app.h"

namespace {

using GameSettings::CurrentState;
using GameSettings::FormattedSetting;
using GameSettings::SettingsEditor;

// Holds d1 Pyramid, d2 Bridge (solved, solveTime 42.5), d3 Tower, s1 Cat and s2 Fort, under names
// and scales no packaged file of ours has; the double-sided selection is d3 (2), the other none.
const std::string storedFixture = std::string(PYRAMIDS_SOURCE_DIR) + "/tests/platform/nrbf/fixtures/expected_settings.bin";

std::string levelHeader(const std::string& name, int n) {
    // Scales vary from file to file, so an entry taken from the wrong file shows.
    return name + "\n" + std::to_string(1 + n % 3) + "\n" + std::to_string(2 + n % 7) + "\n" +
           std::to_string(3 + n % 5) + "\n";
}

// A game start over an assets folder of our own and a data folder holding the stored example.
struct StoredCatalogue : ::testing::Test {
    std::string assets = testing_support::makeTempDirectory("assets");
    std::string data = testing_support::makeTempDirectory("data");
    std::string file = data + "/game.settings";
    std::optional<platform::App> app;

    StoredCatalogue() {
        CurrentState::reset();
        std::filesystem::copy_file(storedFixture, file);
    }
    ~StoredCatalogue() override { CurrentState::reset(); }

    // Packages "Levels/d1" to d`duals` and s1 to s`singles`, those in `unreadable` with a header
    // the catalogue leaves out, then starts a screen that lists levels.
    void start(int duals, int singles, const std::set<std::string>& unreadable = {}) {
        std::filesystem::create_directories(assets + "/Levels");
        for (const auto& [letter, count] : {std::pair{'d', duals}, std::pair{'s', singles}}) {
            for (int n = 1; n <= count; ++n) {
                const std::string name = letter + std::to_string(n);
                std::ofstream(assets + "/Levels/" + name, std::ios::binary)
                    << (unreadable.count(name) ? "Broken\nmany\n2\n2\n" : levelHeader("Level " + name, n));
            }
        }
        platform::AppConfig config;
        config.assetsRoot = assets;
        config.dataDirectory = data;
        app.emplace(config);
        app->log().capture();
        CurrentState::refreshCatalogue(*app);
    }

    // The packaged catalogue alone, as a first run would see it.
    levels::MahjongLevels probed() {
        levels::MahjongLevels catalogue;
        catalogue.initializeLevels(*app);
        return catalogue;
    }

    // The log lines of the settings file (the probe's own lines left out).
    std::vector<std::string> settingsLines() {
        std::vector<std::string> lines;
        for (const std::string& line : app->log().lines()) {
            if (line.rfind(file, 0) == 0) lines.push_back(line);
        }
        return lines;
    }
};

template <class Entry>
std::vector<std::string> filesOf(const std::vector<Entry>& list) {
    std::vector<std::string> files;
    for (const Entry& entry : list) files.push_back(entry.fileName);
    return files;
}

std::vector<std::string> range(char letter, int first, int last) {
    std::vector<std::string> files;
    for (int n = first; n <= last; ++n) files.push_back(letter + std::to_string(n));
    return files;
}

template <class Entry>
void expectStored(const Entry& entry, bool solved, float solveTime, const char* name, float size) {
    SCOPED_TRACE(entry.fileName);
    EXPECT_EQ(entry.solved, solved);
    EXPECT_EQ(entry.solveTime, solveTime);
    EXPECT_EQ(entry.levelName, name);
    EXPECT_EQ(entry.size, size);
}

// The entries from `from` on are the probed ones of their files, as a first run lists them.
template <class Entry>
void expectProbedFrom(std::size_t from, const std::vector<Entry>& merged, const std::vector<Entry>& probed) {
    for (std::size_t k = from; k < merged.size(); ++k) {
        const auto same = std::find_if(probed.begin(), probed.end(),
                                       [&](const Entry& e) { return e.fileName == merged[k].fileName; });
        ASSERT_NE(same, probed.end()) << merged[k].fileName;
        EXPECT_EQ(merged[k].levelName, same->levelName);
        EXPECT_EQ(merged[k].size, same->size) << merged[k].fileName;
        EXPECT_FALSE(merged[k].solved);
        EXPECT_EQ(merged[k].solveTime, 0.0f);
    }
}

TEST_F(StoredCatalogue, LevelsPackagedSinceFollowTheStoredOnesAndTheNextSaveKeepsThem) {
    start(40, 40);
    const levels::MahjongLevels& catalogue = *CurrentState::levels;
    ASSERT_EQ(filesOf(catalogue.DualLevels), range('d', 1, 40));
    ASSERT_EQ(filesOf(catalogue.SingleLevels), range('s', 1, 40));
    expectStored(catalogue.DualLevels[0], false, 0.0f, "Pyramid", 0.728f);
    expectStored(catalogue.DualLevels[1], true, 42.5f, "Bridge", 1.0f);
    expectStored(catalogue.DualLevels[2], false, 0.0f, "Tower", 0.68f);
    expectStored(catalogue.SingleLevels[0], false, 0.0f, "Cat", 0.75f);
    expectStored(catalogue.SingleLevels[1], false, 0.0f, "Fort", 0.75f);
    const levels::MahjongLevels fresh = probed();
    expectProbedFrom(3, catalogue.DualLevels, fresh.DualLevels);
    expectProbedFrom(2, catalogue.SingleLevels, fresh.SingleLevels);
    EXPECT_EQ(catalogue.DualLevels[3].levelName, "Level d4");
    EXPECT_EQ(catalogue.currentName, "Fort");  // the stored record's own scratch values
    EXPECT_EQ(CurrentState::SelectedDualLevelFile, "d3");
    EXPECT_EQ(CurrentState::SelectedDualLevelNumber, 2);
    EXPECT_FALSE(CurrentState::SelectedSingleLevelFile);
    EXPECT_EQ(CurrentState::SelectedSingleLevelNumber, 0);
    EXPECT_TRUE(CurrentState::gui_switcher1);
    EXPECT_EQ(settingsLines(),
              std::vector<std::string>{file + ": the stored level catalogue is brought up to date: added 75 packaged "
                                              "since (d4, d5, d6, d7, d8, d9, d10, d11, d12, d13, d14, d15, d16, d17, "
                                              "d18, d19, d20, d21, d22, d23, d24, d25, d26, d27, d28, d29, d30, d31, "
                                              "d32, d33, d34, d35, d36, d37, d38, d39, d40, s3, s4, s5, s6, s7, s8, "
                                              "s9, s10, s11, s12, s13, s14, s15, s16, s17, s18, s19, s20, s21, s22, "
                                              "s23, s24, s25, s26, s27, s28, s29, s30, s31, s32, s33, s34, s35, s36, "
                                              "s37, s38, s39, s40)"});

    // A save writes the merged lists in the same format, and the next start has nothing to add.
    CurrentState::levels->DualLevels[39].solved = true;
    ASSERT_TRUE(CurrentState::editor->SaveSettingsToDisk());
    const std::optional<std::vector<std::uint8_t>> bytes = platform::readFileBytes(file, platform::readCap::playerFile);
    ASSERT_TRUE(bytes);
    std::string error;
    const std::optional<FormattedSetting> saved = SettingsEditor::BytesToSettings(*bytes, error);
    ASSERT_TRUE(saved && saved->levels) << error;
    ASSERT_EQ(filesOf(saved->levels->DualLevels), range('d', 1, 40));
    EXPECT_EQ(filesOf(saved->levels->SingleLevels), range('s', 1, 40));
    EXPECT_EQ(saved->levels->DualLevels[3].levelName, "Level d4");
    EXPECT_TRUE(saved->levels->DualLevels[39].solved);
    EXPECT_EQ(saved->SelectedDualLevelFile, "d3");

    app->log().clear();
    CurrentState::refreshCatalogue(*app);
    EXPECT_TRUE(settingsLines().empty());
    ASSERT_EQ(filesOf(CurrentState::levels->DualLevels), range('d', 1, 40));
    EXPECT_TRUE(CurrentState::levels->DualLevels[39].solved);
    expectStored(CurrentState::levels->DualLevels[1], true, 42.5f, "Bridge", 1.0f);
}

TEST_F(StoredCatalogue, EntriesOfFilesGoneAreDroppedAndTheSelectionFollowsItsFile) {
    // d1 is still there but the catalogue can no longer read it; s2 is no longer packaged.
    start(40, 1, {"d1"});
    const levels::MahjongLevels& catalogue = *CurrentState::levels;
    ASSERT_EQ(filesOf(catalogue.DualLevels), range('d', 2, 40));
    ASSERT_EQ(filesOf(catalogue.SingleLevels), range('s', 1, 1));
    expectStored(catalogue.DualLevels[0], true, 42.5f, "Bridge", 1.0f);
    expectStored(catalogue.DualLevels[1], false, 0.0f, "Tower", 0.68f);
    expectStored(catalogue.SingleLevels[0], false, 0.0f, "Cat", 0.75f);
    EXPECT_EQ(CurrentState::SelectedDualLevelFile, "d3");
    EXPECT_EQ(CurrentState::SelectedDualLevelNumber, 1);
    const std::vector<std::string> lines = settingsLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(": the stored level catalogue is brought up to date: added 37 packaged since (d4, d5, "),
              std::string::npos)
        << lines[0];
    EXPECT_NE(lines[0].find(", d40), dropped 2 no longer packaged (d1, s2)"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find("s1"), std::string::npos) << lines[0];
}

TEST_F(StoredCatalogue, ASelectedLevelWhoseFileIsGoneGivesWayToTheFirstLevel) {
    struct Case {
        const char* name;
        int duals;
        std::vector<std::string> files;
        std::optional<std::string> selected;
        const char* line;
    };
    const Case cases[] = {
        {"the package lost d3", 2, {"d1", "d2"}, "d1", "dropped 2 no longer packaged (d3, s2)"},
        {"no double-sided level is packaged", 0, {}, std::nullopt,
         "dropped 4 no longer packaged (d1, d2, d3, s2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurrentState::reset();
        std::filesystem::remove_all(assets);
        start(c.duals, 1);
        EXPECT_EQ(filesOf(CurrentState::levels->DualLevels), c.files);
        EXPECT_EQ(CurrentState::SelectedDualLevelFile, c.selected);
        EXPECT_EQ(CurrentState::SelectedDualLevelNumber, 0);
        // A selection never made stays unmade: the carousel picks its own level.
        EXPECT_FALSE(CurrentState::SelectedSingleLevelFile);
        EXPECT_EQ(settingsLines(), std::vector<std::string>{file + ": the stored level catalogue is brought up to "
                                                                   "date: " + c.line});
        CurrentState::reset();
        app.reset();
    }
}

}  // namespace
