// [Files][App] whole-file reads and their caps, atomic writes, and the lock that lets one copy of
// the game at a time write into a data directory.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/app.h"
#include "platform/directory_lock.h"
#include "platform/files.h"
#include "support/test_app.h"

namespace {

using platform::ReadProblem;
using Names = std::vector<std::string>;

// Exercises file access against real temporary directories: capped reads, writes that replace a
// file as a whole, and the lock that decides whether an app may save. Tests write through write()
// and read back through contentOf(), which turns a failed read into a marker text so that a
// comparison fails with a readable message. Directory listings then show whether a write left
// something extra behind.
std::string contentOf(const std::string& path) { return platform::readFileText(path, 1024).value_or("<unreadable>"); }

bool write(const std::string& path, const std::string& text) {
    return platform::writeFileAtomically(path, text.data(), text.size());
}

TEST(Files, AReadTakesARegularFileUpToItsCapAndSaysWhyItTookNothing) {
    const std::string dir = testing_support::makeTempDirectory("read");
    std::ofstream(dir + "/four") << "abcd";
    std::ofstream(dir + "/empty");
    // The cap is inclusive: four bytes pass with a cap of 4 and are refused with a cap of 3 below.
    EXPECT_EQ(platform::readFileText(dir + "/four", 4), "abcd");
    EXPECT_EQ(platform::readFileBytes(dir + "/four", 4), (std::vector<std::uint8_t>{'a', 'b', 'c', 'd'}));
    // An empty file is a successful read of an empty string, not a refusal.
    EXPECT_EQ(platform::readFileText(dir + "/empty", 4), "");

    struct Refusal {
        std::string file;
        std::size_t cap;
        ReadProblem::Kind kind;
        const char* text;
    };
    // "four/inside" treats a regular file as a directory, which counts as missing just like a name
    // that does not exist. The directory itself gets its own kind, so callers can tell the two
    // apart.
    const Refusal refusals[] = {
        {"four", 3, ReadProblem::Kind::tooLarge, "is larger than 3 bytes"},
        {"none", 4, ReadProblem::Kind::missing, "cannot be opened"},
        {"four/inside", 4, ReadProblem::Kind::missing, "cannot be opened"},
        {".", 4, ReadProblem::Kind::notAFile, "is a directory, not a file"},
    };
    for (const Refusal& r : refusals) {
        ReadProblem problem;
        EXPECT_FALSE(platform::readFileText(dir + "/" + r.file, r.cap, &problem)) << r.file;
        EXPECT_EQ(problem.kind, r.kind) << r.file;
        // Only part of the message is compared, so the text may say more around the reason.
        EXPECT_NE(problem.text.find(r.text), std::string::npos) << r.file << ": " << problem.text;
    }
}

// Another process (or an attacker) may leave anything at the old fixed temporary name.
TEST(Files, AWriteNeverGoesThroughALinkAtTheTemporaryName) {
    const std::string dir = testing_support::makeTempDirectory("link");
    const std::string file = dir + "/preferences.json";
    std::ofstream(dir + "/victim") << "keep me";
    std::filesystem::create_symlink(dir + "/victim", file + ".tmp");
    // The first write creates the file and the second replaces it, so both cases run with the link
    // in place.
    ASSERT_TRUE(write(file, "first"));
    ASSERT_TRUE(write(file, "second"));
    EXPECT_EQ(contentOf(file), "second");
    // Had the write opened the ".tmp" name, it would have followed the link and overwritten this
    // text.
    EXPECT_EQ(contentOf(dir + "/victim"), "keep me");
    EXPECT_TRUE(std::filesystem::is_symlink(file + ".tmp"));
    // The listing holds just the target and the two entries made above, so no temporary file of
    // another name remains.
    EXPECT_EQ(testing_support::namesIn(dir), (Names{"preferences.json", "preferences.json.tmp", "victim"}));
}

TEST(Files, AFailedWriteLeavesTheTargetAsItWasAndNoTemporary) {
    const std::string dir = testing_support::makeTempDirectory("fail");
    const std::string file = dir + "/game.settings";
    // A directory with something in it cannot be replaced by renaming a file over it, so the write
    // fails at its last step, after the data has been written elsewhere.
    std::filesystem::create_directories(file + "/inside");  // nothing can be renamed over it
    EXPECT_FALSE(write(file, "settings"));
    EXPECT_TRUE(std::filesystem::is_directory(file + "/inside"));
    EXPECT_EQ(testing_support::namesIn(dir), Names{"game.settings"});
    // A missing parent directory makes the write fail; it is not created on the way.
    EXPECT_FALSE(write(dir + "/missing/game.settings", "settings"));
}

// flock is a pretence in the web build's libc (one page is one copy of the game there).
#ifndef __EMSCRIPTEN__
TEST(App, ASecondCopyOnOneDataDirectoryReadsThePreferencesAndSavesNothing) {
    const std::string dir = testing_support::makeTempDirectory("data");
    const std::string file = dir + "/preferences.json";
    {
        // The first app takes the lock and holds it until the end of this block, so the order of
        // construction decides which one may write.
        platform::App first(testing_support::testConfig(dir));
        EXPECT_EQ(first.dataAccess(), platform::FileAccess::readWrite);
        first.prefs().setInt("CompletedLevels", 5);
        // Setting a preference saves at once, so the file already holds the 5 that the second app
        // reads below.
        const std::string stored = contentOf(file);

        platform::App second(testing_support::testConfig(dir));
        EXPECT_EQ(second.dataAccess(), platform::FileAccess::readOnly);
        EXPECT_EQ(second.prefs().getInt("CompletedLevels"), 5);
        // The call is accepted, but a read-only app must leave the file byte for byte as the first
        // one stored it.
        second.prefs().setInt("CompletedLevels", 1);
        EXPECT_EQ(contentOf(file), stored);

        // Taking the lock directly shows the reason for the refusal. A flock lock belongs to the
        // opened file and not to the process, so the conflict appears even within one process.
        platform::DirectoryLock third(dir);
        EXPECT_FALSE(third.held());
        EXPECT_EQ(third.problem(), "another copy of the game is using this data directory");
    }
    // The lock goes with the app that held it.
    platform::App next(testing_support::testConfig(dir));
    // Both apps were destroyed at the end of the block, so the directory can be locked for writing
    // again without any cleanup.
    EXPECT_EQ(next.dataAccess(), platform::FileAccess::readWrite);
}
#endif

}  // namespace
