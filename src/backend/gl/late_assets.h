#pragma once
// The assets the page leaves out of its package so that its first screen comes sooner (the
// second skin's sky, the menu's music): the page fetches them beside itself after the first frame,
// and whoever asks for one before it arrived waits for it quietly instead of logging it missing.
// The desktop packages everything, so there none is ever awaited.
#include <string>
#include <vector>

namespace platform {
class ResourceLoader;
}  // namespace platform

namespace gl {

class LateAssets {
public:
    explicit LateAssets(const platform::ResourceLoader& resources) : resources_(resources) {}

    // The late files, under the assets root with their extensions ("sounds/menu_theme.ogg"); the
    // build names them (empty outside the page).
    static const std::vector<std::string>& files();
    // Whether the resource `path` ("textures/texture2", its extension optional) is a late file
    // that has not arrived yet.
    bool awaited(const std::string& path) const;
    // Asks the page for every late file (in the page only; the fetch fails quietly, leaving the
    // texture untextured and the music silent, when it is offline and never cached).
    void fetch() const;

private:
    const platform::ResourceLoader& resources_;
};

}  // namespace gl
