#pragma once
// Where the desktop window stood and how large it was, kept in the preferences between runs.
#include <optional>

#include <glm/glm.hpp>

namespace platform {
class PreferenceStore;
}

namespace gl {

struct WindowPlace {
    glm::ivec2 position{0};
    glm::ivec2 size{0};  // of the window when not full screen
    bool fullscreen = false;
    bool operator==(const WindowPlace&) const = default;
};

// The size a first window opens at: 80 % of the monitor's work area each way, so it is as wide as
// the screen's shape and leaves the desktop around it; `fallback` when the area is empty.
glm::ivec2 firstWindowSize(glm::ivec2 workArea, glm::ivec2 fallback);

// The place kept by the last run; none when there is none or it is no size a window can have.
std::optional<WindowPlace> rememberedPlace(const platform::PreferenceStore& prefs);
// Keeps `place` for the next run (only what changed is written).
void rememberPlace(platform::PreferenceStore& prefs, const WindowPlace& place);

}  // namespace gl
