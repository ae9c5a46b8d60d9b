/*
 * Loads the icon pictures one size at a time and turns each one upside down in place before
 * handing it on. A size that fails to load leaves only a log line, so the result may hold fewer
 * pictures than sizes tried, or none.
 */
#include "backend/gl/window_icon.h"

#include <algorithm>
#include <string>

#include "platform/log.h"

namespace gl {

std::vector<Image> loadWindowIcons(platform::ResourceLoader& resources, platform::Log& log) {
    std::vector<Image> icons;
    for (int size : {48, 64, 128}) {
        const std::string path = "icons/pyramids-" + std::to_string(size);
        std::string problem;
        std::optional<Image> icon = loadImageResource(resources, path, problem);
        if (!icon) {
            log.write("window icon " + path + ".png " + problem);
            continue;
        }
        // The decoder gives OpenGL's bottom row first; swap the rows end for end.
        const std::size_t row = static_cast<std::size_t>(icon->width) * 4;
        // The middle row of an odd height stays put: with 5 rows, 0 and 4 swap, then 1 and 3.
        for (int top = 0, bottom = icon->height - 1; top < bottom; ++top, --bottom) {
            std::swap_ranges(icon->rgba.begin() + top * row, icon->rgba.begin() + (top + 1) * row,
                             icon->rgba.begin() + bottom * row);
        }
        icons.push_back(std::move(*icon));
    }
    return icons;
}

}  // namespace gl
