// [Files][App] whole-file reads and their caps, atomic writes, and the lock that lets one copy of
// the game at a time write into a data directory.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/app.h"
#include "platform/directory_lock.h"
#include "platform/files.h"
#include "support/odd_files.h"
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
    std::filesystem::create_directories(file + "/inside");  // nothing can be renamed over it
    EXPECT_FALSE(write(file, "settings"));
    EXPECT_TRUE(std::filesystem::is_directory(file + "/inside"));
    EXPECT_EQ(testing_support::namesIn(dir), Names{"game.settings"});
    EXPECT_FALSE(write(dir + "/missing/game.settings", "settings"));
}

// A second damaged file must not destroy the first one kept aside: it may be the only copy of
// the player's progress. The newest is ".bad"; the oldest of a full set goes.
TEST(Files, KeepingAsideNeverOverwritesAnEarlierCopy) {
    const std::string dir = testing_support::makeTempDirectory("aside");
    const std::string file = dir + "/statistics.json";
    for (int damage = 1; damage <= platform::keptAsideCopies + 1; ++damage) {
        std::ofstream(file) << "damage " << damage;
        ASSERT_TRUE(platform::keepAside(file)) << damage;
        EXPECT_FALSE(platform::fileExists(file));
    }
    EXPECT_EQ(contentOf(file + ".bad"), "damage 6");
    EXPECT_EQ(contentOf(file + ".bad.1"), "damage 5");
    EXPECT_EQ(contentOf(file + ".bad.4"), "damage 2");
    EXPECT_EQ(testing_support::namesIn(dir), (Names{"statistics.json.bad", "statistics.json.bad.1", "statistics.json.bad.2",
                                                    "statistics.json.bad.3", "statistics.json.bad.4"}));

    // When the oldest cannot go, nothing moves and the file stays where it is.
    const std::string other = dir + "/preferences.json";
    testing_support::blockKeepingAside(other);
    std::ofstream(other) << "damaged";
    EXPECT_FALSE(platform::keepAside(other));
    EXPECT_EQ(contentOf(other), "damaged");
    EXPECT_EQ(contentOf(other + ".bad"), "older");
}

// A save file linked into a synced folder keeps its link: the linked file is the one replaced.
TEST(Files, AWriteThroughASymbolicLinkReplacesItsTarget) {
    const std::string dir = testing_support::makeTempDirectory("symlink");
    std::filesystem::create_directories(dir + "/synced");
    std::filesystem::create_directories(dir + "/data");
    std::ofstream(dir + "/synced/preferences.json") << "old";
    std::filesystem::create_symlink("../synced/preferences.json", dir + "/data/preferences.json");  // relative
    std::filesystem::create_symlink(dir + "/data/preferences.json", dir + "/data/chained.json");     // absolute, to a link
    ASSERT_TRUE(write(dir + "/data/preferences.json", "new"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir + "/data/preferences.json"));
    EXPECT_EQ(contentOf(dir + "/synced/preferences.json"), "new");
    ASSERT_TRUE(write(dir + "/data/chained.json", "newer"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir + "/data/chained.json"));
    EXPECT_EQ(contentOf(dir + "/synced/preferences.json"), "newer");
    EXPECT_EQ(testing_support::namesIn(dir + "/synced"), Names{"preferences.json"});  // no temporary left

    std::filesystem::create_symlink(dir + "/data/loop", dir + "/data/loop");
    EXPECT_FALSE(write(dir + "/data/loop", "text"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir + "/data/loop"));
}

// A kill mid-save leaves a temporary behind; the next start that holds the folder removes ours only.
TEST(Files, LeftoverTemporariesOfOurWritesAreRemoved) {
    const std::string dir = testing_support::makeTempDirectory("leftover");
    const Names ours = {"preferences.json.tmp-00f1a2b3c4d5e6f7", "statistics.json.tmp-0123456789abcdef"};
    const Names others = {"notes.tmp-12", "game.settings.tmp-0123456789ABCDEF", ".tmp-0123456789abcdef",
                          "statistics.json", "x.tmp-0123456789abcdef0"};
    for (const std::string& name : ours) std::ofstream(dir + "/" + name) << "half";
    for (const std::string& name : others) std::ofstream(dir + "/" + name) << "keep";
    std::filesystem::create_directories(dir + "/folder.tmp-0123456789abcdef");
    EXPECT_EQ(platform::removeLeftoverTemporaries(dir), 2);
    Names left = others;
    left.push_back("folder.tmp-0123456789abcdef");
    std::sort(left.begin(), left.end());
    EXPECT_EQ(testing_support::namesIn(dir), left);
}

// flock is a pretence in the web build's libc (one page is one copy of the game there).
#ifndef __EMSCRIPTEN__
// A second copy reads the player's files and saves nothing while the first one runs; it says so
// on screen, and once the first is gone it takes the folder within a few seconds; its next save
// reads the newer file first so as not to save over what the first copy saved meanwhile.
TEST(App, ASecondCopySavesOnceTheFirstIsGoneAndSaysSoUntilThen) {
    const std::string dir = testing_support::makeTempDirectory("data");
    const std::string file = dir + "/preferences.json";
    const auto wording = [](platform::SaveTrouble trouble) { return "trouble " + std::to_string(static_cast<int>(trouble)); };
    auto first = std::make_unique<platform::App>(testing_support::testConfig(dir));
    EXPECT_TRUE(first->data().held());
    first->prefs().setInt("CompletedLevels", 5);
    const std::string stored = contentOf(file);

    platform::App second(testing_support::testConfig(dir));
    second.setSaveNoticeWording(wording);
    EXPECT_FALSE(second.data().held());
    EXPECT_EQ(second.prefs().getInt("CompletedLevels"), 5);
    second.prefs().setInt("Sound", 1);
    EXPECT_EQ(contentOf(file), stored);
    second.frame(0.0f);
    EXPECT_EQ(second.saveNotice().text, "trouble 1");  // elsewhere

    platform::DirectoryLock third(dir);
    EXPECT_FALSE(third.held());
    EXPECT_EQ(third.problem(), "another copy of the game is using this data directory");

    first->prefs().setInt("CompletedLevels", 7);
    first.reset();  // the lock goes with the app that held it
    for (float played = 0.0f; played <= platform::App::saveRetrySeconds + 0.5f; played += platform::App::maxFrameTime) {
        second.frame(platform::App::maxFrameTime);
    }
    EXPECT_TRUE(second.data().held());  // taken again within a few seconds, the notice gone
    EXPECT_EQ(second.saveNotice().text, "");
    second.prefs().setInt("Skin", 2);
    EXPECT_TRUE(second.data().held());
    platform::PreferenceStore saved(file, second.log(), platform::FileAccess::readOnly);
    EXPECT_EQ(saved.getInt("CompletedLevels"), 7);
    EXPECT_EQ(saved.getInt("Skin"), 2);
}

// A write the system refuses is told on screen until it is tried again and gets through, and
// leaves no temporary.
TEST(App, ARefusedWriteIsToldUntilAWriteGetsThrough) {
    const std::string dir = testing_support::makeTempDirectory("data");
    const std::string file = dir + "/preferences.json";
    platform::App app(testing_support::testConfig(dir));
    app.setSaveNoticeWording([](platform::SaveTrouble trouble) { return trouble == platform::SaveTrouble::refused ? "refused" : "?"; });
    app.prefs().setInt("Sound", 1);
    std::filesystem::remove(file);
    std::filesystem::create_directories(file + "/full");  // nothing can be renamed over it
    app.scene().frameDrawn();
    app.prefs().setInt("CompletedLevels", 3);
    app.frame(0.0f);
    EXPECT_EQ(app.saveNotice().text, "refused");
    // The notice is drawn over a scene at rest, and the next try wakes a sleeping backend.
    EXPECT_TRUE(app.scene().needsFrame());
    EXPECT_LE(app.scene().nextWake(), app.scene().time() + platform::App::saveRetrySeconds);
    EXPECT_EQ(testing_support::namesIn(dir), (Names{".lock", "preferences.json"}));

    // Room again: the refused write goes through within a few seconds, with no change needed.
    std::filesystem::remove_all(file);
    for (float played = 0.0f; played <= platform::App::saveRetrySeconds + 0.5f; played += platform::App::maxFrameTime) {
        app.frame(platform::App::maxFrameTime);
    }
    EXPECT_EQ(app.saveNotice().text, "");
    EXPECT_EQ(platform::PreferenceStore(file, app.log(), platform::FileAccess::readOnly).getInt("CompletedLevels"), 3);

    // The browser's lasting store reports its own refusals.
    app.data().reportLastingStore(false);
    app.frame(0.0f);
    EXPECT_EQ(app.saveNotice().text, "refused");
    app.data().reportLastingStore(true);
    app.frame(0.0f);
    EXPECT_EQ(app.saveNotice().text, "");
}

// Only the copy that holds the folder removes what a save cut short left behind.
TEST(App, LeftoverTemporariesGoAtStartWhileTheFolderIsHeld) {
    const std::string dir = testing_support::makeTempDirectory("data");
    const std::string leftover = dir + "/statistics.json.tmp-0123456789abcdef";
    std::ofstream(leftover) << "half";
    {
        platform::DirectoryLock other(dir);
        platform::App second(testing_support::testConfig(dir));
        EXPECT_TRUE(platform::fileExists(leftover));
    }
    platform::App app(testing_support::testConfig(dir));
    EXPECT_FALSE(platform::fileExists(leftover));
}
#endif

}  // namespace
