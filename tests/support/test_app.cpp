/*
 * Gives tests directories of their own and listings in a fixed order. The process id, the running
 * test and the caller's name make up the path, so a second call with the same name in one test
 * empties the first directory.
 */
#include "support/test_app.h"

#include <algorithm>
#include <filesystem>

#include <unistd.h>

#include <gtest/gtest.h>

namespace testing_support {

std::string makeTempDirectory(const std::string& name) {
    // Null when no test is running, which is when the fallbacks "suite" and "test" apply.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // One folder per process, so that test runs of several build trees never share files.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("pyramids-tests-" + std::to_string(getpid())) /
                                (std::string(test ? test->test_suite_name() : "suite") + "." +
                                 (test ? test->name() : "test") + "." + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

std::vector<std::string> namesIn(const std::string& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace testing_support
