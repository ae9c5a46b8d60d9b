// [Settings] the settings file: the bytes it is written as, reading it back, saving and loading
// through CurrentState, and damaged or unsafe files.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "catalogue/current_state.h"
#include "catalogue/settings_editor.h"
#include "fuzz/corpus.h"
#include "fuzz/settings_check.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/nrbf/reader.h"
#include "support/odd_files.h"
#include "support/test_app.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using GameSettings::CurrentState;
using GameSettings::FormattedSetting;
using GameSettings::SettingsEditor;
using testing_support::OddFile;
using testing_support::UnreadableFile;

// Checks the settings code at two levels. The byte tests turn a FormattedSetting into a stream and
// back with no disk, comparing it with a stored fixture and with the record storedExample() builds
// by hand. The editor tests put a file in a temporary directory, fill the static CurrentState
// through select(), call load or save, then inspect the state, the log and the bytes left on disk.
// CurrentState is shared by the whole process, so the fixture resets it around each test. Damaged,
// odd and unreadable files run through the same fixture as parameters.
const std::string nrbfTests = std::string(PYRAMIDS_SOURCE_DIR) + "/tests/platform/nrbf";

// A file that cannot be opened gives an empty vector, not an error, so a test that depends on a
// fixture's content has to notice emptiness itself.
Bytes readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The stream is a temporary that closes at the end of the
// statement, so the bytes are flushed before the caller lets an editor read the file.
void writeBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
}

Bytes expectedSettings() { return readBytes(nrbfTests + "/fixtures/expected_settings.bin"); }

// DualLevel and SingleLevel are separate types with the same five fields, so one template fills
// either kind.
template <class Entry>
Entry entry(bool solved, float solveTime, const char* name, const char* file, float size) {
    Entry e;
    e.solved = solved;
    e.solveTime = solveTime;
    e.levelName = name;
    e.fileName = file;
    e.size = size;
    return e;
}

// The record that expected_settings.bin holds.
FormattedSetting storedExample() {
    // Each call builds its own catalogue. The settings hold it by shared pointer, so a test may
    // edit the levels of its copy without changing what a later storedExample() returns.
    auto catalogue = std::make_shared<levels::MahjongLevels>();
    catalogue->DualLevels = {entry<levels::DualLevel>(false, 0.0f, "Pyramid", "d1", 0.728f),
                             entry<levels::DualLevel>(true, 42.5f, "Bridge", "d2", 1.0f),
                             entry<levels::DualLevel>(false, 0.0f, "Tower", "d3", 0.68f)};
    catalogue->SingleLevels = {entry<levels::SingleLevel>(false, 0.0f, "Cat", "s1", 0.75f),
                               entry<levels::SingleLevel>(false, 0.0f, "Fort", "s2", 0.75f)};
    catalogue->currentName = "Fort";
    catalogue->currentLayers = 3;
    catalogue->currentSize = 0.75f;
    FormattedSetting settings;
    // The number counts from zero and the file name from one, so 2 goes with "d3". The
    // single-level selection is left unset on purpose of coverage: it is the null that must read
    // back as absent.
    settings.SelectedDualLevelNumber = 2;
    settings.SelectedDualLevelFile = "d3";
    settings.gui_switcher1 = true;
    settings.levels = catalogue;
    return settings;
}

template <class Entry>
void expectSameEntries(const std::vector<Entry>& actual, const std::vector<Entry>& expected) {
    // ASSERT leaves only this helper, not the calling test. It has to come before the loop, which
    // indexes both vectors by the length of the first.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t k = 0; k < actual.size(); ++k) {
        EXPECT_EQ(actual[k].solved, expected[k].solved) << k;
        // Times and sizes are compared exactly, without a tolerance, because storing a float must
        // not change it.
        EXPECT_EQ(actual[k].solveTime, expected[k].solveTime) << k;
        EXPECT_EQ(actual[k].levelName, expected[k].levelName) << k;
        EXPECT_EQ(actual[k].fileName, expected[k].fileName) << k;
        EXPECT_EQ(actual[k].size, expected[k].size) << k;
    }
}

void expectSameCatalogue(const levels::MahjongLevels& actual, const levels::MahjongLevels& expected) {
    expectSameEntries(actual.DualLevels, expected.DualLevels);
    expectSameEntries(actual.SingleLevels, expected.SingleLevels);
    EXPECT_EQ(actual.currentName, expected.currentName);
    EXPECT_EQ(actual.currentLayers, expected.currentLayers);
    EXPECT_EQ(actual.currentWidth, expected.currentWidth);
    EXPECT_EQ(actual.currentHeight, expected.currentHeight);
    EXPECT_EQ(actual.currentSize, expected.currentSize);
}

void expectSameSettings(const FormattedSetting& actual, const FormattedSetting& expected) {
    EXPECT_EQ(actual.SelectedDualLevelNumber, expected.SelectedDualLevelNumber);
    EXPECT_EQ(actual.SelectedDualLevelFile, expected.SelectedDualLevelFile);
    EXPECT_EQ(actual.SelectedSingleLevelNumber, expected.SelectedSingleLevelNumber);
    EXPECT_EQ(actual.SelectedSingleLevelFile, expected.SelectedSingleLevelFile);
    EXPECT_EQ(actual.gui_switcher2, expected.gui_switcher2);
    EXPECT_EQ(actual.gui_switcher1, expected.gui_switcher1);
    EXPECT_EQ(actual.soundEnabled, expected.soundEnabled);
    // Stops here when just one side has a catalogue, so that the check on actual.levels is enough
    // before both pointers are dereferenced.
    ASSERT_EQ(actual.levels == nullptr, expected.levels == nullptr);
    if (actual.levels) expectSameCatalogue(*actual.levels, *expected.levels);
}

TEST(SettingsBytes, TheStoredExampleIsWrittenByteForByte) {
    const Bytes bytes = SettingsEditor::SettingsToBytes(storedExample());
    const Bytes expected = expectedSettings();
    // Guards against a missing or shortened fixture, which readBytes would return without
    // complaint.
    ASSERT_EQ(expected.size(), 1562u);
    // The form of mismatch with four iterators stops at the end of the shorter range, so streams
    // of different lengths can be compared without reading past either.
    const auto differs = std::mismatch(bytes.begin(), bytes.end(), expected.begin(), expected.end()).first;
    EXPECT_EQ(bytes.size(), expected.size());
    // With no difference, the offset equals the shorter length. If 1600 bytes were written and the
    // first 1562 matched, this line would pass and the size check above would fail, so both are
    // needed.
    EXPECT_EQ(differs - bytes.begin(), static_cast<std::ptrdiff_t>(std::min(bytes.size(), expected.size())))
        << "first difference at this offset";
}

TEST(SettingsBytes, TheStoredExampleReadsBackEveryField) {
    std::string error;
    const std::optional<FormattedSetting> settings = SettingsEditor::BytesToSettings(expectedSettings(), error);
    ASSERT_TRUE(settings) << error;
    // Among them: a null selection file reads as absent, and only _size entries of the array of 4.
    expectSameSettings(*settings, storedExample());
    // Writing the record that was read must give the fixture again, which also catches a loss that
    // the field comparison does not look at.
    EXPECT_EQ(SettingsEditor::SettingsToBytes(*settings), expectedSettings());
}

TEST(SettingsBytes, ListsAreAsLongAsAListGrownByAdding) {
    FormattedSetting settings;
    settings.levels = std::make_shared<levels::MahjongLevels>();
    // Five entries are one more than the first capacity of 4, so the array must have doubled to 8
    // slots. The stored example, with three entries in 4 slots, does not reach that growth.
    settings.levels->DualLevels.resize(5);
    for (std::size_t k = 0; k < 5; ++k) settings.levels->DualLevels[k].fileName = "d" + std::to_string(k + 1);
    const Bytes bytes = SettingsEditor::SettingsToBytes(settings);
    const std::optional<platform::nrbf::Graph> graph = platform::nrbf::read(bytes);
    ASSERT_TRUE(graph);
    // Members hold references, so each step looks up the object behind one: root, then levels,
    // then the list, then its _items array.
    const auto* catalogue = graph->classAt(*graph->classAt(graph->root)->member("levels"));
    const auto* duals = graph->classAt(*catalogue->member("DualLevels"));
    const auto* singles = graph->classAt(*catalogue->member("SingleLevels"));
    EXPECT_EQ(graph->arrayAt(*duals->member("_items"))->items.size(), 8u);
    // The list counts one change for each entry added, hence 5 for five entries, whatever the
    // capacity.
    EXPECT_TRUE(*duals->member("_version") == platform::nrbf::Value{5});
    // A list that was never added to has an array of no slots, not one of 4.
    EXPECT_EQ(graph->arrayAt(*singles->member("_items"))->items.size(), 0u);
    // A current name that was never set is written as null rather than as an empty string.
    EXPECT_TRUE(*catalogue->member("currentName") == platform::nrbf::Value{platform::nrbf::Null{}});
    std::string error;
    EXPECT_TRUE(SettingsEditor::BytesToSettings(bytes, error)) << error;
}

TEST(SettingsBytes, OtherStreamsReadButAreNoSettings) {
    for (const char* name : {"sample_game_data.bin", "sample_string_array.bin", "sample_empty_string.bin",
                             "sample_primitives.bin", "sample_primitive_arrays.bin", "sample_binary_arrays.bin"}) {
        const Bytes bytes = readBytes(nrbfTests + "/fixtures/" + name);
        std::string error;
        // The stream must be readable as such first; otherwise the refusal below could come from
        // the parser and prove nothing about the check of the root.
        EXPECT_TRUE(platform::nrbf::read(bytes, &error)) << name << ": " << error;
        EXPECT_FALSE(SettingsEditor::BytesToSettings(bytes, error)) << name;
        // The text pins the cause of the refusal to the root object, not to some later field.
        EXPECT_NE(error.find("the root is"), std::string::npos) << name << ": " << error;
    }
}

// Every input the settings and NRBF fuzzers have kept keeps the settings fuzzer's property.
TEST(SettingsBytes, TheFuzzCorporaAreRefusedOrReadBackTheSame) {
    std::size_t files = 0;
    for (const char* target : {"settings_fuzz", "nrbf_fuzz"}) {
        for (const fuzzing::CorpusInput& input : fuzzing::corpus(target)) {
            ++files;
            // The check returns an empty string when the property holds and otherwise says what
            // broke, so a failure prints the reason beside the input's name.
            EXPECT_EQ(fuzzing::checkSettingsStream(input.data()), "") << target << "/" << input.name;
        }
    }
    // Keeps the loop from passing because it found few or no inputs.
    EXPECT_GE(files, 8u);
}

// An editor on an empty data directory, with CurrentState fresh before and after.
struct EditorTest : ::testing::Test {
    // Members are initialised in the order they are declared: file is built from directory, and
    // editor takes directory and log, so both must stay above it.
    std::string directory = testing_support::makeTempDirectory("data");
    std::string file = directory + "/game.settings";
    platform::Log log;
    SettingsEditor editor{directory, log, platform::FileAccess::readWrite};

    // Clears what an earlier test left in the static state, and captures the log so that tests can
    // count and read its lines.
    EditorTest() {
        CurrentState::reset();
        log.capture();
    }
    // Drops the selection and catalogue so that no later test in the process starts with them.
    ~EditorTest() override { CurrentState::reset(); }

    // Makes the given record the running game's state. The catalogue pointer is shared, not
    // copied, so comparing CurrentState::levels with settings.levels later tells whether loading
    // replaced the catalogue. soundEnabled is not among the fields set here.
    static void select(const FormattedSetting& settings) {
        CurrentState::SelectedDualLevelNumber = settings.SelectedDualLevelNumber;
        CurrentState::SelectedDualLevelFile = settings.SelectedDualLevelFile;
        CurrentState::SelectedSingleLevelNumber = settings.SelectedSingleLevelNumber;
        CurrentState::SelectedSingleLevelFile = settings.SelectedSingleLevelFile;
        CurrentState::gui_switcher2 = settings.gui_switcher2;
        CurrentState::gui_switcher1 = settings.gui_switcher1;
        CurrentState::levels = settings.levels;
    }
    // A state unlike the stored example: a catalogue freshly probed from the packaged levels,
    // with other names, scales and selection, but cut to the files the example names, so that
    // loading the example has nothing to add or drop (catalogue_merge_test.cpp covers that).
    static FormattedSetting probed() {
        // The app is needed only while the levels are probed; the catalogue is returned through
        // its shared pointer after the app is gone.
        testing_support::TestApp t;
        FormattedSetting settings;
        settings.levels = std::make_shared<levels::MahjongLevels>();
        settings.levels->initializeLevels(t.app);
        settings.levels->DualLevels.resize(3);
        settings.levels->SingleLevels.resize(2);
        // Zero-based again, so 4 goes with "s5". The stored example has no single-level selection,
        // so loading it must clear this one rather than merely leave it alone.
        settings.SelectedSingleLevelNumber = 4;
        settings.SelectedSingleLevelFile = "s5";
        settings.gui_switcher2 = true;
        return settings;
    }
};

TEST_F(EditorTest, SavingThenLoadingRestoresSelectionSwitchesAndCatalogue) {
    FormattedSetting saved = storedExample();
    // Makes the saved record differ from the fixture, so progress is seen to pass through the
    // file.
    saved.levels->SingleLevels[1].solved = true;
    select(saved);
    ASSERT_TRUE(editor.SaveSettingsToDisk());
    EXPECT_FALSE(editor.Settings.soundEnabled);
    EXPECT_TRUE(std::filesystem::exists(file));
    // No temporary file may remain beside the settings after a successful save.
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));

    // The next start builds a new catalogue with every packaged level, then loads.
    const FormattedSetting fresh = probed();
    // Without this, a load that did nothing would still find the saved values in CurrentState and
    // pass.
    select(fresh);
    ASSERT_TRUE(editor.LoadSettingsFromDisk());
    // The stored entries win over the probed ones of the same files.
    EXPECT_NE(CurrentState::levels, fresh.levels);
    expectSameSettings(GameSettings::SettingsEditor::CurrentSettings(), saved);
    // Loading must fill both the static state and the editor's own Settings.
    expectSameSettings(editor.Settings, saved);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(EditorTest, WithoutAFileLoadingChangesNothing) {
    const FormattedSetting fresh = probed();
    select(fresh);
    EXPECT_FALSE(editor.LoadSettingsFromDisk());
    expectSameSettings(GameSettings::SettingsEditor::CurrentSettings(), fresh);
    // Compares pointers: the catalogue must be the same object, not an equal one.
    EXPECT_EQ(CurrentState::levels, fresh.levels);
    // A missing file is the normal first run, so nothing is logged, unlike a damaged file.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(EditorTest, WithoutADataDirectoryNothingIsKept) {
    // An empty directory means there is no place to keep settings: both calls return false and the
    // path is empty.
    SettingsEditor nowhere("", log, platform::FileAccess::readWrite);
    select(storedExample());
    EXPECT_FALSE(nowhere.SaveSettingsToDisk());
    EXPECT_FALSE(nowhere.LoadSettingsFromDisk());
    EXPECT_TRUE(nowhere.path().empty());
}

// Takes a copy, changes one byte and keeps the length. at() throws if the offset lies past the
// end, so a wrong offset cannot go unnoticed. Setting byte 9 to 2, for example, makes the stream
// claim format version 2.0.
Bytes patched(Bytes bytes, std::size_t offset, std::uint8_t value) {
    bytes.at(offset) = value;
    return bytes;
}

// Keeps the first size bytes, as a write that broke off would: 0x492 keeps 1170 of the fixture's
// 1562. A size above the length would pad with zeros instead.
Bytes cut(Bytes bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

// The first occurrence of `from` replaced by `to`, of the same length.
Bytes renamed(Bytes bytes, const std::string& from, const std::string& to) {
    // Equal lengths keep the string's length prefix and all later offsets valid, so the name is
    // the only damage. Only the first match changes, which is why one pattern carries an extra
    // trailing byte to pick the right occurrence.
    const auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
    EXPECT_NE(at, bytes.end()) << from;
    // EXPECT lets the function go on, so this test keeps the copy from writing at the end of the
    // vector when nothing matched.
    if (at != bytes.end()) std::copy(to.begin(), to.end(), at);
    return bytes;
}

// One damaged file and the words its refusal must contain. Neighbouring cases separate the checks:
// a _size of 5 is more than the 4 slots and is refused as a count, while 4 fits but reaches the
// null in slot 3 and is refused as an entry.
struct Damage {
    const char* name;
    Bytes bytes;
    const char* reason;  // part of the log line
};

// Lets a failing parameter be printed by its name instead of as a dump of its bytes.
std::ostream& operator<<(std::ostream& out, const Damage& d) { return out << d.name; }

// EditorTest supplies the directory, log and editor, and the interface supplies GetParam().
struct DamagedFile : EditorTest, ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedFile, ChangesNothingAndIsKeptAside) {
    const Damage& damage = GetParam();
    writeBytes(file, damage.bytes);
    const FormattedSetting fresh = probed();
    select(fresh);

    EXPECT_FALSE(editor.LoadSettingsFromDisk());
    EXPECT_EQ(CurrentState::levels, fresh.levels);
    expectSameSettings(GameSettings::SettingsEditor::CurrentSettings(), fresh);
    ASSERT_EQ(log.lines().size(), 1u);
    // Class names from the file end up in the message, so a line break inside one must be escaped,
    // or one refusal would read as two log lines.
    EXPECT_EQ(log.lines()[0].find('\n'), std::string::npos);
    EXPECT_NE(log.lines()[0].find(damage.reason), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("kept as " + file + ".bad"), std::string::npos) << log.lines()[0];
    EXPECT_FALSE(std::filesystem::exists(file));
    // The file is moved aside whole, byte for byte, so the player's data can still be examined.
    EXPECT_EQ(readBytes(file + ".bad"), damage.bytes);

    // The next save writes a new file and leaves the kept one alone.
    ASSERT_TRUE(editor.SaveSettingsToDisk());
    // Once the damaged file is out of the way, saving works again and writes the state that the
    // failed load left untouched.
    EXPECT_EQ(readBytes(file), SettingsEditor::SettingsToBytes(fresh));
    EXPECT_EQ(readBytes(file + ".bad"), damage.bytes);
}

// Offsets are those of the record dump beside expected_settings.bin.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedFile,
    ::testing::Values(
        Damage{"empty", {}, "truncated"},
        Damage{"not_a_stream", {'h', 'e', 'l', 'l', 'o'}, "not an NRBF stream"},
        Damage{"damaged", patched(expectedSettings(), 0x150, 0x13), "unknown record type 0x13"},
        Damage{"truncated", cut(expectedSettings(), 0x492), "truncated"},
        Damage{"another_format_version", patched(expectedSettings(), 9, 2), "unsupported format version 2.0"},
        Damage{"reference_to_nowhere", patched(expectedSettings(), 0x14b, 99), "missing object id 99"},
        Damage{"null_run_past_the_array", patched(expectedSettings(), 0x4d1, 3), "passes the end of the array"},
        Damage{"size_beyond_items", patched(expectedSettings(), 0x3a1, 5), "_size 5 exceeds its 4 slots"},
        Damage{"another_root_class",
               renamed(expectedSettings(), "GameSettings.FormattedSetting", "GameSettings.FormattedSettinX"),
               "the root is of class \"GameSettings.FormattedSettinX\""},
        Damage{"another_entry_class", renamed(expectedSettings(), "levels.SingleLevel\x05", "levels.SingleLevex\x05"),
               "SingleLevels entry 0 is of class \"levels.SingleLevex\""},
        Damage{"another_list_class", patched(expectedSettings(), 0x30e, 'p'),
               "DualLevels is an object of class \"System.Collections.Generic.Lisp`1"},
        Damage{"another_member_name", renamed(expectedSettings(), "solved", "Solved"),
               "levels.DualLevel has the members \"Solved, solveTime, levelName, fileName, size\", not \"solved,"},
        Damage{"a_line_break_in_a_class_name",
               renamed(expectedSettings(), "GameSettings.FormattedSetting", "GameSettings.Formatted\nSettin"),
               "the root is of class \"GameSettings.Formatted\\x0aSettin\""},
        Damage{"a_null_entry", patched(expectedSettings(), 0x3a1, 4), "DualLevels entry 3 is not an object"}));

TEST_F(EditorTest, AFileThatCannotBeMovedAsideIsNeverSavedOver) {
    const Bytes damaged = cut(expectedSettings(), 100);
    writeBytes(file, damaged);
    // Makes the move aside fail, so the damaged file has to stay at its own path.
    testing_support::blockKeepingAside(file);
    select(probed());
    EXPECT_FALSE(editor.LoadSettingsFromDisk());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("will not be saved over"), std::string::npos) << log.lines()[0];
    // The order matters: the editor has to remember the failed load, since this save would
    // otherwise replace the only copy of the data.
    EXPECT_FALSE(editor.SaveSettingsToDisk());
    EXPECT_EQ(readBytes(file), damaged);
}

struct OddSettingsFile : EditorTest, ::testing::WithParamInterface<OddFile> {};

// A directory, a FIFO or a device at the file's place is refused at once, not waited on or read
// without end, and kept aside like any damaged file.
TEST_P(OddSettingsFile, IsKeptAsideAndTheNextSaveWritesAFreshFile) {
    // The helper is given the read limit for player files so that it can make a file that is too
    // large. A platform that cannot make one of the kinds skips that case.
    if (!makeOddFile(GetParam(), file, platform::readCap::playerFile)) GTEST_SKIP() << "cannot be made here";
    const FormattedSetting fresh = probed();
    select(fresh);
    EXPECT_FALSE(editor.LoadSettingsFromDisk());
    EXPECT_EQ(CurrentState::levels, fresh.levels);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(refusalOf(GetParam())), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("kept as " + file + ".bad"), std::string::npos) << log.lines()[0];
    // symlink_status looks at the entry itself without following it, so a link that was moved
    // aside is judged as a link and not by its target.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(file + ".bad")));
    ASSERT_TRUE(editor.SaveSettingsToDisk());
    EXPECT_EQ(readBytes(file), SettingsEditor::SettingsToBytes(fresh));
}

INSTANTIATE_TEST_SUITE_P(Kinds, OddSettingsFile,
                         ::testing::Values(OddFile::directory, OddFile::fifo, OddFile::linkToDevice, OddFile::tooLarge),
                         [](const auto& info) { return std::string(testing_support::nameOf(info.param)); });

struct UnreadableSettingsFile : EditorTest, ::testing::WithParamInterface<UnreadableFile> {};

// A file that is there but cannot be opened (another user's, say) is never taken for a first run.
TEST_P(UnreadableSettingsFile, IsNeverSavedOver) {
    const Bytes example = expectedSettings();
    // The helpers that make and later check the file take its content as a string.
    const std::string stored(example.begin(), example.end());
    // Permissions do not stop a process running as root, so the case would not test anything
    // there.
    if (!makeUnreadableFile(GetParam(), file, stored)) GTEST_SKIP() << "this process reads any file (root)";
    select(probed());
    EXPECT_FALSE(editor.LoadSettingsFromDisk());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("cannot be opened"), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("will not be saved over"), std::string::npos) << log.lines()[0];
    EXPECT_FALSE(editor.SaveSettingsToDisk());
    // The refused save must leave both the entry and its content as the helper made them.
    EXPECT_TRUE(unreadableFileIsUntouched(GetParam(), file, stored));
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnreadableSettingsFile,
                         ::testing::Values(UnreadableFile::linkLoop, UnreadableFile::noPermission),
                         [](const auto& info) { return std::string(testing_support::nameOf(info.param)); });

// flock is a pretence in the web build's libc (one page is one copy of the game there).
#ifndef __EMSCRIPTEN__
TEST_F(EditorTest, ASecondCopyOfTheGameReadsTheSettingsAndNeverWritesThem) {
    // This app must live to the end of the test, because it holds the directory and so makes the
    // next one the second copy.
    testing_support::TestApp first{directory};
    select(storedExample());
    ASSERT_TRUE(SettingsEditor(first.app).SaveSettingsToDisk());
    const Bytes saved = readBytes(file);

    testing_support::TestApp second{directory};
    SettingsEditor reader(second.app);
    // CurrentState is shared by both apps here and still holds the example, so it is replaced to
    // make the load prove itself.
    select(probed());
    ASSERT_TRUE(reader.LoadSettingsFromDisk());
    expectSameSettings(SettingsEditor::CurrentSettings(), storedExample());
    // Changes the number from the stored 2, so a save that did write would leave different bytes
    // and be caught below.
    CurrentState::SelectedDualLevelNumber = 0;
    EXPECT_FALSE(reader.SaveSettingsToDisk());
    EXPECT_EQ(readBytes(file), saved);

    // Not even a damaged file is moved: the copy that holds the directory deals with it.
    const Bytes damaged = cut(saved, 100);
    // Written directly, past both editors, as damage that appears while the second copy runs.
    writeBytes(file, damaged);
    EXPECT_FALSE(reader.LoadSettingsFromDisk());
    EXPECT_EQ(second.app.log().count("left where it is"), 1);
    EXPECT_EQ(readBytes(file), damaged);
    EXPECT_FALSE(std::filesystem::exists(file + ".bad"));
}
#endif

TEST_F(EditorTest, StoredFileNamesThatAreNoLevelNamesAreNeverUsed) {
    // Mixes bad names with good ones, to show that each is judged alone and that one bad name does
    // not refuse the file.
    FormattedSetting stored = storedExample();
    stored.SelectedDualLevelFile = "../../etc/passwd";
    stored.SelectedSingleLevelFile = "s2";
    stored.levels->DualLevels[1].fileName = "d2/../../../secret";
    stored.levels->DualLevels[2].fileName = "s3";  // the other kind's letter
    stored.levels->SingleLevels[0].fileName = "s1\nforged log line";
    // Goes around the editor's save, so the names reach the file exactly as set above.
    writeBytes(file, SettingsEditor::SettingsToBytes(stored));

    ASSERT_TRUE(editor.LoadSettingsFromDisk());
    // A refused selection becomes absent, while the valid "s2" on the next line survives.
    EXPECT_FALSE(CurrentState::SelectedDualLevelFile);
    EXPECT_EQ(CurrentState::SelectedSingleLevelFile, "s2");
    // Two of the three dual entries had bad names, so only "d1" remains; of the two single entries
    // only "s2" does.
    ASSERT_EQ(CurrentState::levels->DualLevels.size(), 1u);
    EXPECT_EQ(CurrentState::levels->DualLevels[0].fileName, "d1");
    ASSERT_EQ(CurrentState::levels->SingleLevels.size(), 1u);
    EXPECT_EQ(CurrentState::levels->SingleLevels[0].fileName, "s2");
    const std::vector<std::string>& lines = log.lines();
    // One line for each refused name: one selection, two dual entries and one single entry, in
    // that order.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], file + ": SelectedDualLevelFile \"../../etc/passwd\" is not \"d\" and a number; it is forgotten");
    EXPECT_EQ(lines[1], file + ": DualLevels entry 1 names the level file \"d2/../../../secret\", not \"d\" and a "
                               "number; the entry is dropped");
    EXPECT_NE(lines[2].find("DualLevels entry 2 names the level file \"s3\""), std::string::npos);
    // The line break in the name is shown as \x0a, so a stored name cannot start a log line of its
    // own.
    EXPECT_NE(lines[3].find("SingleLevels entry 0 names the level file \"s1\\x0aforged log line\""), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(file));  // a readable file stays where it is
}

}  // namespace
