// [Statistics] the statistics per level: counts and best times across a restart, kept apart by
// board kind, and damaged, odd, unreadable and read-only files handled like the other player files.
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/level_statistics.h"
#include "platform/data_directory.h"
#include "platform/directory_lock.h"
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

// Each test gets a temporary folder of its own. Nothing exists at `path` until a test calls
// write() or a store saves, so a test can begin without a file, with a good one or with a damaged
// one.
struct StatisticsFile : ::testing::Test {
    std::string dir = testing_support::makeTempDirectory("data");
    std::string path = dir + "/statistics.json";
    platform::Log log;

    // Captured lines let the tests count messages as well as search them: an empty log means that
    // the file was read without complaint.
    StatisticsFile() { log.capture(); }
    // The stream is a temporary, closed at the end of the statement, so the whole text is in the
    // file before a store is opened on it. Earlier content is replaced.
    void write(const std::string& text) const { std::ofstream(path) << text; }
    // A file that cannot be read gives a text that no test stores, so the comparison fails with a
    // visible value.
    std::string content(const std::string& file) const {
        return platform::readFileText(file, platform::readCap::playerFile).value_or("<unreadable>");
    }
};

TEST_F(StatisticsFile, CountsAndBestTimesSurviveARestartForEachKindApart) {
    {
        // The inner scope ends this store before the file is opened again, so what the second
        // store knows can only have come from the disk.
        LevelStatistics statistics(dir, log, FileAccess::readWrite);
        statistics.gameStarted(BoardKind::DoubleSided, "d3");
        EXPECT_TRUE(statistics.gameWon(BoardKind::DoubleSided, "d3", 95.7f)) << "a first win is a best";
        statistics.gameStarted(BoardKind::DoubleSided, "d3");
        EXPECT_FALSE(statistics.gameWon(BoardKind::DoubleSided, "d3", 120.0f));
        statistics.gameStarted(BoardKind::DoubleSided, "d3");
        EXPECT_TRUE(statistics.gameWon(BoardKind::DoubleSided, "d3", 80.2f));
        // Best times are kept in whole seconds: 80.2 was stored as 80, and 80.9 also counts as 80,
        // which equals the best and does not beat it.
        EXPECT_FALSE(statistics.gameWon(BoardKind::DoubleSided, "d3", 80.9f)) << "the same second on the clock";
        statistics.gameStarted(BoardKind::SingleSided, "d3");
        statistics.gameLost(BoardKind::SingleSided, "d3");
        statistics.setDaily({20817, true, 140, 3});
    }
    LevelStatistics reopened(dir, log, FileAccess::readWrite);
    // The fields are started, won, best and last result. Three starts and four wins show that wins
    // are counted on their own and not held down to the number of starts.
    EXPECT_EQ(reopened.record(BoardKind::DoubleSided, "d3"), (LevelRecord{3, 4, 80, Result::won}));
    // The same level name under the other kind has a record of its own. With no win there is no
    // best time, which is written as -1, since 0 would be a valid time.
    EXPECT_EQ(reopened.record(BoardKind::SingleSided, "d3"), (LevelRecord{1, 0, -1, Result::lost}));
    EXPECT_EQ(reopened.record(BoardKind::DoubleSided, "d4"), LevelRecord{});
    EXPECT_EQ(reopened.daily(), (levels::DailyRecord{20817, true, 140, 3}));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(testing_support::namesIn(dir), std::vector<std::string>{"statistics.json"});  // nothing else written
}

TEST_F(StatisticsFile, AFileWithNoStatisticsIsLoggedOnceKeptAsideAndTheGameStartsWithNone) {
    // The three texts fail at different depths: JSON that is cut short, valid JSON whose top is an
    // array, and an object whose "double" part has the wrong type.
    const std::pair<const char*, const char*> cases[] = {
        {"{\"double\": {\"d1\": ", "not valid JSON"},
        {"[1, 2]", "must be an object"},
        {R"({"double": [1]})", "\"double\" must be an object"},
    };
    for (const auto& [text, fault] : cases) {
        log.clear();
        // The copy kept by the previous case has to go first, so that the one checked below can
        // only come from this case.
        std::filesystem::remove(path + ".bad");
        write(text);
        LevelStatistics statistics(dir, log, FileAccess::readWrite);
        EXPECT_EQ(statistics.all(), levels::Statistics{}) << text;
        ASSERT_EQ(log.lines().size(), 1u) << text;
        EXPECT_NE(log.lines()[0].find("damaged statistics file: " + std::string(fault)), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find("moved aside to " + path + ".bad"), std::string::npos) << log.lines()[0];
        EXPECT_EQ(content(path + ".bad"), text);
        statistics.gameStarted(BoardKind::DoubleSided, "d1");  // a fresh file, the kept copy untouched
        EXPECT_EQ(content(path + ".bad"), text);
        // A separate read-only store reads the new file back, which proves that the count was
        // saved and not merely held in memory.
        EXPECT_EQ(LevelStatistics(dir, log, FileAccess::readOnly).record(BoardKind::DoubleSided, "d1").started, 1);
    }
}

// One bad field costs its own level's record, never every level's.
TEST_F(StatisticsFile, ADamagedRecordIsDroppedAndTheOthersKept) {
    // Each entry holds a single fault, so the message expected beside it can only be about that
    // field. The path in the message names the kind, the level and, where there is one, the field.
    const std::pair<const char*, const char*> cases[] = {
        {R"("d1": 3)", "\"double.d1\" must be an object"},
        {R"("d1": {"started": -1})", "\"double.d1.started\" must not be below 0"},
        {R"("d1": {"won": "two"})", "\"double.d1.won\" must be"},
        {R"("d1": {"best": -5})", "\"double.d1.best\" must not be below 0"},
        {R"("d1": {"started": 2.5})", "\"double.d1.started\" must be"},
        {R"("d1": {"last": "drawn"})", "\"double.d1.last\" must be \"won\" or \"lost\""},
    };
    for (const auto& [record, fault] : cases) {
        log.clear();
        // The damaged record stands between two good ones of its own kind, with another kind after
        // it, so a reader that stopped at the fault would lose d2 and s1.
        write(std::string(R"({"double": {"d0": {"started": 4, "won": 2}, )") + record +
              R"(, "d2": {"started": 1}}, "single": {"s1": {"started": 7, "won": 7, "best": 30, "last": "won"}}})");
        LevelStatistics statistics(dir, log, FileAccess::readWrite);
        // Fields left out of the file are no fault: d0 has neither "best" nor "last" and reads as
        // -1 and none.
        EXPECT_EQ(statistics.record(BoardKind::DoubleSided, "d0"), (LevelRecord{4, 2, -1, Result::none})) << record;
        EXPECT_EQ(statistics.record(BoardKind::DoubleSided, "d2").started, 1) << record;
        EXPECT_EQ(statistics.record(BoardKind::SingleSided, "s1"), (LevelRecord{7, 7, 30, Result::won})) << record;
        // The map itself is asked, because record() answers an unknown level with an empty record
        // and could not show whether d1 was dropped.
        EXPECT_EQ(statistics.all().doubleSided.count("d1"), 0u) << record;
        ASSERT_EQ(log.lines().size(), 1u) << record;
        EXPECT_NE(log.lines()[0].find("damaged records dropped, the others kept: " + std::string(fault)), std::string::npos)
            << log.lines()[0];
        EXPECT_FALSE(std::filesystem::exists(path + ".bad")) << record;
    }
}

// A damaged record of the deal of the day costs only that record: its streak starts afresh.
TEST_F(StatisticsFile, ADamagedDailyRecordIsDroppedAndTheLevelsKept) {
    const std::pair<const char*, const char*> cases[] = {
        {"3", "\"daily\" must be an object"},
        {R"({"day": -2, "streak": 1})", "\"daily.day\" must not be below 0"},
        {R"({"day": 20817, "streak": -1})", "\"daily.streak\" must not be below 0"},
        {R"({"day": 20817, "won": 1})", "\"daily.won\" must be"},
    };
    for (const auto& [daily, fault] : cases) {
        log.clear();
        write(std::string(R"({"double": {"d1": {"started": 4, "won": 2}}, "daily": )") + daily + "}");
        LevelStatistics statistics(dir, log, FileAccess::readWrite);
        EXPECT_EQ(statistics.record(BoardKind::DoubleSided, "d1"), (LevelRecord{4, 2, -1, Result::none})) << daily;
        // The valid fields go along with the bad one: day 20817 is not kept when the streak beside
        // it is -1.
        EXPECT_EQ(statistics.daily(), levels::DailyRecord{}) << daily;
        ASSERT_EQ(log.lines().size(), 1u) << daily;
        EXPECT_NE(log.lines()[0].find("damaged records dropped, the others kept: " + std::string(fault)), std::string::npos)
            << log.lines()[0];
    }
}

// A count at the top of an int stays there: a wrapped count would be refused at the next start.
TEST_F(StatisticsFile, CountsSaturateAndStayReadable) {
    write(R"({"double": {"d1": {"started": 2147483647, "won": 2147483647, "best": 5}}})");
    {
        LevelStatistics statistics(dir, log, FileAccess::readWrite);
        statistics.gameStarted(BoardKind::DoubleSided, "d1");
        // 9 seconds is slower than the stored 5, so the best stays, while the last result, absent
        // from the file, becomes won.
        statistics.gameWon(BoardKind::DoubleSided, "d1", 9.0f);
    }
    LevelStatistics reopened(dir, log, FileAccess::readOnly);
    EXPECT_EQ(reopened.record(BoardKind::DoubleSided, "d1"),
              (LevelRecord{std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), 5, Result::won}));
    EXPECT_TRUE(log.lines().empty());
}

// flock is a pretence in the web build's libc (one page is one copy of the game there).
#ifndef __EMSCRIPTEN__
// A second copy counts nothing into the file while the first holds the folder; once it is gone,
// the next count starts from what the first one saved, not from this copy's old reading.
TEST_F(StatisticsFile, ASecondCopyCountsOnFromTheFileOnceTheFolderIsFree) {
    write(R"({"double": {"d1": {"started": 1}}})");
    // The lock is taken before the data folder is set up, so the store under test starts as the
    // second copy. The pointer lets the test release it halfway through.
    auto first = std::make_unique<platform::DirectoryLock>(dir);
    platform::DataDirectory data(dir, log);
    LevelStatistics statistics(data, log);
    statistics.gameStarted(BoardKind::DoubleSided, "d1");
    // The text is compared exactly, so even a rewrite with the same counts in another layout would
    // show.
    EXPECT_EQ(content(path), R"({"double": {"d1": {"started": 1}}})");
    EXPECT_EQ(data.trouble(), platform::SaveTrouble::elsewhere);

    write(R"({"double": {"d1": {"started": 5, "won": 2}}})");  // what the first copy saved at its end
    first.reset();
    // This count starts from the 5 now in the file and gives 6. The start counted while the folder
    // was held is not added, or the result would be 7.
    statistics.gameStarted(BoardKind::DoubleSided, "d1");
    EXPECT_EQ(LevelStatistics(dir, log, FileAccess::readOnly).record(BoardKind::DoubleSided, "d1"),
              (LevelRecord{6, 2, -1, Result::none}));
    EXPECT_EQ(data.trouble(), platform::SaveTrouble::none);
}
#endif

// Whatever records the game holds, the file it writes reads back the same and whole.
TEST(Statistics, AnyRecordsWriteAndReadBackTheSame) {
    // The fixed seed repeats the same records on every run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(18);
    // One draw in four gives 0 and one in four the largest int, because a plain uniform draw would
    // hardly ever reach either end.
    const auto count = [&] {
        const int pick = std::uniform_int_distribution<int>(0, 3)(random);
        if (pick == 0) return 0;
        if (pick == 1) return std::numeric_limits<int>::max();
        return std::uniform_int_distribution<int>(0, std::numeric_limits<int>::max())(random);
    };
    // level names of plain letters, quotes, backslashes, control characters and a UTF-8 letter
    const std::vector<std::string> pieces = {"d", "s", "1", "7", " ", ".", "\"", "\\", "\x01", "\x7f", "\xc3\xa9"};
    for (int round = 0; round < 200; ++round) {
        levels::Statistics statistics;
        const int records = std::uniform_int_distribution<int>(0, 6)(random);
        for (int r = 0; r < records; ++r) {
            std::string name;
            const int length = std::uniform_int_distribution<int>(0, 5)(random);
            // Names are built from whole pieces, so the two bytes of the UTF-8 letter are never
            // split. A length of 0 gives the empty name, which must survive as well.
            for (int c = 0; c < length; ++c) name += pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(random)];
            LevelRecord record{count(), count(), std::uniform_int_distribution<int>(0, 1)(random) ? count() : -1,
                               static_cast<Result>(std::uniform_int_distribution<int>(0, 2)(random))};
            // Odd rounds go to the single-sided map and even ones to the double-sided. A name
            // drawn twice for one kind overwrites its earlier record, so fewer records than drawn
            // may remain.
            statistics.of(r % 2 ? BoardKind::SingleSided : BoardKind::DoubleSided)[name] = record;
        }
        const std::string text = levels::statisticsToText(statistics);
        std::string error;
        std::vector<std::string> dropped;
        const std::optional<levels::Statistics> read = levels::statisticsFromText(text, error, &dropped);
        ASSERT_TRUE(read) << error << "\n" << text;
        // dropped.front() is evaluated only when the check fails, and then the list has at least
        // one entry.
        EXPECT_TRUE(dropped.empty()) << dropped.front() << "\n" << text;
        EXPECT_EQ(*read, statistics) << text;
    }
}

TEST_F(StatisticsFile, AnOddFileIsMovedAsideAndAnUnreadableOneNeverSavedOver) {
    for (const testing_support::OddFile kind : {testing_support::OddFile::directory, testing_support::OddFile::tooLarge}) {
        // remove_all is needed because the previous round may have left a directory here, and it
        // accepts a path that does not exist.
        std::filesystem::remove_all(path);
        std::filesystem::remove_all(path + ".bad");
        log.clear();
        ASSERT_TRUE(makeOddFile(kind, path, platform::readCap::playerFile));
        LevelStatistics statistics(dir, log, FileAccess::readWrite);
        ASSERT_EQ(log.lines().size(), 1u) << nameOf(kind);
        EXPECT_NE(log.lines()[0].find(refusalOf(kind)), std::string::npos) << log.lines()[0];
        // symlink_status looks at the entry itself and does not follow a link, so whatever was
        // moved aside is found as it stands.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(path + ".bad"))) << nameOf(kind);
        statistics.gameStarted(BoardKind::SingleSided, "s2");
        EXPECT_TRUE(platform::fileExists(path)) << nameOf(kind);
    }

    std::filesystem::remove_all(path);
    std::filesystem::remove_all(path + ".bad");
    log.clear();
    const std::string stored = R"({"double": {"d1": {"started": 9, "won": 9}}})";
    // Skipping ends the test here, but the odd files above have been checked by then.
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
    // The count above may change the record in memory, but the file must keep its exact text.
    EXPECT_EQ(content(path), stored);

    write("{not json");
    LevelStatistics damaged(dir, log, FileAccess::readOnly);
    // The log was not cleared in between, so a single line also shows that the first store, with
    // its good file, logged nothing.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("left where it is"), std::string::npos) << log.lines()[0];
    // The folder listing shows that a read-only store makes no ".bad" copy and leaves no other
    // file behind.
    EXPECT_EQ(testing_support::namesIn(dir), std::vector<std::string>{"statistics.json"});
}

}  // namespace
