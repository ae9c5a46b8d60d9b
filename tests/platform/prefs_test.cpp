// [Prefs] the preference file: values across a restart, damaged and odd files, files that cannot
// be read, numbers beyond what the store holds, and a store that may not write.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "support/odd_files.h"
#include "support/test_app.h"

namespace {

using platform::FileAccess;
using platform::PreferenceStore;
using testing_support::OddFile;
using testing_support::UnreadableFile;

std::string contentOf(const std::string& path) {
    return platform::readFileText(path, platform::readCap::playerFile).value_or("<unreadable>");
}

TEST(Prefs, ValuesSurviveARestartAndAbsentKeysReadZero) {
    testing_support::TestApp t;
    const std::string dir = testing_support::makeTempDirectory("prefs");
    {
        PreferenceStore store(dir + "/prefs.json", t.app.log(), FileAccess::readWrite);
        EXPECT_EQ(store.getInt("Sound"), 0);
        EXPECT_FALSE(store.hasKey("Sound"));
        store.setInt("Sound", 1);
        store.setFloat("MapPosition", 12.5f);
    }
    PreferenceStore reopened(dir + "/prefs.json", t.app.log(), FileAccess::readWrite);
    EXPECT_EQ(reopened.getInt("Sound"), 1);
    EXPECT_FLOAT_EQ(reopened.getFloat("MapPosition"), 12.5f);
    EXPECT_TRUE(reopened.hasKey("MapPosition"));
    EXPECT_EQ(testing_support::namesIn(dir), std::vector<std::string>{"prefs.json"});  // no temporary is left behind
}

TEST(Prefs, ADamagedFileIsLoggedKeptAsideAndTheStoreStartsEmpty) {
    const char* damaged[] = {"{not json", "[1, 2]", "{\"ints\": [1]}", "{\"floats\": 3}"};
    for (const char* content : damaged) {
        testing_support::TestApp t;
        const std::string dir = testing_support::makeTempDirectory("damaged");
        const std::string path = dir + "/prefs.json";
        std::ofstream(path) << content;
        PreferenceStore store(path, t.app.log(), FileAccess::readWrite);
        EXPECT_FALSE(store.hasKey("Sound")) << content;
        EXPECT_EQ(t.app.log().count("damaged preference file"), 1) << content;
        EXPECT_EQ(t.app.log().count("moved aside to " + path + ".bad"), 1) << content;
        EXPECT_EQ(contentOf(path + ".bad"), content);
        store.setInt("Sound", 1);  // the next write does not touch the kept copy
        EXPECT_EQ(contentOf(path + ".bad"), content);
    }
}

// A data directory whose preference file the test puts in place, and a captured log.
struct PrefsFile : ::testing::Test {
    std::string dir = testing_support::makeTempDirectory("data");
    std::string path = dir + "/preferences.json";
    platform::Log log;

    PrefsFile() { log.capture(); }
    void write(const std::string& text) const { std::ofstream(path) << text; }
};

struct OddPrefsFile : PrefsFile, ::testing::WithParamInterface<OddFile> {};

// A directory, a FIFO or a device at the file's place is refused at once (never waited on or read
// without end), moved aside, and the game starts without preferences and saves anew.
TEST_P(OddPrefsFile, IsMovedAsideAndTheStoreStartsEmpty) {
    if (!makeOddFile(GetParam(), path, platform::readCap::playerFile)) GTEST_SKIP() << "cannot be made here";
    PreferenceStore store(path, log, FileAccess::readWrite);
    EXPECT_FALSE(store.hasKey("CompletedLevels"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(refusalOf(GetParam())), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("moved aside to " + path + ".bad"), std::string::npos) << log.lines()[0];
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(path + ".bad")));

    store.setInt("CompletedLevels", 2);
    EXPECT_EQ(PreferenceStore(path, log, FileAccess::readOnly).getInt("CompletedLevels"), 2);
}

INSTANTIATE_TEST_SUITE_P(Kinds, OddPrefsFile,
                         ::testing::Values(OddFile::directory, OddFile::fifo, OddFile::linkToDevice, OddFile::tooLarge),
                         [](const auto& info) { return std::string(testing_support::nameOf(info.param)); });

struct UnreadablePrefsFile : PrefsFile, ::testing::WithParamInterface<UnreadableFile> {};

// A file that is there but cannot be opened (left by another user, say) is no first run: the
// player's levels in it must survive this run.
TEST_P(UnreadablePrefsFile, IsNeverSavedOver) {
    const std::string stored = R"({"floats": {}, "ints": {"CompletedLevels": 9}})";
    if (!makeUnreadableFile(GetParam(), path, stored)) GTEST_SKIP() << "this process reads any file (root)";
    PreferenceStore store(path, log, FileAccess::readWrite);
    EXPECT_FALSE(store.hasKey("CompletedLevels"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("cannot be opened"), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("will not be saved over"), std::string::npos) << log.lines()[0];

    store.setInt("Sound", 1);
    EXPECT_EQ(store.getInt("Sound"), 1);  // kept for this run
    EXPECT_TRUE(unreadableFileIsUntouched(GetParam(), path, stored));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(path + ".bad")));
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnreadablePrefsFile,
                         ::testing::Values(UnreadableFile::linkLoop, UnreadableFile::noPermission),
                         [](const auto& info) { return std::string(testing_support::nameOf(info.param)); });

TEST_F(PrefsFile, ADamagedFileThatCannotBeMovedAsideIsNeverSavedOver) {
    write("{\"ints\": {\"CompletedLevels\": 4,");
    testing_support::blockKeepingAside(path);
    PreferenceStore store(path, log, FileAccess::readWrite);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("cannot be moved aside, so it will not be saved over"), std::string::npos)
        << log.lines()[0];
    EXPECT_EQ(log.lines()[0].find("moved aside to"), std::string::npos) << log.lines()[0];
    store.setInt("Sound", 1);
    EXPECT_EQ(contentOf(path), "{\"ints\": {\"CompletedLevels\": 4,");
}

// An int holds 32 bits and a float up to about 3.4e38: a stored number beyond that is ignored
// with one line, and the other keys, the player's completed levels first, are kept.
TEST_F(PrefsFile, NumbersBeyondTheirKindAreIgnoredAndTheRestIsKept) {
    write(R"({"ints": {"CompletedLevels": 7, "Highest": 2147483647, "Lowest": -2147483648,
                       "Wide": 2147483648, "Under": -2147483649, "Huge": 18446744073709551615},
              "floats": {"MapPosition": 2.5, "Largest": 3.4028234663852886e38, "Far": 1e39, "Deep": -1e39}})");
    {
        PreferenceStore store(path, log, FileAccess::readWrite);
        EXPECT_EQ(store.getInt("CompletedLevels"), 7);
        EXPECT_EQ(store.getInt("Highest"), std::numeric_limits<int>::max());
        EXPECT_EQ(store.getInt("Lowest"), std::numeric_limits<int>::min());
        EXPECT_FLOAT_EQ(store.getFloat("MapPosition"), 2.5f);
        EXPECT_EQ(store.getFloat("Largest"), std::numeric_limits<float>::max());
        for (const char* key : {"Wide", "Under", "Huge", "Far", "Deep"}) EXPECT_FALSE(store.hasKey(key)) << key;
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0], path + ": out of range, so ignored: \"Huge\", \"Under\", \"Wide\", \"Deep\", \"Far\"");
        EXPECT_FALSE(std::filesystem::exists(path + ".bad"));
        store.setInt("Sound", 1);
    }
    log.clear();
    PreferenceStore next(path, log, FileAccess::readWrite);
    EXPECT_EQ(next.getInt("CompletedLevels"), 7);
    EXPECT_EQ(next.getFloat("Largest"), std::numeric_limits<float>::max());
    EXPECT_TRUE(log.lines().empty());
}

// One value of the wrong kind must not cost the campaign: only its key goes, with one line.
TEST_F(PrefsFile, AWronglyTypedValueDropsOnlyItsKey) {
    write(R"({"ints": {"CompletedLevels": 10, "Sound": true, "Skin": 1.5, "Name": "x", "List": [1]},
              "floats": {"MapPosition": 2.5, "Zoom": "near", "Whole": 3}})");
    PreferenceStore store(path, log, FileAccess::readWrite);
    EXPECT_EQ(store.getInt("CompletedLevels"), 10);
    EXPECT_FLOAT_EQ(store.getFloat("MapPosition"), 2.5f);
    EXPECT_FLOAT_EQ(store.getFloat("Whole"), 3.0f);
    for (const char* key : {"Sound", "Skin", "Name", "List", "Zoom"}) EXPECT_FALSE(store.hasKey(key)) << key;
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], path + ": not a number of the right kind, so dropped: \"List\", \"Name\", \"Skin\", "
                                     "\"Sound\", \"Zoom\"");
    EXPECT_FALSE(std::filesystem::exists(path + ".bad"));
}

// JSON has no infinity: such a value, stored, would make the next start refuse the whole file.
TEST_F(PrefsFile, NonFiniteFloatsAreRefusedAndTheFileStaysReadable) {
    {
        PreferenceStore store(path, log, FileAccess::readWrite);
        store.setInt("CompletedLevels", 3);
        store.setFloat("MapPosition", 2.5f);
        store.setFloat("MapPosition", std::numeric_limits<float>::infinity());
        store.setFloat("Zoom", std::nanf(""));
        EXPECT_FLOAT_EQ(store.getFloat("MapPosition"), 2.5f);
        EXPECT_FALSE(store.hasKey("Zoom"));
        EXPECT_EQ(log.count("cannot hold a non-finite number"), 2);
    }
    log.clear();
    PreferenceStore next(path, log, FileAccess::readWrite);
    EXPECT_EQ(next.getInt("CompletedLevels"), 3);
    EXPECT_FLOAT_EQ(next.getFloat("MapPosition"), 2.5f);
    EXPECT_TRUE(log.lines().empty());
}

// A second copy of the game on the same data directory reads the preferences and writes nothing,
// not even to move a damaged file aside.
TEST_F(PrefsFile, AReadOnlyStoreReadsButNeverWrites) {
    const std::string stored = R"({"floats": {}, "ints": {"Sound": 1}})";
    write(stored);
    PreferenceStore store(path, log, FileAccess::readOnly);
    EXPECT_EQ(store.getInt("Sound"), 1);
    store.setInt("Sound", 0);
    EXPECT_EQ(store.getInt("Sound"), 0);
    EXPECT_EQ(contentOf(path), stored);

    write("{not json");
    PreferenceStore damaged(path, log, FileAccess::readOnly);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("left where it is"), std::string::npos) << log.lines()[0];
    EXPECT_EQ(contentOf(path), "{not json");
    EXPECT_EQ(testing_support::namesIn(dir), std::vector<std::string>{"preferences.json"});
}

}  // namespace
