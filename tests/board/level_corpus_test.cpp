// [Board][Fuzz] every input of the level-file fuzz corpus keeps the fuzzer's property.
#include <gtest/gtest.h>

#include "fuzz/corpus.h"
#include "fuzz/level_file_check.h"

namespace {

TEST(LevelFileCorpus, EveryFileKeepsTheProperty) {
    const std::vector<fuzzing::CorpusInput> inputs = fuzzing::corpus("level_file_fuzz");
    for (const fuzzing::CorpusInput& input : inputs) EXPECT_EQ(fuzzing::checkLevelFile(input.bytes), "") << input.name;
    EXPECT_GE(inputs.size(), 28u);
}

}  // namespace
