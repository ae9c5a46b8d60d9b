// [Launch] the command line: what each argument list gives, the help's data folder and the version.
#include <gtest/gtest.h>

#include "launch/options.h"

namespace {

// Feeds argument lists to launch::parseOptions and compares either the exact error text or the
// help and version flags, then checks that option values land in their own fields. A row with an
// error must yield no options, so its flags are not looked at. The remaining tests hold the help
// text and the version string against launch::usage() and PYRAMIDS_PROJECT_VERSION.
struct Case {
    std::vector<std::string> args;
    std::string error;  // empty: the arguments parse
    bool help = false;
    bool version = false;
};

TEST(OptionsTest, ArgumentTable) {
    const Case cases[] = {
        {{}, ""},
        {{"--help"}, "", true},
        {{"-h"}, "", true},
        {{"--version"}, "", false, true},
        {{"--scene", "Map", "--help"}, "", true},
        {{"help"}, "unknown argument \"help\""},
        {{"--Help"}, "unknown argument \"--Help\""},
        {{"--version=1"}, "unknown argument \"--version=1\""},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "-1"}, "--frames needs a count, not \"-1\""},
        {{"--frames", "ten"}, "--frames needs a count, not \"ten\""},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--bogus", "--help"}, "", true},  // help is asked for: it is given, not an error
        {{"--frames", "-h"}, "", true},
        {{"--headless"}, "--headless needs --frames N, the number of frames to run"},
        {{"--headless", "--frames", "0"}, "--headless needs --frames N, the number of frames to run"},
        {{"--headless", "--frames", "2"}, ""},
    };
    for (const Case& c : cases) {
        // The joined arguments label a failure with the command line that caused it, since the
        // rows have no names.
        std::string joined;
        for (const std::string& a : c.args) joined += a + " ";
        SCOPED_TRACE(joined);
        std::string error;
        std::optional<launch::Options> options = launch::parseOptions(c.args, error);
        // The message is compared whole, so rewording it in the parser fails its row. The continue
        // keeps the checks below from dereferencing an empty optional.
        if (!c.error.empty()) {
            EXPECT_FALSE(options);
            EXPECT_EQ(error, c.error);
            continue;
        }
        ASSERT_TRUE(options) << error;
        EXPECT_EQ(options->help, c.help);
        EXPECT_EQ(options->version, c.version);
    }
}

TEST(OptionsTest, ValuesAreKept) {
    std::string error;
    std::optional<launch::Options> options = launch::parseOptions(
        {"--level", "d3", "--single", "--frames", "40", "--data-dir", "/tmp/d", "--assets", "/opt/a"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->level, "d3");
    EXPECT_TRUE(options->single);
    EXPECT_EQ(options->frames, 40);
    EXPECT_EQ(options->dataDirectory, "/tmp/d");
    EXPECT_EQ(options->assetsRoot, "/opt/a");
}

TEST(OptionsTest, HelpSaysWhereTheDataIs) {
    const std::string help = launch::helpText("/home/ann/.local/share/pyramids");
    EXPECT_NE(help.find(launch::usage()), std::string::npos);
    EXPECT_NE(help.find("--data-dir):\n  /home/ann/.local/share/pyramids\n"), std::string::npos);
    EXPECT_NE(launch::helpText("").find(":\n  none (neither XDG_DATA_HOME nor HOME is set)"), std::string::npos);
}

TEST(OptionsTest, VersionIsTheProjectsWithItsRevision) {
    const std::string version = launch::versionText();
    const std::string prefix = std::string("pyramids ") + PYRAMIDS_PROJECT_VERSION + " (";
    // A search that starts and ends at position 0 accepts the prefix only at the front. It is an
    // ASSERT because substr below would throw if the version were shorter than the prefix.
    ASSERT_EQ(version.rfind(prefix, 0), 0u) << version;
    const std::string revision = version.substr(prefix.size());
    // The prefix already took the opening parenthesis, so the rest still carries the closing one.
    EXPECT_TRUE(revision.rfind("git ", 0) == 0 || revision == "not built from git)") << version;
    EXPECT_EQ(version.back(), ')');
}

}  // namespace
