// (5) Every input of the fuzz corpus (seeds and the crashes the fuzzer found) is handled
// without a crash, and keeps the fuzzer's round-trip property.

#include <gtest/gtest.h>

#include "fuzz/corpus.h"
#include "fuzz/nrbf_check.h"

namespace {

TEST(NrbfCorpus, ReplaysEveryFileWithoutCrash) {
    const std::vector<fuzzing::CorpusInput> inputs = fuzzing::corpus("nrbf_fuzz");
    for (const fuzzing::CorpusInput& input : inputs) {
        EXPECT_EQ(fuzzing::checkNrbfStream(input.data()), "") << input.name;
    }
    EXPECT_GE(inputs.size(), 7u);
}

}  // namespace
