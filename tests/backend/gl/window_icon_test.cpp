// [gl][window icon] The packaged app icon at the window's three sizes, rows turned top first, and a
// missing size logged and left out.
#include <gtest/gtest.h>

#include "backend/gl/window_icon.h"
#include "fixture.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace {

TEST(GlWindowIcon, PackagedSizesTopRowFirst) {
    platform::Log log;
    log.capture();
    platform::ResourceLoader resources(std::string(PYRAMIDS_SOURCE_DIR) + "/assets", log);
    const std::vector<gl::Image> icons = gl::loadWindowIcons(resources, log);
    ASSERT_EQ(icons.size(), 3u);
    const int sizes[] = {48, 64, 128};
    for (std::size_t i = 0; i < icons.size(); ++i) {
        const gl::Image& icon = icons[i];
        EXPECT_EQ(icon.width, sizes[i]);
        EXPECT_EQ(icon.height, sizes[i]);
        std::string problem;
        const std::string path = "icons/pyramids-" + std::to_string(sizes[i]);
        std::optional<gl::Image> decoded = gl::loadImageResource(resources, path, problem);
        ASSERT_TRUE(decoded) << path << " " << problem;
        // The decoder's last row (the picture's top) must come first, and its first row last.
        const std::size_t row = static_cast<std::size_t>(icon.width) * 4;
        for (int y : {0, icon.height / 3, icon.height - 1}) {
            const std::size_t flipped = static_cast<std::size_t>(icon.height - 1 - y) * row;
            EXPECT_TRUE(std::equal(icon.rgba.begin() + y * row, icon.rgba.begin() + (y + 1) * row,
                                   decoded->rgba.begin() + flipped))
                << path << " row " << y;
        }
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST(GlWindowIcon, MissingSizesAreLoggedAndLeftOut) {
    platform::Log log;
    log.capture();
    platform::ResourceLoader resources(gltest::fixtureAssets(), log);
    EXPECT_TRUE(gl::loadWindowIcons(resources, log).empty());
    EXPECT_EQ(log.count("window icon icons/pyramids-48.png is missing"), 1);
    EXPECT_EQ(log.count("window icon icons/"), 3);
}

}  // namespace
