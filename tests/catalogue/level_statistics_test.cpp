// [Statistics] the statistics per level: counts and best times across a restart, kept apart by
// board kind, and damaged, odd, unreadable and read-only files handled like the other player files.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/level_statistics.h"
#include "platform/files.h"
#include "platform/log.h"
#include "support/odd_files.h"
#include "support/test_app.h"

namespace {

using levels::BoardKind;
using levels::LevelRecord;
using levels::LevelStatistics;
using platform::FileAccess;
using Result = LevelRecord::Result;

struct StatisticsFile : ::testing::Test {
    std::string dir = testing_support::makeTempDirectory("data");
    std::string path = dir + "/statistics.json";
    platform::Log log;

    StatisticsFile() { log.capture(); }
    void write(const std::string& text) const { std::ofstream(path) << text; }
    std::string content(const std::string& file) const {
        return platform::readFileText(file, platform::readCap::playerFile).value_or("<unreadable>");
    }
};

TEST_F(StatisticsFile, CountsAndBestTimesSurviveARestartForEachKindApart) {
    {
        LevelStatistics statistics(dir, log, FileAccess::readWrite);
        statistics.gameStarted(BoardKind::DoubleSided, "d3");
        EXPECT_TRUE(statistics.gameWon(BoardKind::DoubleSided, "d3", 95.7f)) << "a first win is a best";
        statistics.gameStarted(BoardKind::DoubleSided, "d3");
        EXPECT_FALSE(statistics.gameWon(BoardKind::DoubleSided, "d3", 120.0f));
        statistics.gameStarted(BoardKind::DoubleSided, "d3");
        EXPECT_TRUE(statistics.gameWon(BoardKind::DoubleSided, "d3", 80.2f));
        EXPECT_FALSE(statistics.gameWon(BoardKind::DoubleSided, "d3", 80.9f)) << "the same second on the clock";
        statistics.gameStarted(BoardKind::SingleSided, "d3");
        statistics.gameLost(BoardKind::SingleSided, "d3");
        statistics.setDaily({20817, true, 140, 3});
    }
    LevelStatistics reopened(dir, log, FileAccess::readWrite);
    EXPECT_EQ(reopened.record(BoardKind::DoubleSided, "d3"), (LevelRecord{3, 4, 80, Result::won}));
    EXPECT_EQ(reopened.record(BoardKind::SingleSided, "d3"), (LevelRecord{1, 0, -1, Result::lost}));
    EXPECT_EQ(reopened.record(BoardKind::DoubleSided, "d4"), LevelRecord{});
    EXPECT_EQ(reopened.daily(), (levels::DailyRecord{20817, true, 140, 3}));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(testing_support::namesIn(dir), std::vector<std::string>{"statistics.json"});  // nothing else written
}

TEST_F(StatisticsFile, ADamagedFileIsLoggedOnceKeptAsideAndTheGameStartsWithNone) {
    const std::pair<const char*, const char*> cases[] = {
        {"{\"double\": {\"d1\": ", "not valid JSON"},
        {"[1, 2]", "must be an object"},
        {R"({"double": [1]})", "\"double\" must be an object"},
        {R"({"double": {"d1": 3}})", "\"double.d1\" must be an object"},
        {R"({"double": {"d1": {"started": -1}}})", "\"double.d1.started\" must not be below 0"},
        {R"({"single": {"s1": {"won": "two"}}})", "\"single.s1.won\" must be"},
        {R"({"single": {"s1": {"best": -5}}})", "\"single.s1.best\" must not be below 0"},
        {R"({"double": {"d1": {"started": 2.5}}})", "\"double.d1.started\" must be"},
        {R"({"double": {"d1": {"last": "drawn"}}})", "\"double.d1.last\" must be \"won\" or \"lost\""},
        {R"({"daily": 3})", "\"daily\" must be an object"},
        {R"({"daily": {"day": -2, "streak": 1}})", "\"daily.day\" must not be below 0"},
        {R"({"daily": {"day": 20817, "streak": -1}})", "\"daily.streak\" must not be below 0"},
        {R"({"daily": {"day": 20817, "won": 1}})", "\"daily.won\" must be"},
    };
    for (const auto& [text, fault] : cases) {
        log.clear();
        write(text);
        LevelStatistics statistics(dir, log, FileAccess::readWrite);
        EXPECT_EQ(statistics.all(), levels::Statistics{}) << text;
        ASSERT_EQ(log.lines().size(), 1u) << text;
        EXPECT_NE(log.lines()[0].find("damaged statistics file: " + std::string(fault)), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find("moved aside to " + path + ".bad"), std::string::npos) << log.lines()[0];
        EXPECT_EQ(content(path + ".bad"), text);
        statistics.gameStarted(BoardKind::DoubleSided, "d1");  // a fresh file, the kept copy untouched
        EXPECT_EQ(content(path + ".bad"), text);
        EXPECT_EQ(LevelStatistics(dir, log, FileAccess::readOnly).record(BoardKind::DoubleSided, "d1").started, 1);
    }
}

TEST_F(StatisticsFile, AnOddFileIsMovedAsideAndAnUnreadableOneNeverSavedOver) {
    for (const testing_support::OddFile kind : {testing_support::OddFile::directory, testing_support::OddFile::tooLarge}) {
        std::filesystem::remove_all(path);
        std::filesystem::remove_all(path + ".bad");
        log.clear();
        ASSERT_TRUE(makeOddFile(kind, path, platform::readCap::playerFile));
        LevelStatistics statistics(dir, log, FileAccess::readWrite);
        ASSERT_EQ(log.lines().size(), 1u) << nameOf(kind);
        EXPECT_NE(log.lines()[0].find(refusalOf(kind)), std::string::npos) << log.lines()[0];
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(path + ".bad"))) << nameOf(kind);
        statistics.gameStarted(BoardKind::SingleSided, "s2");
        EXPECT_TRUE(platform::fileExists(path)) << nameOf(kind);
    }

    std::filesystem::remove_all(path);
    std::filesystem::remove_all(path + ".bad");
    log.clear();
    const std::string stored = R"({"double": {"d1": {"started": 9, "won": 9}}})";
    if (!makeUnreadableFile(testing_support::UnreadableFile::linkLoop, path, stored)) {
        GTEST_SKIP() << "a link that leads to itself cannot be made here";
    }
    LevelStatistics statistics(dir, log, FileAccess::readWrite);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("will not be saved over"), std::string::npos) << log.lines()[0];
    statistics.gameStarted(BoardKind::DoubleSided, "d1");
    EXPECT_EQ(statistics.record(BoardKind::DoubleSided, "d1").started, 1);  // kept for this run only
    EXPECT_TRUE(unreadableFileIsUntouched(testing_support::UnreadableFile::linkLoop, path, stored));
}

// A second copy of the game on the same data directory reads the statistics and writes nothing.
TEST_F(StatisticsFile, AReadOnlyStoreReadsButNeverWrites) {
    const std::string stored = R"({"double": {"d1": {"started": 2, "won": 1, "best": 61, "last": "won"}}})";
    write(stored);
    LevelStatistics statistics(dir, log, FileAccess::readOnly);
    EXPECT_EQ(statistics.record(BoardKind::DoubleSided, "d1"), (LevelRecord{2, 1, 61, Result::won}));
    statistics.gameStarted(BoardKind::DoubleSided, "d1");
    EXPECT_EQ(content(path), stored);

    write("{not json");
    LevelStatistics damaged(dir, log, FileAccess::readOnly);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("left where it is"), std::string::npos) << log.lines()[0];
    EXPECT_EQ(testing_support::namesIn(dir), std::vector<std::string>{"statistics.json"});
}

}  // namespace
