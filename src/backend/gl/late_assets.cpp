/*
 * Works out which files of the build's list are not yet under the resource root and, in the
 * browser, requests those. A file's presence is the only record of its arrival; requests
 * themselves are not remembered.
 */
#include "backend/gl/late_assets.h"

#include <algorithm>

#ifdef __EMSCRIPTEN__
#include "backend/gl/web_page.h"
#endif
#include "platform/files.h"
#include "platform/resources.h"

#ifndef PYRAMIDS_LATE_ASSETS
#define PYRAMIDS_LATE_ASSETS ""
#endif

namespace gl {

const std::vector<std::string>& LateAssets::files() {
    // The build's list comes ','-separated.
    static const std::vector<std::string> list = [] {
        std::vector<std::string> out;
        std::string all = PYRAMIDS_LATE_ASSETS;
        for (std::size_t start = 0; start < all.size();) {
            // After the last comma find returns npos, which min turns into the end of the string.
            // "a.png,,b.ogg" gives two names, as the empty piece is skipped.
            const std::size_t end = std::min(all.find(',', start), all.size());
            if (end > start) out.push_back(all.substr(start, end - start));
            start = end + 1;
        }
        return out;
    }();
    return list;
}

bool LateAssets::awaited(const std::string& path) const {
    for (const std::string& file : files()) {
        // The second test drops the extension, so "sounds/menu_theme" matches
        // "sounds/menu_theme.ogg".
        const bool named = file == path || file.compare(0, file.rfind('.'), path) == 0;
        if (named) return !platform::fileExists(resources_.root() + "/" + file);
    }
    return false;
}

void LateAssets::fetch() const {
#ifdef __EMSCRIPTEN__
    // Beside the page under assets/, where the build lays them and the service worker keeps them.
    for (const std::string& file : files()) {
        if (awaited(file)) web::fetchFile("assets/" + file, resources_.root() + "/" + file);
    }
#endif
}

}  // namespace gl
