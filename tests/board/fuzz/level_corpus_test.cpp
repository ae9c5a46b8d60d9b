// [Board][Fuzz] every input of the level-file fuzz corpus keeps the fuzzer's property.
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "level_file_check.h"

namespace {

TEST(LevelFileCorpus, EveryFileKeepsTheProperty) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(PYRAMIDS_LEVEL_CORPUS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(level_fuzzing::checkLevelFile(text), "") << entry.path().filename();
        ++files;
    }
    EXPECT_GE(files, 24);
}

}  // namespace
