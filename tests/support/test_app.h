#pragma once
// An App over the packaged assets with a captured log, a seeded generator and no data directory,
// the ground every scene test stands on.
#include <string>
#include <vector>

#include "platform/app.h"

namespace testing_support {

inline std::string assetsRoot() { return std::string(PYRAMIDS_SOURCE_DIR) + "/assets"; }

inline platform::AppConfig testConfig(std::string dataDirectory = "") {
    platform::AppConfig config;
    config.assetsRoot = assetsRoot();
    config.dataDirectory = std::move(dataDirectory);
    return config;
}

struct TestApp {
    explicit TestApp(std::string dataDirectory = "") : app(testConfig(std::move(dataDirectory))) {
        app.log().capture();
        app.random().seed(12345);
    }
    platform::App app;
};

// A fresh, empty directory under the system's temporary folder.
std::string makeTempDirectory(const std::string& name);
// The names of what a directory holds, sorted.
std::vector<std::string> namesIn(const std::string& directory);

}  // namespace testing_support
