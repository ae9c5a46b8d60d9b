// (5) Every input of the fuzz corpus (seeds and the crashes the fuzzer found) is handled
// without a crash, and keeps the fuzzer's round-trip property.

#include <filesystem>
#include <gtest/gtest.h>

#include "stream_check.h"
#include "test_support.h"

namespace {

TEST(NrbfCorpus, ReplaysEveryFileWithoutCrash) {
    const auto folder = nrbf_test::testDir() / "corpus";
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        ++files;
        const auto bytes = nrbf_test::readFile(entry.path());
        EXPECT_EQ(nrbf_test::checkStream(bytes), "") << entry.path().filename();
    }
    EXPECT_GE(files, 7u);
}

}  // namespace
