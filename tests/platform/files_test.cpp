// [Files] whole-file reads and their caps.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/files.h"
#include "support/test_app.h"

namespace {

using platform::ReadProblem;

TEST(Files, AReadTakesARegularFileUpToItsCapAndSaysWhyItTookNothing) {
    const std::string dir = testing_support::makeTempDirectory("read");
    std::ofstream(dir + "/four") << "abcd";
    std::ofstream(dir + "/empty");
    EXPECT_EQ(platform::readFileText(dir + "/four", 4), "abcd");
    EXPECT_EQ(platform::readFileBytes(dir + "/four", 4), (std::vector<std::uint8_t>{'a', 'b', 'c', 'd'}));
    EXPECT_EQ(platform::readFileText(dir + "/empty", 4), "");

    struct Refusal {
        std::string file;
        std::size_t cap;
        ReadProblem::Kind kind;
        const char* text;
    };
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
        EXPECT_NE(problem.text.find(r.text), std::string::npos) << r.file << ": " << problem.text;
    }
}

}  // namespace
