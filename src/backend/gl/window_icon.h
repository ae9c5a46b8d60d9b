#pragma once
// The desktop window's icon: the packaged app icon at the sizes a task bar and a switcher show.
#include <vector>

#include "backend/gl/image.h"

namespace platform {
class Log;
class ResourceLoader;
}  // namespace platform

namespace gl {

// icons/pyramids-48, -64 and -128 with their rows top first, as the window system takes them; a
// size that cannot be loaded is logged once and left out.
std::vector<Image> loadWindowIcons(platform::ResourceLoader& resources, platform::Log& log);

}  // namespace gl
