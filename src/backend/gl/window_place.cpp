/*
 * Picks the size of a first window and carries a window's place between runs as five integer
 * preferences. Reading and writing share the keys and hold full screen as 1 or 0, so the two must
 * change together.
 */
#include "backend/gl/window_place.h"

#include "preferences/preference_keys.h"
#include "platform/prefs.h"

namespace gl {

namespace keys = GameSettings::PreferenceKeys;

glm::ivec2 firstWindowSize(glm::ivec2 workArea, glm::ivec2 fallback) {
    if (workArea.x <= 0 || workArea.y <= 0) return fallback;
    // Multiplied before dividing, since integer division drops the remainder: a height of 768
    // gives 614, while dividing first would give 612.
    return workArea * 4 / 5;
}

std::optional<WindowPlace> rememberedPlace(const platform::PreferenceStore& prefs) {
    const WindowPlace place{{prefs.getInt(keys::WindowX), prefs.getInt(keys::WindowY)},
                            {prefs.getInt(keys::WindowWidth), prefs.getInt(keys::WindowHeight)},
                            prefs.getInt(keys::WindowFullscreen) == 1};
    // A window smaller than this could show nothing of the game; such a value is no size kept.
    constexpr int smallest = 64;
    if (place.size.x < smallest || place.size.y < smallest) return std::nullopt;
    return place;
}

void rememberPlace(platform::PreferenceStore& prefs, const WindowPlace& place) {
    auto keep = [&](const char* key, int value) {
        // The hasKey test gets a missing key written even when getInt already returns the wanted
        // value for it.
        if (!prefs.hasKey(key) || prefs.getInt(key) != value) prefs.setInt(key, value);
    };
    keep(keys::WindowX, place.position.x);
    keep(keys::WindowY, place.position.y);
    keep(keys::WindowWidth, place.size.x);
    keep(keys::WindowHeight, place.size.y);
    keep(keys::WindowFullscreen, place.fullscreen ? 1 : 0);
}

}  // namespace gl
