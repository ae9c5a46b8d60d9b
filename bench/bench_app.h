#pragma once
// The app every benchmark runs the game in: the packaged assets, no data directory (or the one
// given, for a benchmark of saving), English, a 540 x 960 screen.
#include "platform/app.h"

inline platform::AppConfig benchAppConfig(const std::string& dataDirectory = "") {
    platform::AppConfig config;
    config.assetsRoot = PYRAMIDS_SOURCE_DIR "/assets";
    config.dataDirectory = dataDirectory;
    return config;
}
