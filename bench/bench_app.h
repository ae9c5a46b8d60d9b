#pragma once
// The app every benchmark runs the game in: the packaged assets, no data directory, English, a
// 540 x 960 screen.
#include "platform/app.h"

inline platform::AppConfig benchAppConfig() {
    platform::AppConfig config;
    config.assetsRoot = PYRAMIDS_SOURCE_DIR "/assets";
    return config;
}
