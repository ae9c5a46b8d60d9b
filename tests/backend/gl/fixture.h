#pragma once
// The backend's test scene: a 12 x 12 pile seen from above with lights, sky, a framed block, a
// label on a panel and a hidden block, over placeholder art in fixtures/assets.
#include <string>

#include "platform/app.h"

namespace gltest {

inline std::string fixtureAssets() { return std::string(PYRAMIDS_SOURCE_DIR) + "/tests/backend/gl/fixtures/assets"; }

inline platform::AppConfig fixtureConfig() {
    platform::AppConfig config;
    config.assetsRoot = fixtureAssets();
    return config;
}

}  // namespace gltest
